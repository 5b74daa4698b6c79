#pragma once
// What a window needs to know after each step of the world, so that it draws only frames that
// differ and sleeps while nothing moves:
//   - NeedsDraw: the world looks different from the frame last shown (or the window lost it);
//   - Busy: the world changes by itself on the next frame (it just changed, a tween runs, a
//     particle effect plays, a routine waits for a frame or a condition, a scene load is due);
//   - SecondsUntilDue: when a routine's delay or a delayed destruction falls due, in wall seconds.
// A world neither busy nor due is stepped again on the next event, or a little later for the
// game's own per-frame timers. The headless simulator steps every frame and needs none of this.
#include <cstdint>
#include <limits>

namespace engine {

class World;

// The hash of everything a frame of the world would show: the camera, and every object active in
// the hierarchy (its place in it, its transform and size, what its enabled behaviours show).
uint64_t VisibleState(const World& world);

class FrameDemand {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // Call once after each step: looks at the world and says whether a frame should be drawn.
  bool NeedsDraw(const World& world);
  // The look just before routines that waited quietly resume (World::beforeQuietRoutines).
  void LookBeforeQuietRoutines(const World& world);
  // The frame looked at last has been drawn and shown.
  void Drawn();
  // The window's picture is gone (resized, uncovered, restored): the next look draws.
  void Invalidate() { invalid_ = true; }

  // After NeedsDraw: the next frame differs from this one without any event from outside.
  bool Busy(const World& world) const;
  // Wall seconds from now until something scheduled in the world falls due; kNever for nothing.
  static double SecondsUntilDue(const World& world);

 private:
  uint64_t state_ = 0, drawn_ = 0;
  uint64_t beforeQuiet_ = 0, beforeQuietFrame_ = 0;  // that look, and the frame it was taken in
  bool changedLastStep_ = true, invalid_ = true, looked_ = false;
};

}  // namespace engine
