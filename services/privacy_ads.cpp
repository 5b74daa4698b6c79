/*
 * Asks for advertising consent and acts on the answer. HoldBack closes the buttons, and the
 * routine begun in Start opens them once the screen is visible. Either answer goes to the advert
 * service first; then agreeing loads the next scene after a delay and declining quits. The
 * answered_ flag is shared by both, so the first answer wins.
 */
#include "services/privacy_ads.h"

#include "core/settings.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/advert_service.h"
#include "services/privacy_policy.h"
#include "ui/animated_button.h"
#include "ui/transition.h"

void PrivacyAds::Awake() {
  const Settings& s = Settings::Of(world());
  nextScene = s.String("PrivacyAds", "nextScene", nextScene);
  privacyPolicyUrl = PrivacyPolicyAddress(world());
  inputGuard = s.Float("PrivacyAds", "inputGuard", inputGuard, 0.f, 5.f);
}

// Call this before the routine from Start has finished: nothing else opens the buttons again.
void PrivacyAds::HoldBack(std::vector<AnimatedButton*> held) {
  buttons_ = std::move(held);
  // Closed at once: the frame that first shows the scene hands out its press before any Start.
  SetButtonsInteractable(false);
}

void PrivacyAds::Start() { StartRoutine(OpenInputWhenShown(), "OpenInputWhenShown"); }

void PrivacyAds::SetButtonsInteractable(bool on) {
  takesInput_ = on;
  for (AnimatedButton* b : buttons_)
    if (b) b->interactable = on;
}

// The layer is held by a handle because it may be destroyed during the wait; a missing or inactive
// layer counts as faded. With a guard of 0.5, a fade ending at 2.0 s opens the buttons at about
// 2.5 s.
engine::Routine PrivacyAds::OpenInputWhenShown() {
  engine::Handle<engine::Graphic> layer(fadeIn);
  while (Transition::IsRunning() || (layer && layer->gameObject->activeInHierarchy() && layer->color.a > 0))
    co_await engine::NextFrame();
  co_await engine::Wait(inputGuard);
  SetButtonsInteractable(true);
}

AdvertService& PrivacyAds::Service() { return adService ? *adService : AdvertService::Current(); }

void PrivacyAds::AgreeWithPolicy() {
  // One answer per visit: a second tap while the scene is about to change does nothing.
  if (answered_) return;
  answered_ = true;
  Service().SetConsent(true);
  engine::Log::Info("playerGaveConsent");
  StartRoutine(LoadNextScene(), "LoadNextScene");
}

engine::Routine PrivacyAds::LoadNextScene() {
  co_await engine::Wait(1.0);
  if (!world().HasScene(nextScene)) {
    engine::Log::Error("No scene " + nextScene + " to go to after the consent");
    // The player stays in this scene, so the buttons must accept an answer again.
    answered_ = false;
    co_return;
  }
  world().LoadScene(nextScene);
}

void PrivacyAds::DoNotAgreeWithPolicy() {
  if (answered_) return;
  answered_ = true;
  Service().SetConsent(false);
  engine::Log::Info("player Did not Give Consent ");
  world().Quit();
}

void PrivacyAds::OpenPrivacyPolicy() {
  if (privacyPolicyUrl.empty()) {
    engine::Log::Warning("No privacy policy address is set");
    return;
  }
  world().application().OpenURL(privacyPolicyUrl);
}
