#include "engine/frame_demand.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/state_hash.h"
#include "engine/world.h"

namespace engine {

namespace {

// An object's placement in the world as one map of its local plane: x' = a x + b y + tx,
// y' = c x + d y + ty. Handed down from parent to child, so that no object walks its parents.
struct Placement {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // This placement followed, inside, by a child's own transform (scaled, then turned, then moved).
  Placement Then(const Transform& t) const {
    float cs = 1, sn = 0;
    if (t.localEulerAngles.z != 0.f) {
      const float r = t.localEulerAngles.z * 3.14159265358979f / 180.f;
      cs = std::cos(r), sn = std::sin(r);
    }
    const float sx = t.localScale.x, sy = t.localScale.y;
    const float ma = cs * sx, mb = -sn * sy, mc = sn * sx, md = cs * sy;
    const Vec2 at = Apply(t.localPosition);
    return {a * ma + b * mc, a * mb + b * md, c * ma + d * mc, c * mb + d * md, at.x, at.y};
  }
};

void AddObject(const GameObject& o, const Camera& camera, const Placement& parent, StateHash& hash) {
  if (!o.activeSelf()) return;
  hash.Add(o.id());
  // Where the object lands on the screen, to the whole pixel: a slow drift (a marker bobbing a few
  // pixels a second) asks for a frame only when it reaches the next pixel, not at every refresh.
  const Vec2 world = parent.Apply(o.transform.localPosition);
  const Vec2 onScreen = camera.WorldToScreen({world.x, world.y, 0});
  hash.Add(Vec2(std::round(onScreen.x), std::round(onScreen.y)));
  hash.Add(o.transform.localEulerAngles), hash.Add(o.transform.localScale);
  hash.Add(o.size);
  for (const auto& b : o.behaviours()) {
    hash.Add(b->enabled);
    if (b->enabled) b->AddVisibleState(hash);
  }
  // Children in sibling order, so that a reordering (which changes what draws on top) counts.
  hash.Add(static_cast<uint64_t>(o.children().size()));
  if (o.children().empty()) return;
  const Placement own = parent.Then(o.transform);
  for (const GameObject* child : o.children()) AddObject(*child, camera, own, hash);
}

}  // namespace

uint64_t VisibleState(const World& world) {
  StateHash hash;
  const Camera& camera = world.camera();
  hash.Add(camera.position), hash.Add(camera.orthographicSize);
  hash.Add(camera.screenWidth), hash.Add(camera.screenHeight);
  world.ForEachObject([&](const GameObject& o) {
    if (!o.parent()) AddObject(o, camera, Placement{}, hash);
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
