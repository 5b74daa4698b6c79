#pragma once
// The primary pointer. A mouse, a finger and a test script all feed the same event queue;
// the world applies the queue at the start of each frame.
#include <vector>

#include "engine/math.h"

namespace engine {

struct Pointer {
  Vec2 position;              // screen pixels, origin top-left
  bool down = false;          // held
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Input {
 public:
  // Event entry points (platform layer and scripted input alike).
  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release(Vec2 screen);
  void PressBack() { backQueued_ = true; }
  // Mouse wheel notches (positive: away from the user, toward the top of a list).
  void Scroll(float notches) { scrollQueued_ += notches; }

  const Pointer& pointer() const { return pointer_; }
  bool GetMouseButtonDown() const { return pointer_.pressedThisFrame; }
  bool GetMouseButtonUp() const { return pointer_.releasedThisFrame; }
  bool GetMouseButton() const { return pointer_.down; }
  Vec2 mousePosition() const { return pointer_.position; }
  bool backPressedThisFrame() const { return back_; }
  float scrollThisFrame() const { return scroll_; }

  // Called by the world at the start of a frame.
  void BeginFrame();

 private:
  struct Event {
    enum Kind { Press, Move, Release } kind;
    Vec2 at;
  };
  std::vector<Event> queue_;
  Pointer pointer_;
  bool backQueued_ = false;
  bool back_ = false;
  float scrollQueued_ = 0;
  float scroll_ = 0;
};

}  // namespace engine
