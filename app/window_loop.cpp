#include "app/window_loop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/sdl/window.h"
#include "engine/startup_trace.h"
#include "engine/world.h"

namespace cookie_app {

namespace {
double Millis(WindowLoop::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

WindowLoop::WindowLoop(engine::sdl::Window& window, engine::World& world, LoopPacing pacing)
    : window_(window), world_(world), loop_(world, 1.0 / std::max(1, window.refreshRate())), pacing_(pacing) {
  sleepPacing_ = pacing_.paced && !window_.vsync();
}

bool WindowLoop::Frame() {
  const auto start = Clock::now();
  if (window_.minimised()) {
    window_.PumpEvents(world_);
    minimisedWait_ = true;
    if (whileAway) whileAway();
    return !world_.application().quitRequested();
  }
  if (minimisedWait_) {  // the world stood still while the window was away
    minimisedWait_ = false;
    loop_.ResetClock(Seconds(start));
  }
  loop_.alwaysBusy = static_cast<bool>(extraInput);
  bool presented = false;
  auto feed = [&] {
    window_.PumpEvents(world_);
    if (window_.TakePictureLost()) loop_.Invalidate();
    window_.FitCamera(world_);
    if (extraInput) extraInput(world_);
  };
  auto draw = [&] {
    window_.Render(world_);
    if (drawn_ == 0) engine::StartupMark("first frame drawn");
    window_.Present();
    presented = true;
  };
  last_ = loop_.Frame(Seconds(start), feed, draw);
  ++frames_;
  if (presented) {
    const auto end = Clock::now();
    ++drawn_;
    if (drawn_ == 1) {
      firstPresent_ = end;
      if (afterFirstFrame) afterFirstFrame();
    } else {
      frameMs_.push_back(Millis(end - start));
    }
    // A display that ignores vsync shows itself by presents that follow each other much faster
    // than it refreshes; from then on the loop sleeps to pace itself.
    if (pacing_.paced && !sleepPacing_ && presentedLastFrame_) {
      const double gap = std::chrono::duration<double>(end - previousPresent_).count();
      fastPresents_ = gap < 0.5 * loop_.frameSeconds() ? fastPresents_ + 1 : 0;
      if (fastPresents_ >= 8) sleepPacing_ = true;
    }
    previousPresent_ = end;
  }
  presentedLastFrame_ = presented;
  return !world_.application().quitRequested();
}

void WindowLoop::Wait() {
  if (window_.minimised()) {
    window_.WaitForEvents(100);
    return;
  }
  const double untilWake = last_.wakeAt - Seconds(Clock::now());
  if (last_.busy) {
    // A frame not drawn did not wait for the display either; one drawn waited already if vsync
    // works, and runs on at once when unpaced.
    const bool sleep = !presentedLastFrame_ || sleepPacing_;
    if (sleep && untilWake > 0) std::this_thread::sleep_for(std::chrono::duration<double>(untilWake));
    return;
  }
  if (untilWake > 0) window_.WaitForEvents(static_cast<int>(std::ceil(untilWake * 1000)));
}

}  // namespace cookie_app
