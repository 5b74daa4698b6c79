/*
 * Connects the game to the advert service in use. Start configures the service and registers the
 * event handlers; a show request passes through ShowIfLoaded, and what happens to the advert comes
 * back later as events. Those events are logged, and the rewarded handler also pays out coins. A
 * single instance stays alive across scenes and does this work.
 */
#include "services/ad_service.h"

#include "core/settings.h"
#include "engine/log.h"
#include "engine/world.h"
#include "progress/get_coins_to_watch_ad.h"

namespace {

// An error gives, for example, "Rewarded advert event: error (no advert loaded)"; without a
// description the brackets are left out.
void LogEvent(const char* kind, const AdEvent& e) {
  engine::Log::Info(std::string(kind) + " advert event: " + AdEventName(e.type) +
                    (e.errorDescription.empty() ? "" : " (" + e.errorDescription + ")"));
}

void OnInterstitial(const AdEvent& e) {
  LogEvent("Interstitial", e);
  switch (e.type) {
    case AdEventType::Error: engine::Log::Warning("Interstitial advert error: " + e.errorDescription); break;
    case AdEventType::Opened: engine::Log::Info("Interstitial advert shown"); break;
    case AdEventType::Closed: engine::Log::Info("Interstitial advert closed"); break;
    // An interstitial pays nothing, even if a service reports a reward for it.
    case AdEventType::RewardEarned: break;
  }
}

void OnRewarded(const AdEvent& e) {
  LogEvent("Rewarded", e);
  switch (e.type) {
    case AdEventType::RewardEarned:
      // The reward goes through the coin counter, so without one the event is only logged and no
      // coins are given.
      if (GetCoinsToWatchAd::Instance) GetCoinsToWatchAd::Instance->FreeCoinBtn();
      else engine::Log::Warning("Rewarded advert: no advert coin counter to grant the reward");
      break;
    case AdEventType::Error: engine::Log::Warning("Rewarded advert error: " + e.errorDescription); break;
    case AdEventType::Opened: engine::Log::Info("Rewarded advert shown"); break;
    case AdEventType::Closed: engine::Log::Info("Rewarded advert closed"); break;
  }
}

}  // namespace

void AdService::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else {
    // A second copy removes itself and leaves the first in charge.
    gameObject->Destroy();
    return;
  }
  world().DontDestroyOnLoad(gameObject);
}

void AdService::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  if (auto* local = dynamic_cast<LocalAdvertService*>(&Sdk()))
    if (local->world() == &world()) local->AttachWorld(nullptr);
}

// A service set on this object wins over the globally installed one.
AdvertService& AdService::Sdk() { return sdk ? *sdk : AdvertService::Current(); }

void AdService::Start() {
  if (instance != this) return;
  const Settings& s = Settings::Of(world());
  appKey = s.String("AdService", "appKey", appKey);
  // These settings exist only for the local service; another one skips the block. The world has to
  // be attached, since the local service reports nothing as loaded without it.
  if (auto* local = dynamic_cast<LocalAdvertService*>(&Sdk())) {
    local->AttachWorld(&world());
    local->SetAvailable(AdFormat::Interstitial, s.Bool("AdService", "interstitialLoaded", true));
    local->SetAvailable(AdFormat::RewardedVideo, s.Bool("AdService", "rewardedLoaded", true));
    local->rewardedSeconds = s.Float("AdService", "rewardedSeconds", local->rewardedSeconds);
    local->interstitialCloseAfter = s.Float("AdService", "interstitialCloseAfter", local->interstitialCloseAfter);
  }
  Sdk().Initialise(appKey);
  SetInterstitialDelegate();
  SetRewardedDelegate();
}

bool AdService::ShowIfLoaded(AdFormat format, const char* kind) {
  if (!Sdk().IsLoaded(format)) {
    engine::Log::Info(std::string(kind) + " advert has not been cached");
    return false;
  }
  Sdk().Show(format);
  return true;
}

void AdService::ShowInterstitialAds() {
  if (!ShowIfLoaded(AdFormat::Interstitial, "Interstitial")) return;
  // The local service is already initialised by now and calls this handler at once, so each
  // interstitial shown also logs "Adverts initialised".
  SetInitialisationDelegate();
  SetInterstitialDelegate();
}

void AdService::ShowRewardedVideoAds() {
  // Registering again replaces the handler with the same function, so a reward is not paid twice.
  if (ShowIfLoaded(AdFormat::RewardedVideo, "Rewarded")) SetRewardedDelegate();
}

void AdService::SetInitialisationDelegate() {
  Sdk().SetInitialisationHandler([](bool success, const std::string& error) {
    if (success) engine::Log::Info("Adverts initialised");
    else engine::Log::Warning("Adverts failed to initialise: " + error);
  });
}

void ShowInterstitialBeforeLeaving() {
  if (AdService::instance) AdService::instance->ShowInterstitialAds();
}

void AdService::SetInterstitialDelegate() { Sdk().SetInterstitialHandler(OnInterstitial); }

void AdService::SetRewardedDelegate() { Sdk().SetRewardedHandler(OnRewarded); }
