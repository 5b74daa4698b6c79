#pragma once
// The window's clock: how much game time each step of the world gets from the wall time that
// passed. Frames that follow each other get what passed (at most kMaxStep). After a wait longer
// than a frame (the window slept while nothing moved) the time is split in two steps: a catch-up
// step that runs before any new input, then a step of one frame, so whatever the wake-up starts (a
// tap, a routine falling due) begins with a frame's time and not with the length of the wait.
namespace engine {

class FrameClock {
 public:
  static constexpr double kMaxStep = 0.125;

  explicit FrameClock(double frameSeconds = 1.0 / 60) : frameSeconds_(frameSeconds) {}

  // Starts counting from now (at start-up, and after a pause the world did not run through).
  void Reset(double now) {
    last_ = now;
    started_ = true;
  }

  struct Steps {
    double catchUp = 0;  // 0: none
    double frame = 0;
  };
  // The steps to run now, at wall time `now` in seconds.
  Steps Advance(double now);

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double s) { frameSeconds_ = s > 0 ? s : 1.0 / 60; }

 private:
  double frameSeconds_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace engine
