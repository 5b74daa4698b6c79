// Tweens: easing, paths, callbacks and their arguments, names, loops, zero durations.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/world.h"
#include "tests/support/test_world.h"

using engine::Ease;
using engine::GameObject;
using engine::TweenArgs;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

TEST(Easing, CurvesHaveTheirKnownShape) {
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
  // A curve must begin at 0 and end at 1, or a tween would jump at its start or miss its target,
  // even if the curve overshoots in between.
  for (Ease e : {Ease::Linear, Ease::EaseOutBack, Ease::EaseInOutQuad, Ease::EaseOutBounce}) {
    EXPECT_NEAR(engine::Evaluate(e, 0.f), 0.f, 1e-6);
    EXPECT_NEAR(engine::Evaluate(e, 1.f), 1.f, 1e-6);
  }
  // easeOutBack overshoots the target before settling: 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2.
  EXPECT_NEAR(engine::Evaluate(Ease::EaseOutBack, 0.5f), 1.0877f, 1e-3);
  EXPECT_EQ(engine::EaseFromName("easeOutBack"), Ease::EaseOutBack);
  EXPECT_EQ(engine::EaseFromName("linear"), Ease::Linear);
  // An unknown name gives an empty result, not a default curve, so the caller must decide what to
  // do with it.
  EXPECT_FALSE(engine::EaseFromName("wobbly").has_value());
}

TEST(Tweens, MoveEndsExactlyAtTheTargetAndCallsBackWithItsArguments) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Item");
  int starts = 0;
  bool forced = false;
  // The parameters travel as std::any under string keys. The callback must cast to the exact
  // stored type, here bool; a wrong type or a missing key would throw.
  w->tweens().MoveTo(obj, {0.96f, -1.92f, 0},
                     {.time = 0.2f,
                      .onStart = [&](const TweenArgs&) { ++starts; },
                      .onComplete = [&](const TweenArgs& a) { forced = std::any_cast<bool>(a.at("forced")); },
                      .onCompleteParams = {{"forced", true}}});
  w->Step(0.1);
  EXPECT_EQ(starts, 1);
  // Half of the 0.2 s has passed, so x is half of 0.96.
  EXPECT_NEAR(obj->transform.localPosition.x, 0.48f, 1e-5);
  w->Step(0.07);
  // The steps add up to 0.24 s, past the end. The exact comparison below shows that the last
  // position is the target itself, not a point computed beyond it.
  w->Step(0.07);
  EXPECT_EQ(obj->transform.localPosition, (Vec3{0.96f, -1.92f, 0}));
  EXPECT_TRUE(forced);
  EXPECT_FALSE(w->tweens().IsRunningOn(obj));
}

TEST(Tweens, ZeroOrNegativeDurationStillCompletesOnTheNextUpdate) {
  for (float time : {0.f, -1.f}) {
    TestWorld w;
    GameObject* obj = w->CreateObject("Item");
    int calls = 0;
    w->tweens().ScaleTo(obj, {0, 0, 0}, {.time = time, .onStart = [&](const TweenArgs&) { ++calls; },
                                         .onComplete = [&](const TweenArgs&) { ++calls; }});
    // Neither callback runs inside the ScaleTo call, even with no time to wait. Both run in the
    // next update, so the caller can finish its own setup first.
    EXPECT_EQ(calls, 0);
    w->Step(0.016);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(obj->transform.localScale, (Vec3{0, 0, 0}));
  }
}

TEST(Tweens, PathFollowsTheWayPointsAtAnEvenSpeed) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Item");
  obj->transform.localPosition = {5, 5, 0};
  // An L-shaped way: down two units, then right one; three units in 0.3 s.
  w->tweens().MovePath(obj, {{0, 2, 0}, {0, 0, 0}, {1, 0, 0}}, false, {.time = 0.3f});
  w->Step(0.1);
  EXPECT_NEAR(obj->transform.localPosition.x, 0, 1e-4);
  EXPECT_NEAR(obj->transform.localPosition.y, 1, 1e-4);
  // At 0.25 s the object has gone 2.5 units: the two down and half of the one to the right.
  w->Step(0.15);
  EXPECT_NEAR(obj->transform.localPosition.x, 0.5, 1e-4);
  EXPECT_NEAR(obj->transform.localPosition.y, 0, 1e-4);
  w->Step(0.1);
  EXPECT_EQ(obj->transform.localPosition, (Vec3{1, 0, 0}));

  // With a lead-in the way starts where the object stands.
  obj->transform.localPosition = {0, 4, 0};
  // The lead-in adds the two units from y = 4 to the first point, four in 0.4 s, so 0.1 s brings y
  // to 3. Without it the way would start at y = 2. The earlier path has already ended and does not
  // compete for the position.
  w->tweens().MovePath(obj, {{0, 2, 0}, {0, 0, 0}}, true, {.time = 0.4f});
  w->Step(0.1);
  EXPECT_NEAR(obj->transform.localPosition.y, 3, 1e-4);
}

TEST(Tweens, NamedTweensStopByNameAndShakeRestoresTheRotation) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Item");
  bool completed = false;
  w->tweens().ShakeRotation(obj, {0, 0, 50}, {.time = 1.f, .name = "HintAnimation",
                                              .onComplete = [&](const TweenArgs&) { completed = true; }});
  EXPECT_TRUE(w->tweens().IsRunningOn(obj));
  EXPECT_FALSE(w->tweens().IsMovingOrScaling(obj));  // a shake turns the piece, it does not move it
  w->tweens().MoveTo(obj, {1, 0, 0}, {.time = 1.f, .name = "Other"});
  EXPECT_TRUE(w->tweens().IsMovingOrScaling(obj));
  w->Step(0.1);
  EXPECT_NE(obj->transform.localEulerAngles.z, 0.f);
  EXPECT_LE(std::abs(obj->transform.localEulerAngles.z), 50.f);
  // Stopping a shake puts the rotation back at once, without waiting for an update, but does not
  // call onComplete.
  w->tweens().StopByName(obj, "HintAnimation");
  EXPECT_EQ(obj->transform.localEulerAngles.z, 0.f);
  // The move had run 0.1 s of its one second, so 1.2 s more is enough to end it.
  w.Run(1.2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(obj->transform.localPosition.x, 1.f);  // the other tween went on
}

TEST(Tweens, PunchScaleSpringsAndReturns) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Cake");
  w->tweens().PunchScale(obj, {0.5f, 0.5f, 0}, {.time = 2.f});
  float largest = 1.f;
  // 130 frames are about 2.17 s, just past the tween's 2 s. The peak is recorded on the way, since
  // the scale is back at exactly one by the end.
  for (int i = 0; i < 130; ++i) {
    w->Step(1 / 60.0);
    largest = std::max(largest, obj->transform.localScale.x);
  }
  EXPECT_GT(largest, 1.2f);
  EXPECT_EQ(obj->transform.localScale, Vec3::One());
}

TEST(Tweens, PingPongLoopsBackAndForthUntilStopped) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Arrow");
  // The time is that of one leg: up in 0.5 s, then down in another 0.5 s. Such a loop has no end
  // of its own and must be stopped by its id or otherwise.
  const uint64_t id = w->tweens().MoveTo(obj, {0, 1, 0}, {.time = 0.5f, .loop = engine::LoopType::PingPong});
  w.Run(0.5);
  EXPECT_NEAR(obj->transform.localPosition.y, 1, 0.05);
  w.Run(0.5);
  EXPECT_NEAR(obj->transform.localPosition.y, 0, 0.05);
  EXPECT_TRUE(w->tweens().IsRunning(id));
  w->tweens().Stop(id);
  w->Step(0.016);
  EXPECT_FALSE(w->tweens().IsRunning(id));
}

TEST(Tweens, ValueTweensReportEveryValueAndDieWithTheirOwner) {
  TestWorld w;
  GameObject* owner = w->CreateObject("Background");
  float last = -1;
  w->tweens().ValueTo(owner, 0.f, 1.f, [&](float v) { last = v; }, {.time = 0.4f});
  w->Step(0.1);
  // A quarter of the time gives a quarter of the range, since the default easing is linear.
  EXPECT_NEAR(last, 0.25f, 1e-5);
  owner->Destroy();
  w->Step(0.1);
  // The value is taken after this step because destruction waits for the end of the frame, and the
  // tween may still report once before then.
  const float atDestroy = last;
  w->Step(0.1);
  EXPECT_EQ(last, atDestroy);
  EXPECT_EQ(w->tweens().CountRunning(), 0);
}

}  // namespace
