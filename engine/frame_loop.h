#pragma once
// One frame of a window's loop, without the window: the world stepped with the wall time that
// passed, a frame drawn only when it differs from the one shown, and the time at which the next
// frame is wanted. A native loop sleeps until then (or until an event comes); a browser calls
// Frame from its animation frames and may skip calls until then.
//
//   busy world (something moves)   next frame one refresh later
//   quiet world                    next frame at the next event, the next routine or delayed
//                                  destruction due, or kIdleTick later, whichever comes first;
//                                  something due up to a frame after the tick is waited for
//                                  instead (a marker stepping a pixel every 0.125 s wakes the
//                                  loop once per step)
//
// The idle tick keeps the game's per-frame timers (a countdown written in Update) running while
// nothing moves; it costs a step and a hash, never a drawn frame unless something changed.
#include <functional>

#include "engine/frame_clock.h"
#include "engine/frame_demand.h"

namespace engine {

class World;

class FrameLoop {
 public:
  // Eight times a second: a countdown's second shows at most an eighth late, and the map's marker,
  // stepping a pixel every eighth of a second on a phone-sized window, takes the tick's place.
  static constexpr double kIdleTick = 0.125;  // at most FrameClock::kMaxStep, so no time is lost

  FrameLoop(World& world, double frameSeconds = 1.0 / 60);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  struct Result {
    bool drawn = false;
    bool busy = false;
    double wakeAt = 0;  // wall seconds: when the next frame is wanted
  };
  // Runs a frame at wall time `now` (seconds): a catch-up step when the loop slept, then
  // `feedInput` (the platform's events into the world), the frame's step, and `draw` when the
  // world looks different from the frame shown.
  Result Frame(double now, const std::function<void()>& feedInput, const std::function<void()>& draw);

  // The window's picture is gone (resize, exposure): the next frame draws.
  void Invalidate() { demand_.Invalidate(); }
  // The world did not run for a while (minimised): time starts again from now, without a jump.
  void ResetClock(double now) { clock_.Reset(now); }
  void SetFrameSeconds(double s) { clock_.SetFrameSeconds(s); }
  double frameSeconds() const { return clock_.frameSeconds(); }
  // Something outside the world acts on every frame (a bot, a script of taps): never idle.
  bool alwaysBusy = false;

  const FrameDemand& demand() const { return demand_; }

 private:
  World& world_;
  FrameClock clock_;
  FrameDemand demand_;
};

}  // namespace engine
