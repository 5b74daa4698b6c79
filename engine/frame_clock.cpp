#include "engine/frame_clock.h"

#include <algorithm>

namespace engine {

FrameClock::Steps FrameClock::Advance(double now) {
  if (!started_) {
    Reset(now);
    return {0, frameSeconds_};
  }
  const double passed = std::max(0.0, now - last_);
  last_ = now;
  // Up to one and a half frames late is an ordinary frame.
  if (passed <= frameSeconds_ * 1.5) return {0, std::min(passed, kMaxStep)};
  return {std::min(passed - frameSeconds_, kMaxStep), frameSeconds_};
}

}  // namespace engine
