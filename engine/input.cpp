/*
 * Collects input as it arrives and turns it into one frame's state in BeginFrame; the Camera
 * methods convert between screen pixels and world units.
 */
#include "engine/input.h"

#include "engine/camera.h"

namespace engine {

void Input::Press(Vec2 screen) { queue_.push_back({Event::Press, screen}); }
void Input::MoveTo(Vec2 screen) { queue_.push_back({Event::Move, screen}); }
void Input::Release(Vec2 screen) { queue_.push_back({Event::Release, screen}); }

void Input::BeginFrame() {
  pointer_.pressedThisFrame = false;
  pointer_.releasedThisFrame = false;
  back_ = backQueued_;
  backQueued_ = false;
  scroll_ = scrollQueued_;
  scrollQueued_ = 0;
  // A press and a release inside one frame both show; a second press waits for the next frame
  // so that no press is lost.
  size_t i = 0;
  for (; i < queue_.size(); ++i) {
    const Event& e = queue_[i];
    // Events behind the waiting press stay queued too, which keeps their order: press, release,
    // press leaves just the last one.
    if (e.kind == Event::Press && pointer_.pressedThisFrame) break;
    pointer_.position = e.at;
    if (e.kind == Event::Press) {
      pointer_.down = true;
      pointer_.pressedThisFrame = true;
    } else if (e.kind == Event::Release) {
      // A release with no press held moves the pointer but does not count as a release.
      if (pointer_.down) pointer_.releasedThisFrame = true;
      pointer_.down = false;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(i));
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const float ppu = pixelsPerUnit();
  // Screen y grows downward and world y upward, hence the minus.
  return {position.x + (screen.x - screenWidth * 0.5f) / ppu, position.y - (screen.y - screenHeight * 0.5f) / ppu, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const float ppu = pixelsPerUnit();
  // Undoes ScreenToWorld for x and y; world.z plays no part.
  return {screenWidth * 0.5f + (world.x - position.x) * ppu, screenHeight * 0.5f - (world.y - position.y) * ppu};
}

}  // namespace engine
