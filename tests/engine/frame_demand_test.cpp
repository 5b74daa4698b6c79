// Drawing only on change: the window's loop run on a virtual wall clock, counting the frames it
// draws and the steps it makes, with input arriving at chosen wall times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

using engine::FrameClock;
using engine::FrameLoop;
using engine::GameObject;
using testing_support::TestWorld;

namespace {

constexpr double kFrame = 1.0 / 60;

// The window as its loop drives it: each frame runs when the loop asked for it, or earlier when
// an event arrives; draws are counted.
struct LoopDriver {
  TestWorld w;
  FrameLoop loop{*w};
  double now = 0, wakeAt = 0, lastFrameAt = 0;
  int draws = 0, frames = 0;
  int followUps = 0;  // frames within a refresh and a half of the one before
  bool busy = false;
  std::multimap<double, std::function<void()>> events;  // wall time -> what the platform hands in

  void At(double t, std::function<void()> event) { events.emplace(t, std::move(event)); }

  void RunUntil(double until) {
    while (true) {
      double next = wakeAt;
      if (!events.empty() && events.begin()->first < next) next = events.begin()->first;
      if (next > until) break;
      now = std::max(now, next);
      auto feed = [&] {
        while (!events.empty() && events.begin()->first <= now) {
          events.begin()->second();
          events.erase(events.begin());
        }
      };
      const FrameLoop::Result r = loop.Frame(now, feed, [&] { ++draws; });
      followUps += frames > 0 && now - lastFrameAt < 1.5 * kFrame;
      ++frames;
      lastFrameAt = now;
      busy = r.busy;
      wakeAt = r.wakeAt;
    }
    now = until;
  }
  // Draws counted from here on.
  int DrawsDuring(double seconds) {
    const int before = draws;
    RunUntil(now + seconds);
    return draws - before;
  }
};

GameObject* Cookie(engine::World& world) {
  GameObject* o = world.CreateObject("Cookie");
  o->AddComponent<engine::SpriteRenderer>()->sprite = "Prefabs/Cookies/blue";
  return o;
}

// A button on a canvas whose click turns its label's text; the press point is its centre.
struct ButtonScene {
  GameObject* canvas;
  engine::Text* label;
  engine::Vec2 onButton{202.5f, 360 + 168.75f};
  explicit ButtonScene(engine::World& world) {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* b = world.CreateObject("Play", canvas);
    b->transform.localPosition = {0, -300, 0};
    b->size = {260, 100};
    b->AddComponent<engine::Image>();
    label = b->AddComponent<engine::Text>();
    label->text = "Play";
    b->AddComponent<engine::Button>()->onClick.AddListener([this] { label->text = "Playing"; });
  }
};

TEST(FrameDemand, AWorldThatDoesNothingAsksForNoFrameAndSleeps) {
  LoopDriver d;
  Cookie(*d.w);
  ButtonScene scene(*d.w);
  EXPECT_EQ(d.DrawsDuring(0.5), 1);  // the first picture
  EXPECT_FALSE(d.busy);
  const int framesBefore = d.frames;
  EXPECT_EQ(d.DrawsDuring(20), 0);
  // Woken only by the idle tick: eight frames a second instead of sixty.
  EXPECT_LE(d.frames - framesBefore, 20 / FrameLoop::kIdleTick + 1);
  // The game's time went on with the wall's (the first frame had a frame's time of its own).
  EXPECT_NEAR(d.w->time(), d.lastFrameAt + kFrame, 1e-6);
}

TEST(FrameDemand, ATweenAsksForAFrameForEveryStepItMoves) {
  LoopDriver d;
  GameObject* cookie = Cookie(*d.w);
  d.RunUntil(1);
  d.w->tweens().MoveTo(cookie, {3, 0, 0}, {.time = 0.5f, .delay = 0.25f});
  const int draws = d.DrawsDuring(1.5);
  // 0.5 s of movement at 60 frames a second; the delay before it draws nothing.
  EXPECT_NEAR(draws, 30, 2);
  EXPECT_FLOAT_EQ(cookie->transform.localPosition.x, 3);
  EXPECT_FALSE(d.busy);
  EXPECT_EQ(d.DrawsDuring(5), 0);
}

TEST(FrameDemand, ASlowDriftAsksForAFrameOnlyWhenItReachesTheNextPixel) {
  struct Case {
    const char* name;
    bool nested;  // under a parent turned a quarter and scaled 2, itself under a moved one
  };
  for (const Case c : {Case{"on its own", false}, Case{"inside a turned, scaled parent", true}}) {
    SCOPED_TRACE(c.name);
    LoopDriver d;
    GameObject* marker = Cookie(*d.w);
    const float unitsPerPixel = 1.f / d.w->camera().pixelsPerUnit();
    // Ten pixels up on the screen, whatever the parents make of the local move.
    engine::Vec3 move{0, 10 * unitsPerPixel, 0};
    if (c.nested) {
      GameObject* outer = d.w->CreateObject("Outer");
      outer->transform.localPosition = {1.3f, -0.7f, 0};
      GameObject* inner = d.w->CreateObject("Inner", outer);
      inner->transform.localEulerAngles = {0, 0, 90};
      inner->transform.localScale = {2, 2, 1};
      marker->SetParent(inner, false);
      move = {5 * unitsPerPixel, 0, 0};
    }
    d.RunUntil(1);
    // Up and back, over and over, each way in a second: far slower than the refresh.
    d.w->tweens().MoveTo(marker, move, {.time = 1, .ease = engine::Ease::Linear, .loop = engine::LoopType::PingPong});
    const int draws = d.DrawsDuring(4);
    // One frame for each pixel reached (40 in 4 s), not one for each of the 240 refreshes.
    EXPECT_GE(draws, 36);
    EXPECT_LE(draws, 44);
    EXPECT_TRUE(d.busy);
  }
}

TEST(FrameDemand, AParticleEffectAsksForFramesWhileItPlays) {
  LoopDriver d;
  d.RunUntil(1);
  d.At(1.2, [&] { ASSERT_NE(d.w->particles().Spawn("Effects/Cookie Explosion (Blue)", {0, 0, 0}), nullptr); });
  const int draws = d.DrawsDuring(3);
  // It lives up to 0.6 s: about 36 frames, then its end, then nothing.
  EXPECT_GE(draws, 20);
  EXPECT_LE(draws, 40);
  EXPECT_EQ(d.DrawsDuring(3), 0);
}

TEST(FrameDemand, ATextChangeAsksForOneFrame) {
  LoopDriver d;
  ButtonScene scene(*d.w);
  d.RunUntil(1);
  d.At(1.234, [&] { scene.label->text = "Level 2"; });
  d.At(2.5, [&] { scene.label->text = "Level 2"; });  // the same text again shows nothing new
  EXPECT_EQ(d.DrawsDuring(2), 1);
}

TEST(FrameDemand, APointerEventDrawsOnlyWhatItChanges) {
  LoopDriver d;
  ButtonScene scene(*d.w);
  d.RunUntil(1);
  // A press and release on empty screen change nothing.
  d.At(1.3, [&] { d.w->input().Press({20, 20}); });
  d.At(1.4, [&] { d.w->input().Release({20, 20}); });
  EXPECT_EQ(d.DrawsDuring(1), 0);
  // A click on the button changes its label: one frame.
  d.At(2.3, [&] { d.w->input().Press(scene.onButton); });
  d.At(2.4, [&] { d.w->input().Release(scene.onButton); });
  EXPECT_EQ(d.DrawsDuring(1), 1);
  EXPECT_EQ(scene.label->text, "Playing");
}

TEST(FrameDemand, ALostPictureIsDrawnAgain) {
  LoopDriver d;
  Cookie(*d.w);
  d.RunUntil(1);
  d.At(1.5, [&] { d.loop.Invalidate(); });
  EXPECT_EQ(d.DrawsDuring(1), 1);
}

struct Delayed : engine::Behaviour {
  double turnedAt = -1;
  engine::Routine TurnAfter(double seconds) {
    co_await engine::Wait(seconds);
    gameObject->transform.localEulerAngles.z = 45;
    turnedAt = world().time();
  }
};

TEST(FrameDemand, ARoutineDueLaterWakesTheLoopOnTime) {
  LoopDriver d;
  auto* delayed = Cookie(*d.w)->AddComponent<Delayed>();
  double startedAt = 0;
  int framesAtStart = 0;
  d.At(0.5, [&] {
    delayed->StartRoutine(delayed->TurnAfter(0.035));  // due between two idle ticks
    startedAt = d.w->time();
    framesAtStart = d.frames;
  });
  d.RunUntil(1);
  // Woken for it (not a tenth of a second later), on the first frame at or after its time.
  EXPECT_GE(delayed->turnedAt - startedAt, 0.035);
  EXPECT_LE(delayed->turnedAt - startedAt, 0.035 + kFrame);
  EXPECT_EQ(d.draws, 2);  // the first picture and the turn
  EXPECT_LE(d.frames - framesAtStart, 10);
}

TEST(FrameDemand, AfterALongIdleWhatATapStartsBeginsWithOneFramesTime) {
  LoopDriver d;
  GameObject* cookie = Cookie(*d.w);
  d.RunUntil(30);
  // Between two idle ticks, a tap starts a one-second move of 60 units.
  d.At(30.087, [&] { d.w->tweens().MoveTo(cookie, {60, 0, 0}, {.time = 1}); });
  int drawsBefore = d.draws;
  while (d.draws == drawsBefore) d.RunUntil(d.now + 0.001);
  // The first frame drawn shows one frame's worth of the move, not the time slept before it.
  EXPECT_NEAR(cookie->transform.localPosition.x, 1, 0.05);
  EXPECT_NEAR(d.lastFrameAt, 30.087, 1e-9);
  EXPECT_NEAR(d.w->time(), 30.087 + kFrame, 1e-6);  // no time lost or gained over the idle wait
}

// A long strip of labelled widgets on a canvas, as the map's level buttons: what lies far off the
// screen is left out of the hash, what comes near it counts again, and a child standing on the
// screen counts wherever its parent is, unless that parent keeps its children near.
TEST(FrameDemand, ChangesFarOffTheScreenAskForNoFrame) {
  LoopDriver d;
  ButtonScene scene(*d.w);
  GameObject* strip = d.w->CreateObject("Strip", scene.canvas);
  std::vector<engine::Text*> labels;
  for (int k = 0; k < 40; ++k) {
    GameObject* o = d.w->CreateObject("Label", strip);
    o->transform.localPosition = {0, 300.f * static_cast<float>(k), 0};
    o->size = {200, 60};
    labels.push_back(o->AddComponent<engine::Text>());
    labels.back()->text = std::to_string(k);
  }
  // A small marker held by a far label, placed back on the screen.
  GameObject* carried = d.w->CreateObject("Carried", labels[30]->gameObject);
  carried->transform.localPosition = {0, -300.f * 30, 0};
  carried->size = {40, 40};
  auto* dot = carried->AddComponent<engine::Image>();
  // Labels that keep their children near (as a map's level buttons their stars), each with a star
  // on it: one far, with a second child placed back on the screen as well, one just above.
  const auto star = [&](GameObject* label, engine::Vec3 at) {
    GameObject* o = d.w->CreateObject("Star", label);
    o->transform.localPosition = at;
    o->size = {40, 40};
    return o->AddComponent<engine::Image>();
  };
  labels[20]->gameObject->keepsChildrenNear = labels[3]->gameObject->keepsChildrenNear = true;
  engine::Image* farStar = star(labels[20]->gameObject, {0, 40, 0});
  engine::Image* farDot = star(labels[20]->gameObject, {0, -300.f * 20, 0});
  engine::Image* nearStar = star(labels[3]->gameObject, {0, 40, 0});
  d.RunUntil(1);
  struct Case {
    const char* what;
    std::function<void()> change;
    int draws;
  } cases[] = {
      {"a label three screens up changes", [&] { labels[12]->text = "twelve"; }, 0},
      {"it is turned and grown there", [&] { labels[12]->gameObject->transform.localScale = {3, 3, 1}; }, 0},
      {"a label on the screen changes", [&] { labels[1]->text = "one"; }, 1},
      {"one just above the screen changes", [&] { labels[3]->text = "three"; }, 1},
      {"the far label's child on the screen changes colour", [&] { dot->color = {1, 0, 0, 1}; }, 1},
      {"that far label is switched off, and its child with it", [&] { labels[30]->gameObject->SetActive(false); }, 1},
      {"a far label that keeps its children near: its star changes", [&] { farStar->color = {1, 0, 0, 1}; }, 0},
      {"and so does its child placed on the screen", [&] { farDot->color = {1, 0, 0, 1}; }, 0},
      {"the star of one just above the screen changes", [&] { nearStar->color = {1, 0, 0, 1}; }, 1},
      {"the strip scrolls a far label into view", [&] { strip->transform.localPosition.y = -300.f * 12; }, 1},
      {"that label changes now", [&] { labels[12]->text = "12"; }, 1},
      {"the strip scrolls to the label with the star", [&] { strip->transform.localPosition.y = -300.f * 20; }, 1},
      {"its star changes now", [&] { farStar->color = {0, 1, 0, 1}; }, 1},
  };
  double at = d.now;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    at += 1;
    d.At(at, c.change);
    EXPECT_EQ(d.DrawsDuring(1), c.draws);
  }
}

// Something due a little after the idle tick is waited for: one wake instead of two, and the
// game's time still keeps up with the wall's.
TEST(FrameDemand, ARoutineDueJustAfterTheIdleTickTakesItsPlace) {
  LoopDriver d;
  auto* delayed = Cookie(*d.w)->AddComponent<Delayed>();
  d.RunUntil(1);
  int framesAtStart = 0;
  // Due a tick and half a frame after the frame that starts it.
  constexpr double kDue = FrameLoop::kIdleTick + 1.5 * kFrame;
  d.At(1.3, [&] {
    delayed->StartRoutine(delayed->TurnAfter(kDue));
    framesAtStart = d.frames;
  });
  d.RunUntil(1.3);
  while (delayed->turnedAt < 0 && d.now < 2) d.RunUntil(d.now + 0.001);
  // The frame that starts it, then the turn: no idle tick half a frame before the turn.
  EXPECT_EQ(d.frames - framesAtStart, 2);
  EXPECT_NEAR(d.lastFrameAt, 1.3 + kDue - kFrame, 1e-6);
  EXPECT_NEAR(d.w->time(), d.lastFrameAt + kFrame, 1e-6);
}

// A cookie stepped a unit every half second by a routine that waits quietly or not. Its own
// Update may move it every frame from the frame of a given step on (the routine only notes when
// that frame is due), and a given step may start a tween.
struct Stepper : engine::Behaviour {
  bool quiet = true;
  int step = 0, driftFromStep = -1, tweenAtStep = -1;
  double driftFrom = 1e9;  // game time
  engine::Routine Steps() {
    for (;;) {
      if (step + 1 == driftFromStep) driftFrom = world().time() + 0.5;  // when the wait below is due
      if (quiet) co_await engine::QuietWait(0.5);
      else co_await engine::Wait(0.5);
      ++step;
      gameObject->transform.localPosition.x += 1;
      if (step == tweenAtStep) world().tweens().MoveTo(gameObject, {0, 5, 0}, {.time = 0.5f});
    }
  }
  void Update() override {
    if (world().time() + 1e-9 >= driftFrom) gameObject->transform.localPosition.y += 0.5f;
  }
};

TEST(FrameDemand, AQuietRoutineIsDrawnAtEachStepWithNoFrameWatchingForMore) {
  for (const bool quiet : {true, false}) {
    SCOPED_TRACE(quiet ? "quiet" : "loud");
    LoopDriver d;
    auto* stepper = Cookie(*d.w)->AddComponent<Stepper>();
    stepper->quiet = quiet;
    d.RunUntil(1);
    d.At(1.05, [&] { stepper->StartRoutine(stepper->Steps()); });
    d.RunUntil(1.1);
    const int followUps = d.followUps;
    EXPECT_EQ(d.DrawsDuring(5), 10);
    // A loud wait's change is watched for more on the next refresh; a quiet one's is not.
    EXPECT_EQ(d.followUps - followUps, quiet ? 0 : 10);
  }
}

// What moves on by itself from the frame of a quiet step still gets every refresh from there: an
// Update that starts moving the cookie in that very frame, a tween the step starts.
TEST(FrameDemand, WhatMovesOnBesideAQuietStepStillGetsEveryFrame) {
  for (const bool tween : {false, true}) {
    SCOPED_TRACE(tween ? "a tween the step starts" : "an Update moving from the step's frame on");
    LoopDriver d;
    auto* stepper = Cookie(*d.w)->AddComponent<Stepper>();
    (tween ? stepper->tweenAtStep : stepper->driftFromStep) = 3;
    d.RunUntil(1);
    d.At(1.05, [&] { stepper->StartRoutine(stepper->Steps()); });
    d.RunUntil(1.05 + 3 * 0.5 - 0.1);
    const int draws = d.draws, followUps = d.followUps;
    d.RunUntil(d.now + 0.4);  // the third step, 0.1 s in, and what follows it
    EXPECT_EQ(stepper->step, 3);
    // The step's frame, then one at every refresh: each drawn frame but the step's follows the one
    // before at once.
    EXPECT_GE(d.draws - draws, 12);
    EXPECT_GE(d.followUps - followUps, d.draws - draws - 1);
  }
}

TEST(FrameClock, StepsTheTimeThatPassedWithinACap) {
  struct Case {
    double passed, catchUp, frame;
  } cases[] = {
      {kFrame, 0, kFrame},             // an ordinary frame
      {0.02, 0, 0.02},                 // a little late: one step
      {0.1, 0.1 - kFrame, kFrame},     // woken after an idle tick: catch up, then a frame
      {0.05, 0.05 - kFrame, kFrame},   // woken early by an event
      {30, FrameClock::kMaxStep, kFrame},  // after a long stall: no jump beyond the cap
      {0, 0, 0},                       // two frames at once
  };
  for (const Case& c : cases) {
    FrameClock clock;
    clock.Reset(100);
    const FrameClock::Steps s = clock.Advance(100 + c.passed);
    EXPECT_NEAR(s.catchUp, c.catchUp, 1e-9) << c.passed;
    EXPECT_NEAR(s.frame, c.frame, 1e-9) << c.passed;
  }
}

}  // namespace
