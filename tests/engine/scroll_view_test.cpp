// The scroll view through the pointer: drags, flings, ends, the wheel, and taps on what it holds.
#include <gtest/gtest.h>

#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "tests/support/test_world.h"

namespace {

struct ScrollWorld {
  testing_support::TestWorld w;
  engine::GameObject* content = nullptr;
  engine::GameObject* button = nullptr;
  engine::ScrollView* view = nullptr;
  int clicks = 0;

  ScrollWorld() {
    engine::GameObject* canvas = w->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The viewport fills the screen; its origin is at the bottom edge.
    engine::GameObject* viewport = w->CreateObject("View", canvas);
    viewport->transform.localPosition = {0, -640, 0};
    viewport->size = {720, 1280};
    content = w->CreateObject("Content", viewport);
    engine::GameObject* ground = w->CreateObject("Ground", content);
    ground->transform.localPosition = {0, 2000, 0};
    ground->size = {720, 4000};
    ground->AddComponent<engine::Image>();
    button = w->CreateObject("Button", content);
    button->transform.localPosition = {0, 640, 0};
    button->size = {120, 120};
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    view = viewport->AddComponent<engine::ScrollView>();
    view->content = content;
    view->minY = 1280 - 4000;
    view->maxY = 0;
    content->transform.localPosition = {0, -1000, 0};
    w.Run(0.05);
  }
  float PixelsPerUnit() const { return 720.f / 1280.f; }  // 405 x 720 screen, 720 x 1280 canvas
  engine::Vec2 Centre() const { return {202.5f, 360}; }
  // A finger from `from`, moved by `dy` screen pixels in `frames` frames, then lifted (or not).
  void Drag(engine::Vec2 from, float dy, int frames, bool lift = true) {
    w->input().Press(from);
    w->Step(1.0 / 60);
    for (int k = 1; k <= frames; ++k) {
      w->input().MoveTo({from.x, from.y + dy * k / frames});
      w->Step(1.0 / 60);
    }
    if (lift) {
      w->input().Release({from.x, from.y + dy});
      w->Step(1.0 / 60);
    }
  }
  engine::Vec2 ButtonOnScreen() { return w->camera().WorldToScreen(button->position()); }
};

TEST(ScrollView, ADragMovesTheContentWithTheFinger) {
  ScrollWorld s;
  s.view->inertia = false;
  s.Drag(s.Centre(), -180, 12, false);  // finger up: the content follows it up
  EXPECT_NEAR(s.view->ContentY(), -1000 + 180 / s.PixelsPerUnit(), 0.5);
  EXPECT_TRUE(s.view->dragging());
  s.w->input().Release({202.5f, 180});
  s.w.Run(0.5);
  EXPECT_NEAR(s.view->ContentY(), -1000 + 180 / s.PixelsPerUnit(), 0.5) << "no inertia: it stays";
}

TEST(ScrollView, AFlingKeepsGoingSlowsDownAndStops) {
  ScrollWorld s;
  s.Drag(s.Centre(), -200, 4);  // quick, finger up: the content goes up
  const float released = s.view->ContentY();
  EXPECT_GT(s.view->velocity(), 1000);
  s.w.Run(0.2);
  const float coasting = s.view->ContentY();
  EXPECT_GT(coasting, released + 100);
  s.w.Run(6);
  EXPECT_EQ(s.view->velocity(), 0);
  const float stopped = s.view->ContentY();
  s.w.Run(0.5);
  EXPECT_EQ(s.view->ContentY(), stopped);
  EXPECT_LE(stopped, 0);
  EXPECT_GE(stopped, s.view->minY);
}

TEST(ScrollView, PastAnEndItStretchesHalfWayAndSpringsBack) {
  ScrollWorld s;
  s.view->SetContentY(-100);
  s.Drag(s.Centre(), -300, 10, false);  // 533 units up from -100: 433 past the end
  EXPECT_NEAR(s.view->ContentY(), 433 * 0.5f, 1.0);
  s.w->input().Release({202.5f, 60});
  s.w.Run(1);
  EXPECT_FLOAT_EQ(s.view->ContentY(), 0);
}

TEST(ScrollView, TheWheelMovesItANotchAtATimeWithinTheEnds) {
  ScrollWorld s;
  s.w->input().Scroll(2);  // toward the top of the content
  s.w.Run(0.02);
  EXPECT_FLOAT_EQ(s.view->ContentY(), -1000 - 2 * s.view->wheelStep);
  s.w->input().Scroll(-100);
  s.w.Run(0.02);
  EXPECT_FLOAT_EQ(s.view->ContentY(), 0);
}

TEST(ScrollView, AShortTapClicksTheButtonButADragBegunOnItDoesNot) {
  ScrollWorld s;
  s.view->SetContentY(0);
  s.w.Run(0.02);
  const engine::Vec2 at = s.ButtonOnScreen();
  // A tap that wobbles a few pixels is still a tap.
  s.Drag(at, 5, 2);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FLOAT_EQ(s.view->ContentY(), 0);

  s.Drag(s.ButtonOnScreen(), 100, 8);
  EXPECT_EQ(s.clicks, 1) << "the drag scrolled instead";
  EXPECT_LT(s.view->ContentY(), -100);
}

TEST(ScrollView, APressOnSomethingAboveTheViewDoesNotScrollIt) {
  ScrollWorld s;
  // An overlay on the canvas after the view, like a popup's dimming layer.
  engine::GameObject* overlay = s.w->CreateObject("Overlay", s.w->Find("Canvas"));
  overlay->size = {720, 1280};
  overlay->AddComponent<engine::Image>();
  s.w.Run(0.02);
  s.Drag(s.Centre(), -200, 8);
  s.w.Run(0.5);
  EXPECT_FLOAT_EQ(s.view->ContentY(), -1000);
}

}  // namespace
