// Scene fades: the cover at half time, the load under it, the canvas gone at the end.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui.h"
#include "scenes/install_game.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/screen_widgets.h"
#include "ui/transition.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// The load is seen from both sides: "OldSceneObject" has to vanish with the scene change and
// "NextSceneObject" has to appear, while `loads` catches a scene loaded twice. The scene's lambda
// holds `this`, so a FadeWorld must stay where it was built.
struct FadeWorld {
  TestWorld w;
  int loads = 0;
  FadeWorld() {
    RegisterGameDialogs(*w);
    w->RegisterScene("Next", [this](engine::World& world) {
      ++loads;
      world.CreateObject("NextSceneObject");
    });
    w->CreateObject("OldSceneObject");
  }
  // Null once the canvas is gone, since FindUnder accepts a null root; the frame loop below relies
  // on that.
  engine::Image* Layer() {
    GameObject* canvas = w->Find("TransitionCanvas");
    GameObject* layer = ui_tap::FindUnder(canvas, "Background Layer");
    return layer ? layer->GetComponent<engine::Image>() : nullptr;
  }
  // -1 is no possible alpha, so a missing picture fails a comparison instead of passing for a
  // transparent one.
  float AlphaOf(const std::string& name) {
    GameObject* o = ui_tap::FindUnder(w->Find("TransitionCanvas"), name);
    return o ? o->GetComponent<engine::Image>()->color.a : -1;
  }
};

TEST(Transition, HalfTimeCoversTheScreenLoadsTheSceneAndTheCanvasGoes) {
  FadeWorld f;
  const engine::Color peach{1, 0.8f, 0.6f, 1};
  Transition::LoadLevel(*f.w, "Next", 0.5f, peach);
  GameObject* canvas = f.w->Find("TransitionCanvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
  // The layer first, then the transition's pictures.
  ASSERT_EQ(canvas->children().front()->name, "Background Layer");
  EXPECT_EQ(f.Layer()->color.r, peach.r);
  EXPECT_EQ(f.Layer()->color.a, 0.f);
  EXPECT_EQ(f.Layer()->gameObject->size, engine::Vec2(900, 1400));
  GameObject* loading = ui_tap::FindUnder(canvas, "Loading Image(Clone)");
  GameObject* backdrop = ui_tap::FindUnder(canvas, "bg(Clone)");
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(backdrop, nullptr);
  // Nothing of another scene between the two: the backdrop is the fade's colour, under the
  // loading picture, which it would otherwise hide.
  EXPECT_LT(backdrop->GetSiblingIndex(), loading->GetSiblingIndex());
  // Alpha is left out of the comparison because it belongs to the fade: it moves with the layer's,
  // as frame 8 checks below.
  const engine::Color tint = backdrop->GetComponent<engine::Image>()->color;
  EXPECT_EQ(tint.r, peach.r);
  EXPECT_EQ(tint.g, peach.g);
  EXPECT_EQ(tint.b, peach.b);
  EXPECT_NE(ui_tap::FindUnder(canvas, "Transition"), nullptr);

  // Frame by frame at 60 per second: when the cover is full, when the scene loads, when it is gone.
  double fullAt = -1, loadedAt = -1, goneAt = -1;
  float alphaAtEighth = -1, alphaAfterLoad = -1;
  for (int frame = 1; frame <= 60 && goneAt < 0; ++frame) {
    // Read before the step, so the frame that loads the scene does not itself count as a frame
    // after the load.
    const bool loadedBefore = f.loads > 0;
    f.w->Step(1.0 / 60);
    const double t = frame / 60.0;
    // The cover takes half of 0.5 s, which is 15 frames, so after 8 of them a linear fade stands
    // at 8/15, about 0.53.
    if (frame == 8) {
      alphaAtEighth = f.Layer()->color.a;
      EXPECT_NEAR(f.AlphaOf("Loading Image(Clone)"), alphaAtEighth, 1e-6);
      EXPECT_NEAR(f.AlphaOf("bg(Clone)"), alphaAtEighth, 1e-6);
    }
    // The exact comparison needs a fade that ends on 1 and not just near it.
    if (fullAt < 0 && f.Layer() && f.Layer()->color.a == 1.f) fullAt = t;
    if (loadedAt < 0 && f.loads == 1) {
      loadedAt = t;
      EXPECT_EQ(f.w->Find("OldSceneObject"), nullptr);
      EXPECT_NE(f.w->Find("NextSceneObject"), nullptr);
      ASSERT_NE(f.w->Find("TransitionCanvas"), nullptr) << "the canvas survives the load";
    }
    // Sampled once, eight frames after the load: about half of the 15-frame fade out, hence the
    // wide band of 0.3 to 0.7 expected below.
    if (loadedBefore && alphaAfterLoad < 0 && frame > loadedAt * 60 + 7) alphaAfterLoad = f.Layer()->color.a;
    if (!f.w->Find("TransitionCanvas")) goneAt = t;
  }
  EXPECT_NEAR(alphaAtEighth, 8 / 15.f, 0.01f);
  EXPECT_NEAR(fullAt, 0.25, 1.5 / 60) << "full cover at a quarter second";
  EXPECT_NEAR(loadedAt, fullAt + 1 / 60.0, 1e-9) << "one frame at full cover, then the load";
  EXPECT_GT(alphaAfterLoad, 0.3f);
  EXPECT_LT(alphaAfterLoad, 0.7f);
  // 0.5 s and two frames make frame 32; the tolerance of 2.5 frames admits 30 to 34. A canvas that
  // never goes leaves goneAt at -1 and fails here.
  EXPECT_NEAR(goneAt, 0.5 + 2 / 60.0, 2.5 / 60) << "gone after the duration and two frames";
  EXPECT_FALSE(Transition::IsRunning());
  EXPECT_EQ(f.loads, 1);
}

TEST(Transition, ASecondRequestWhileOneRunsIsIgnored) {
  FadeWorld f;
  f.w->RegisterScene("Other", [](engine::World&) {});
  Transition::LoadLevel(*f.w, "Next", 0.5f, engine::Color::White());
  f.w.Run(0.1);
  // Opened after the first request, so the message can only come from the second one or later.
  // "Other" is a registered scene, so it would load if that request were taken.
  engine::LogCapture log;
  Transition::LoadLevel(*f.w, "Other", 0.5f, engine::Color::Black());
  f.w.Run(1.0);
  EXPECT_EQ(f.w->activeScene(), "Next");
  EXPECT_EQ(f.loads, 1);
  EXPECT_TRUE(log.Contains("already running"));
  // Afterwards a new one runs normally.
  Transition::LoadLevel(*f.w, "Other", 0.2f, engine::Color::Black());
  // Longer than the 0.2 s fade, so the load at its half time is well past.
  f.w.Run(0.5);
  EXPECT_EQ(f.w->activeScene(), "Other");
}

TEST(SceneTransition, PerformsTheChangeItNames) {
  FadeWorld f;
  auto* change = f.w->CreateObject("Button")->AddComponent<SceneTransition>();
  EXPECT_EQ(change->scene, "<Insert scene name>");
  EXPECT_FLOAT_EQ(change->duration, 0.5f);
  change->scene = "Next";
  change->duration = 1.0f;
  change->PerformTransition();
  // With a duration of 1 s the cover is full at 0.5 s: 0.45 s falls short of it and 0.55 s is past
  // it and the load's extra frame.
  f.w.Run(0.45);
  EXPECT_EQ(f.loads, 0) << "half of one second has not passed";
  f.w.Run(0.1);
  EXPECT_EQ(f.loads, 1);
}

// With the delay of 0.5 s and a fade of one second, the checks at 0.45, 1.0 and 1.55 s fall before
// the fade, halfway through it and after its end.
TEST(ScreenFader, FadesToClearAfterItsDelayAndBackOnRequest) {
  TestWorld w;
  GameObject* o = w->CreateObject("Fader");
  auto* image = o->AddComponent<engine::Image>();
  auto* fader = o->AddComponent<ScreenFader>();
  fader->delay = 0.5f;
  w.Run(0.45);
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
  w.Run(0.55);
  EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
  w.Run(0.55);
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  // The delay does not apply again: waiting another 0.5 s would leave the alpha near 0.55 after
  // 1.05 s.
  fader->FadeOn();
  w.Run(1.05);
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
}

// The bar is handed neither the slider nor the particle system; it has to find both by itself. At
// half the bar per second it is full after two seconds, so the checks fall at about 1.0 and 2.1 s.
TEST(LoadingBar, FillsAtItsSpeedWithTheSparkleAndStopsWhenFull) {
  TestWorld w;
  GameObject* ps = w->CreateObject("PS");
  auto* sparkle = ps->AddComponent<engine::ParticleSystem>();
  GameObject* o = w->CreateObject("Bar");
  auto* slider = o->AddComponent<engine::Slider>();
  auto* bar = o->AddComponent<LoadingBar>();
  w->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->targetProgress, 1.f);
  EXPECT_TRUE(sparkle->isPlaying());
  w.Run(1.0);
  EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
  w.Run(1.1);
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  EXPECT_FALSE(sparkle->isPlaying());
}

}  // namespace
