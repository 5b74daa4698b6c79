// Pointer, camera, the 2D point test and UI widgets through the same path a mouse takes.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

using engine::GameObject;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

// The default view spans 17 world units over 720 px, with world y pointing up and screen y
// pointing down. So screen (202.5, 360) is the world origin and screen y 0 is world y 8.5. The
// round trip gets a looser tolerance because it passes through float twice.
TEST(Camera, ScreenAndWorldConvertBothWays) {
  engine::Camera cam;  // 405 x 720, half height 8.5
  const engine::Vec3 centre = cam.ScreenToWorld({202.5f, 360});
  EXPECT_NEAR(centre.x, 0, 1e-5);
  EXPECT_NEAR(centre.y, 0, 1e-5);
  const engine::Vec3 top = cam.ScreenToWorld({202.5f, 0});
  EXPECT_NEAR(top.y, 8.5f, 1e-5);
  const Vec2 back = cam.WorldToScreen({-3.84f, 2.84f, 0});
  const engine::Vec3 again = cam.ScreenToWorld(back);
  EXPECT_NEAR(again.x, -3.84f, 1e-4);
  EXPECT_NEAR(again.y, 2.84f, 1e-4);
  EXPECT_NEAR(cam.aspect(), 405.f / 720.f, 1e-6);
}

// All three events arrive before the first step. A frame shows at most one press here: the first
// step takes the press and its release together, and the second press stays queued for the next
// step.
TEST(Input, PressAndReleaseShowForOneFrameEachAndNeverGetLost) {
  TestWorld w;
  auto& in = w->input();
  in.Press({10, 10});
  in.Release({12, 10});
  in.Press({50, 50});
  w->Step(0.016);
  EXPECT_TRUE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButtonUp());
  w->Step(0.016);  // the second press waited for this frame
  EXPECT_TRUE(in.GetMouseButtonDown());
  EXPECT_FALSE(in.GetMouseButtonUp());
  EXPECT_EQ(in.mousePosition(), (Vec2{50, 50}));
  // With no event left, the down flag clears, but the button still counts as held because the
  // second press was never released.
  w->Step(0.016);
  EXPECT_FALSE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButton());
}

// The box is centred on the object, so it covers x from 0.48 to 1.44 and y from -1.48 to -0.52.
// That puts (1.2, -0.7) inside and (1.5, -1.0) outside.
TEST(Colliders, PointTestFindsTheObjectUnderTheFingerAndScalesWithIt) {
  TestWorld w;
  GameObject* cell = w->CreateObject("Item");
  cell->transform.localPosition = {0.96f, -1.0f, 0};
  cell->AddComponent<engine::BoxCollider2D>()->boxSize = {0.96f, 0.96f};
  EXPECT_EQ(w->OverlapPoint({1.2f, -0.7f}), cell);
  EXPECT_EQ(w->OverlapPoint({1.5f, -1.0f}), nullptr);
  cell->transform.localScale = {0, 0, 0};  // a piece shrunk away cannot be touched
  EXPECT_EQ(w->OverlapPoint({0.96f, -1.0f}), nullptr);
  // The scale is restored first, so that the miss below can come only from the object being
  // inactive.
  cell->transform.localScale = {1, 1, 1};
  cell->SetActive(false);
  EXPECT_EQ(w->OverlapPoint({0.96f, -1.0f}), nullptr);
}

TEST(UiWidgets, WhatIsUnderAStillPointerIsKnownOnFramesWithoutEvents) {
  TestWorld w;
  GameObject* canvas = w->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = w->CreateObject("Panel", canvas);
  panel->size = {200, 200};
  panel->AddComponent<engine::Image>();
  w->input().MoveTo({202.5f, 360});  // the middle of the screen, over the panel
  w->Step(0.016);
  // No event reaches this second step, so the target has to come from the pointer's last known
  // position.
  w->Step(0.016);
  EXPECT_TRUE(w->IsPointerOverUI());
  EXPECT_EQ(w->PointerTargetUI(), panel);
  // At 0.5625 px per unit the panel's centre rises 281.25 px, to screen y 78.75, and its 112.5 px
  // height covers 22.5 to 135. The pointer at y 360 is clear of it without having moved.
  panel->transform.localPosition = {0, 500, 0};  // slides away under the pointer
  w->Step(0.016);
  EXPECT_FALSE(w->IsPointerOverUI());
  EXPECT_EQ(w->PointerTargetUI(), nullptr);
}

TEST(UiWidgets, AButtonClicksOnPressAndReleaseOverIt) {
  TestWorld w;
  GameObject* canvas = w->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* buttonObj = w->CreateObject("Play", canvas);
  buttonObj->transform.localPosition = {0, -300, 0};  // canvas units below the centre
  buttonObj->size = {260, 100};
  buttonObj->AddComponent<engine::Image>();
  auto* button = buttonObj->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // 405 x 720 screen: 0.5625 px per canvas unit; the button's centre is 168.75 px below the middle.
  const Vec2 onButton{202.5f, 360 + 168.75f};
  w->input().Press(onButton);
  w->Step(0.016);
  EXPECT_TRUE(w->IsPointerOverUI());
  w->input().Release(onButton);
  w->Step(0.016);
  EXPECT_EQ(clicks, 1);

  // Pressed on it, released elsewhere: no click.
  w->input().Press(onButton);
  w->Step(0.016);
  w->input().Release({10, 10});
  w->Step(0.016);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(w->IsPointerOverUI());

  // Not interactable: no click.
  button->interactable = false;
  // Press and release share one step here, unlike the clicks above.
  w->input().Press(onButton);
  w->input().Release(onButton);
  w->Step(0.016);
  EXPECT_EQ(clicks, 1);

  // A widget drawn later on top takes the press.
  button->interactable = true;
  // The cover fills the 720 x 1280 canvas and has no Button. Its Image alone is enough to keep the
  // press from the widget beneath.
  GameObject* cover = w->CreateObject("PopupBackground", canvas);
  cover->size = {720, 1280};
  cover->AddComponent<engine::Image>();
  w->input().Press(onButton);
  w->input().Release(onButton);
  w->Step(0.016);
  EXPECT_EQ(clicks, 1);
}

// The scale is 1 at 720 x 1280. On the 405 x 720 test screen it is 0.5625, so (360, 640) lies
// 202.5 px right of and 360 px above the middle, which is the top right corner.
TEST(UiWidgets, TheCanvasMapsCanvasUnitsOntoTheScreen) {
  TestWorld w;
  GameObject* canvas = w->CreateObject("Canvas");
  auto* c = canvas->AddComponent<engine::Canvas>();
  EXPECT_NEAR(c->ScaleFactor(720, 1280), 1.f, 1e-6);
  EXPECT_NEAR(c->ScaleFactor(1080, 1920), 1.5f, 1e-6);
  GameObject* corner = w->CreateObject("Corner", canvas);
  corner->transform.localPosition = {360, 640, 0};
  w->Step(0.016);
  const Vec2 screen = w->camera().WorldToScreen(corner->position());
  EXPECT_NEAR(screen.x, 405, 0.01);
  EXPECT_NEAR(screen.y, 0, 0.01);
}

// The handler must receive the clamped value, not the 1.7 passed in. Starting at -1 shows whether
// it ran at all.
TEST(UiWidgets, SliderClampsAndReportsChanges) {
  TestWorld w;
  auto* s = w->CreateObject("Bar")->AddComponent<engine::Slider>();
  float seen = -1;
  s->onValueChanged = [&](float v) { seen = v; };
  s->SetValue(1.7f);
  EXPECT_FLOAT_EQ(s->value(), 1.f);
  EXPECT_FLOAT_EQ(seen, 1.f);
}

}  // namespace
