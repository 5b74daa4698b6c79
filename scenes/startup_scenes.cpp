/*
 * Builds the title and consent scenes on a canvas each, in drawing order: background first, then
 * the content, and a white image last. On the title screen that image is clear and turns white
 * before the scene changes; on the consent screen a ScreenFader works on it the other way. Button
 * presses go to SplashScene and PrivacyAds, and the fade times come from the settings file with
 * defaults given here.
 */
#include "scenes/startup_scenes.h"

#include "core/settings.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/splash_scene.h"
#include "services/privacy_ads.h"
#include "ui/animated_button.h"
#include "ui/screen_widgets.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using namespace ui_kit;

namespace {

void AddBackground(GameObject* canvas, const std::string& picture) {
  // A little larger than the reference, so other screen shapes show no edge.
  MakeImage(canvas, "Background", picture, {0, 0}, {810, 1440});
}

}  // namespace

void BuildSplash(engine::World& world) {
  GameObject* canvas = MakeCanvas(world);
  AddBackground(canvas, "UI/splash_bg");
  MakeImage(canvas, "Logo", "UI/title_logo", {0, 300}, {640, 400});

  // SplashScene and the SceneTransition must share this object: TouchStartClick looks the
  // transition up on its own gameObject and does nothing if it finds none.
  GameObject* controls = world.CreateObject("SplashScene", canvas);
  auto* splash = controls->AddComponent<SplashScene>();
  auto* toPrivacy = controls->AddComponent<SceneTransition>();
  toPrivacy->scene = "Privacy";
  toPrivacy->duration = 0.5f;
  MakeButton(controls, "TouchStartButton", "UI/button_green", {0, -230}, {500, 130}, "Touch to start",
             [splash] { splash->TouchStartClick(); }, "UI/icon_play");
  MakeButton(controls, "QuitButton", "UI/button_red", {0, -410}, {240, 90}, "Quit", [splash] { splash->QuitGame(); });

  // Last, so it covers everything when it fades in.
  engine::Image* white = MakeImage(canvas, "WhiteFade", "", {0, 0}, {900, 1400}, engine::Color::White());
  // Clear from the moment it is made, so the title is not hidden before the animator first sets
  // the alpha.
  white->color.a = 0;
  GameObject* fadeObject = white->gameObject;
  // Comes before the WhiteFade set-up because it adds the animator that is fetched two lines
  // below.
  AddDefaultWhiteFadeAnimation(*fadeObject);
  auto* fade = fadeObject->AddComponent<WhiteFade>();
  fade->animator = fadeObject->GetComponent<engine::Animator>();
  // The field's own value, 5 s, is passed as the default, so it is written in one place only.
  fade->delayBeforeLoading = Settings::Of(world).Float("WhiteFade", "delayBeforeLoading", fade->delayBeforeLoading);
}

void BuildPrivacy(engine::World& world, const std::string& nextScene) {
  GameObject* canvas = MakeCanvas(world);
  AddBackground(canvas, "UI/splash_bg");
  engine::Image* panel = MakeImage(canvas, "Panel", "UI/panel", {0, 40}, {640, 960});
  panel->raycastTarget = true;
  GameObject* p = panel->gameObject;
  MakeText(p, "Title", "Your privacy", {0, 380}, {520, 80}, 54, kTitle);
  MakeText(p, "Text",
           "Cookie Cascade is free to play and shows adverts. With your consent our advertising partner "
           "may use your device's advertising identifier to show adverts that suit you.",
           {0, 200}, {540, 300}, 30);
  MakeText(p, "Question", "Do you agree to the privacy policy?", {0, 0}, {540, 90}, 34, kTitle);

  GameObject* holder = world.CreateObject("PrivacyAds", canvas);
  auto* privacy = holder->AddComponent<PrivacyAds>();
  // Only a given name replaces the component's own, so an empty one must not be assigned.
  if (!nextScene.empty()) privacy->nextScene = nextScene;
  // The three buttons are made inside the call, in the order written, and handed to PrivacyAds
  // together. Their actions capture the component, so it has to be added first.
  privacy->HoldBack({
      MakeButton(p, "AgreeButton", "UI/button_green", {0, -110}, {420, 120}, "I agree",
                 [privacy] { privacy->AgreeWithPolicy(); }, "UI/icon_tick"),
      MakeButton(p, "DeclineButton", "UI/button_red", {0, -240}, {420, 110}, "No, thanks",
                 [privacy] { privacy->DoNotAgreeWithPolicy(); }),
      MakeButton(p, "PolicyButton", "UI/button_blue", {0, -355}, {360, 90}, "Privacy policy",
                 [privacy] { privacy->OpenPrivacyPolicy(); }),
  });

  // The title screen ends in white; this screen comes out of it. Last, so it covers everything.
  engine::Image* white = MakeImage(canvas, "FadeIn", "", {0, 0}, {900, 1400}, engine::Color::White());
  auto* fader = white->gameObject->AddComponent<ScreenFader>();
  // The fade takes 0.5 s by default, with 0 to 5 s as the setting's range.
  fader->timeToFade = Settings::Of(world).Float("PrivacyAds", "fadeInTime", 0.5f, 0.f, 5.f);
  privacy->fadeIn = white;
}
