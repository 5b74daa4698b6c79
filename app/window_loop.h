#pragma once
// The game window's loop, one frame at a time: Frame() runs the world for the wall time that
// passed and draws only when the picture changed; Wait() sleeps until the next frame is wanted or
// an event comes. A native main loop calls both; a browser's animation frames call Frame() alone.
#include <chrono>
#include <functional>
#include <vector>

#include "engine/frame_loop.h"

namespace engine {
class World;
namespace sdl {
class Window;
}
}  // namespace engine

namespace cookie_app {

struct LoopPacing {
  // Frames at most at the display's rate: by vsync where the renderer really waits, by sleeping
  // where it does not (software renderer, a display that ignores vsync). Off for measuring.
  bool paced = true;
};

class WindowLoop {
 public:
  using Clock = std::chrono::steady_clock;

  WindowLoop(engine::sdl::Window& window, engine::World& world, LoopPacing pacing);

  // This frame's pointer input from outside the window (a script, the autoplay bot); called once
  // a frame before the step. The loop never sleeps while one is set.
  std::function<void(engine::World&)> extraInput;
  // Called after a frame has been presented for the first time (start-up work that can wait).
  std::function<void()> afterFirstFrame;
  // Called at every wake-up while the window is minimised and the world stands still (about ten
  // times a second): what the platform does on its own time meanwhile.
  std::function<void()> whileAway;

  // One frame. False once the game asked to quit.
  bool Frame();
  // Until the next frame is wanted: no time after a frame drawn with vsync (or unpaced); a sleep
  // to the next refresh after a frame not drawn, or drawn without vsync; events or the next due
  // time when the world is quiet.
  void Wait();

  // Figures for --measure: each presented frame's time (ms, from its start to the end of its
  // present), and the first one's end.
  const std::vector<double>& presentedFrameMs() const { return frameMs_; }
  Clock::time_point firstPresent() const { return firstPresent_; }
  long framesRun() const { return frames_; }
  long framesDrawn() const { return drawn_; }
  bool sleepsToPace() const { return sleepPacing_; }

 private:
  double Seconds(Clock::time_point t) const { return std::chrono::duration<double>(t - epoch_).count(); }

  engine::sdl::Window& window_;
  engine::World& world_;
  engine::FrameLoop loop_;
  LoopPacing pacing_;
  Clock::time_point epoch_ = Clock::now();
  engine::FrameLoop::Result last_;
  bool sleepPacing_ = false;
  int fastPresents_ = 0;  // presents in a row that came back well before a refresh had passed
  Clock::time_point previousPresent_{};
  bool presentedLastFrame_ = false;
  std::vector<double> frameMs_;
  Clock::time_point firstPresent_{};
  long frames_ = 0, drawn_ = 0;
  bool minimisedWait_ = false;
};

}  // namespace cookie_app
