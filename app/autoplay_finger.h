#pragma once
// --autoplay for the window: the simulator's bot plays the level through the pointer, one swipe
// whenever the board waits, so the game can be watched, filmed and measured mid-cascade.
#include <cstdint>

#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class World;
}

namespace cookie_app {

class AutoplayFinger {
 public:
  explicit AutoplayFinger(uint64_t seed) : random_(seed * 0x9E3779B97F4A7C15ULL + 7) {}
  // Queues this frame's pointer input; call once a frame before the world is stepped.
  void Feed(engine::World& world);
  int swipes() const { return swipes_; }

 private:
  engine::Random random_;
  engine::Vec2 from_, to_;
  int step_ = -1;  // frame within the current swipe; -1 while waiting for an idle board
  int idleFrames_ = 0;
  int swipes_ = 0;
};

}  // namespace cookie_app
