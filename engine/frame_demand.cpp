#include "engine/frame_demand.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/placement.h"
#include "engine/state_hash.h"
#include "engine/world.h"

namespace engine {

namespace {

// What an object adds: where it lands on the screen and how it is turned and scaled there, and
// what its drawn behaviours show, for every object that draws something near the screen. An
// object that draws nothing (a holder of others) adds nothing itself: its children carry its
// placement in theirs.
void AddObject(const GameObject& o, const Camera& camera, const Placement& parent, StateHash& hash) {
  if (!o.activeSelf()) return;
  const Placement own = parent.Then(o.transform);
  // What stays near a rectangle far off the screen is far off too (looked at first: a long map's
  // far buttons cost no look at their behaviours).
  if (o.keepsChildrenNear && o.size.x != 0 && o.size.y != 0 && !NearTheScreen(own, o.size, camera)) return;
  Behaviour::Reach reach = Behaviour::Reach::Nowhere;
  for (const auto& b : o.behaviours())
    if (b->enabled) reach = std::max(reach, b->reach());
  if (reach != Behaviour::Reach::Nowhere) {
    const Vec2 onScreen = camera.WorldToScreen({own.tx, own.ty, 0});
    if (reach == Behaviour::Reach::Anywhere || NearTheScreen(own, o.size, camera)) {
      hash.Add(o.id());
      // To the whole pixel: a slow drift (a marker bobbing a few pixels a second) asks for a
      // frame only when it reaches the next pixel, not at every refresh.
      hash.Add(Vec2(std::round(onScreen.x), std::round(onScreen.y)));
      hash.Add(own.a), hash.Add(own.b), hash.Add(own.c), hash.Add(own.d);
      hash.Add(o.size);
      for (const auto& b : o.behaviours())
        if (b->enabled && b->reach() != Behaviour::Reach::Nowhere) b->AddVisibleState(hash);
    }
  }
  // Children in sibling order, so that a reordering (which changes what draws on top) counts.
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

void FrameDemand::LookBeforeQuietRoutines(const World& world) {
  beforeQuiet_ = VisibleState(world);
  beforeQuietFrame_ = world.frameCount();
}

bool FrameDemand::NeedsDraw(const World& world) {
  const uint64_t now = VisibleState(world);
  // A step whose only change came from routines that wait quietly shows that change, but it is no
  // sign of more to come on the next frame.
  const bool quiet = looked_ && beforeQuietFrame_ == world.frameCount();
  changedLastStep_ = !looked_ || (quiet ? beforeQuiet_ : now) != state_;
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
