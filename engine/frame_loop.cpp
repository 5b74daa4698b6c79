/*
 * Runs one frame in a fixed order: optional catch-up step, input, main step, draw if needed, then
 * the next wake time.
 */
#include "engine/frame_loop.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

FrameLoop::FrameLoop(World& world, double frameSeconds) : world_(world), clock_(frameSeconds) {}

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
  // Must follow NeedsDraw, which sets the change flag Busy reads.
  r.busy = alwaysBusy || demand_.Busy(world_);
  const double frame = clock_.frameSeconds();
  // With 1/60 s frames, something due in 0.03 s wakes then, and nothing due wakes after 0.1 s.
  r.wakeAt = r.busy ? now + frame : now + std::min(kIdleTick, std::max(frame, FrameDemand::SecondsUntilDue(world_)));
  return r;
}

}  // namespace engine
