#include "engine/frame_demand.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/state_hash.h"
#include "engine/world.h"

namespace engine {

namespace {

void AddObject(const GameObject& o, const Camera& camera, StateHash& hash) {
  if (!o.activeSelf()) return;
  hash.Add(o.id());
  // Where the object lands on the screen, to the whole pixel: a slow drift (a marker bobbing a few
  // pixels a second) asks for a frame only when it reaches the next pixel, not at every refresh.
  const Vec2 onScreen = camera.WorldToScreen(o.position());
  hash.Add(Vec2(std::round(onScreen.x), std::round(onScreen.y)));
  hash.Add(o.transform.localEulerAngles), hash.Add(o.transform.localScale);
  hash.Add(o.size);
  for (const auto& b : o.behaviours()) {
    hash.Add(b->enabled);
    if (b->enabled) b->AddVisibleState(hash);
  }
  // Children in sibling order, so that a reordering (which changes what draws on top) counts.
  hash.Add(static_cast<uint64_t>(o.children().size()));
  for (const GameObject* child : o.children()) AddObject(*child, camera, hash);
}

}  // namespace

uint64_t VisibleState(const World& world) {
  StateHash hash;
  const Camera& camera = world.camera();
  hash.Add(camera.position), hash.Add(camera.orthographicSize);
  hash.Add(camera.screenWidth), hash.Add(camera.screenHeight);
  world.ForEachObject([&](const GameObject& o) {
    if (!o.parent()) AddObject(o, camera, hash);
  });
  return hash.value();
}

bool FrameDemand::NeedsDraw(const World& world) {
  const uint64_t now = VisibleState(world);
  changedLastStep_ = !looked_ || now != state_;
  state_ = now;
  looked_ = true;
  return invalid_ || state_ != drawn_;
}

void FrameDemand::Drawn() {
  drawn_ = state_;
  invalid_ = false;
}

bool FrameDemand::Busy(const World& world) const {
  if (changedLastStep_ || world.sceneLoadPending() || world.tweens().CountRunning() > 0) return true;
  bool waitsForFrame = false;
  world.routines().ForEachRunning([&](const RoutineTask& t) {
    if (t.kind != WaitKind::Delay) waitsForFrame = true;
  });
  return waitsForFrame;
}

double FrameDemand::SecondsUntilDue(const World& world) {
  double due = world.NextDestroyTime();
  world.routines().ForEachRunning([&](const RoutineTask& t) {
    if (t.kind == WaitKind::Delay) due = std::min(due, t.due);
  });
  if (due == kNever) return kNever;
  if (world.timeScale <= 0) return kNever;  // game time stands still: only an event moves it
  return std::max(0.0, (due - world.time()) / world.timeScale);
}

}  // namespace engine
