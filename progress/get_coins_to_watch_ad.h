#pragma once
// The coins of a watched rewarded advert: the advert's reward event calls FreeCoinBtn() through
// `Instance`; five coins, saved at once and shown on the counter a second later.
#include "engine/routine.h"
#include "progress/coin_grant.h"

class GetCoinsToWatchAd : public GrantCounter {
 public:
  static inline GetCoinsToWatchAd* Instance = nullptr;
  static constexpr int kAdvertCoins = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FreeCoinBtn();

 private:
  engine::Routine ShowAfterDelay(int added);
};
