#pragma once
// The game's adverts: sets the SDK up when it first runs, shows an interstitial or a rewarded
// video when one is loaded, and handles their events. Coins come only on a rewarded video's
// reward event; every handler it registers, the first and those registered again after each
// show, grants them alike.
#include "engine/behaviour.h"
#include "services/advert_service.h"

class AdService : public engine::Behaviour {
 public:
  static inline AdService* instance = nullptr;

  // The SDK; the current advert service when none is set.
  AdvertService* sdk = nullptr;
  std::string appKey = "cookie-cascade";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowInterstitialAds();
  void ShowRewardedVideoAds();
  void SetInterstitialDelegate();
  void SetRewardedDelegate();

  AdvertService& Sdk();

 private:
  // Shows an advert of the format when one is loaded; logs and shows nothing otherwise.
  bool ShowIfLoaded(AdFormat format, const char* kind);
  void SetInitialisationDelegate();
};

// The quit and leave actions: an interstitial, when the advert service runs and one is loaded.
void ShowInterstitialBeforeLeaving();
