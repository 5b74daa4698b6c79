// Window events become the world's: pointer in game-screen pixels, back, pause, quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::Vec2;

// Puts made-up SDL events on SDL's queue and checks what the world makes of them. The Push helpers
// fill in and queue one event each. Pump then has the window drain the queue into the world and
// steps the world once, after which a test reads the input state or what a PauseLog recorded. The
// fixtures build on each other: one starts from an empty queue, the other makes the window square
// so that the game area has bars.
class PauseLog : public engine::Behaviour {
 public:
  std::vector<bool> pauses;
  bool quit = false;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { quit = true; }
};

// SDL_Event is a union, so the type decides which member is filled. The button's state field stays
// zero even for a press, which leaves the type alone to tell down from up.
void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  SDL_PushEvent(&e);
}

// Finger positions are fractions of the window, 0 to 1, where mouse positions are pixels.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// Sends a key down with no key up after it, so a key's effect has to end without a release.
void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  SDL_PushEvent(&e);
}

class WindowEventsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Opening a window can queue events of its own, such as shown or focus gained; left there,
    // they would mix with the first ones a test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Everything pushed since the last call lands in the same frame, so a press and its release need
  // separate calls to be seen apart.
  void Pump() {
    window->PumpEvents(*world);
    world->Step(1.0 / 60);
  }
};

TEST_F(WindowEventsTest, TheMouseIsThePointer) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButtonDown());
  EXPECT_EQ(world->input().mousePosition(), Vec2(100, 200));
  // The motion event carries no button state, so the button still counts as held because of the
  // earlier press.
  PushMouse(SDL_MOUSEMOTION, 120, 210);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButton());
  EXPECT_EQ(world->input().mousePosition(), Vec2(120, 210));
  PushMouse(SDL_MOUSEBUTTONUP, 130, 220);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButtonUp());
  EXPECT_FALSE(world->input().GetMouseButton());
  EXPECT_EQ(world->input().mousePosition(), Vec2(130, 220));
}

TEST_F(WindowEventsTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID);
  Pump();
  EXPECT_FALSE(world->input().GetMouseButtonDown());
}

TEST_F(WindowEventsTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButtonDown());
  EXPECT_EQ(world->input().mousePosition(), Vec2(windowWidth * 0.25f, windowHeight * 0.5f));
  // Finger 8 goes down and up while finger 7 is held: it may neither move the pointer nor release
  // it.
  PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButton());
  EXPECT_FALSE(world->input().GetMouseButtonUp());
  EXPECT_EQ(world->input().mousePosition(), Vec2(windowWidth * 0.25f, windowHeight * 0.5f));
  PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  // Lifts at a new height in the same frame as the motion, so the position checked below comes
  // from the release itself.
  PushFinger(SDL_FINGERUP, 7, 0.5f, 0.75f);
  Pump();
  EXPECT_TRUE(world->input().GetMouseButtonUp());
  EXPECT_EQ(world->input().mousePosition(), Vec2(windowWidth * 0.5f, windowHeight * 0.75f));
}

TEST_F(WindowEventsTest, EscapeAndTheBackKeyAreBack) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    PushKey(key);
    Pump();
    EXPECT_TRUE(world->input().backPressedThisFrame()) << key;
    Pump();
    EXPECT_FALSE(world->input().backPressedThisFrame());
  }
  PushKey(SDLK_SPACE);
  Pump();
  EXPECT_FALSE(world->input().backPressedThisFrame());
}

TEST_F(WindowEventsTest, F11AndAltEnterSwitchTheWholeScreenAndSayEachSwitch) {
  std::vector<bool> said;
  window->fullscreenSwitched = [&](bool on) { said.push_back(on); };
  // Each row starts from the state the row before left. Plain Enter and Ctrl+Enter change nothing,
  // so the six presses make four switches: on, off, on, off.
  struct Press {
    SDL_Keycode key;
    Uint16 modifiers;
    bool fullscreenAfter;
  };
  const Press presses[] = {
      {SDLK_F11, KMOD_NONE, true},       {SDLK_F11, KMOD_NONE, false},     {SDLK_RETURN, KMOD_LALT, true},
      {SDLK_RETURN, KMOD_NONE, true},    {SDLK_KP_ENTER, KMOD_RALT, false}, {SDLK_RETURN, KMOD_CTRL, false},
  };
  std::vector<bool> expected;
  for (const Press& p : presses) {
    SCOPED_TRACE(SDL_GetKeyName(p.key));
    const bool before = window->fullscreen();
    PushKey(p.key, p.modifiers);
    Pump();
    EXPECT_EQ(window->fullscreen(), p.fullscreenAfter);
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and includes that of
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared; a nonzero test would accept the other
    // mode too.
    EXPECT_EQ((SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
              p.fullscreenAfter);
    EXPECT_FALSE(world->input().backPressedThisFrame());
    const auto area = window->gameArea();  // the portrait area, with bars on a wide screen
    // Leaves room for rounding to pixels: 607 by 1080 gives 8.993.
    EXPECT_NEAR(area.w * 16.0 / area.h, 9.0, 0.05);
    if (before != p.fullscreenAfter) expected.push_back(p.fullscreenAfter);
  }
  EXPECT_EQ(said, expected);
}

// SDL holds the screensaver off for as long as its video runs unless told otherwise; the game
// holds it off only while a level is played.
TEST_F(WindowEventsTest, TheScreensaverIsAllowedUntilTheGameHoldsItOff) {
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  window->HoldOffScreenSaver(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  window->HoldOffScreenSaver(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowEventsTest, LosingFocusOrMinimisingPausesAndComingBackResumes) {
  auto* log = world->CreateObject("Log")->AddComponent<PauseLog>();
  // Lost focus and minimising each hold the pause, and it ends only once both are over: true comes
  // here, false at the restore, nothing in between.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second call
  Pump();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
  Pump();
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  Pump();
  EXPECT_EQ(log->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsTheWorld) {
  auto* log = world->CreateObject("Log")->AddComponent<PauseLog>();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // No Step follows, so the quit has to reach the behaviours during the pumping itself.
  window->PumpEvents(*world);
  EXPECT_TRUE(log->quit);
  EXPECT_TRUE(world->application().quitRequested());
}

class LetterboxedWindowTest : public WindowEventsTest {
 protected:
  void SetUp() override {
    windowWidth = 640;  // wider than 9:16: bars left and right
    windowHeight = 640;
    WindowEventsTest::SetUp();
  }
};

TEST_F(LetterboxedWindowTest, PointsAreMeasuredFromTheGameAreaAndItsCameraIsPortrait) {
  const auto area = window->gameArea();
  // 640 * 9 / 16 = 360, which leaves (640 - 360) / 2 = 140 for each bar.
  EXPECT_EQ(area.w, 360);
  EXPECT_EQ(area.x, 140);
  EXPECT_EQ(world->camera().screenWidth, 360);
  EXPECT_EQ(world->camera().screenHeight, 640);
  // 150 - 140 = 10 across; there is no bar above, so 20 stays 20.
  PushMouse(SDL_MOUSEBUTTONDOWN, 150, 20);
  Pump();
  EXPECT_EQ(world->input().mousePosition(), Vec2(10, 20));
}

TEST_F(LetterboxedWindowTest, TheBarsStayOutsideTheScene) {
  Sprite("Wide", "red", {0, 0, 0}, "Default", 0, {40, 40});  // far wider than the view
  window->barColor = {0, 0, 1, 1};
  Frame();
  // The area covers columns 140 to 499, so these four points are the pixels on either side of both
  // edges.
  EXPECT_EQ(AtScreen(139, 320), kBlue);
  EXPECT_EQ(AtScreen(140, 320), kRed);
  EXPECT_EQ(AtScreen(499, 320), kRed);
  EXPECT_EQ(AtScreen(500, 320), kBlue);
}

}  // namespace
}  // namespace sdl_test
