#include "engine/frame_loop.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

FrameLoop::FrameLoop(World& world, double frameSeconds) : world_(world), clock_(frameSeconds) {
  world_.beforeQuietRoutines = [this] { demand_.LookBeforeQuietRoutines(world_); };
}

FrameLoop::~FrameLoop() { world_.beforeQuietRoutines = nullptr; }

FrameLoop::Result FrameLoop::Frame(double now, const std::function<void()>& feedInput,
                                   const std::function<void()>& draw) {
  const FrameClock::Steps steps = clock_.Advance(now);
  if (steps.catchUp > 0) world_.Step(steps.catchUp);
  if (feedInput) feedInput();
  world_.Step(steps.frame);
  Result r;
  if (demand_.NeedsDraw(world_)) {
    if (draw) draw();
    demand_.Drawn();
    r.drawn = true;
  }
  r.busy = alwaysBusy || demand_.Busy(world_);
  const double frame = clock_.frameSeconds();
  const double due = std::max(frame, FrameDemand::SecondsUntilDue(world_));
  // Something due up to a frame after the idle tick is waited for instead: its frame runs the
  // per-frame timers as well, one wake costs less than two, and its catch-up step is still at
  // most the tick, so no time is lost.
  r.wakeAt = r.busy ? now + frame : now + (due <= kIdleTick + frame ? due : kIdleTick);
  return r;
}

}  // namespace engine
