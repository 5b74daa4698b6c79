#pragma once
// The coins of a watched rewarded advert: the advert's reward event calls FreeCoinBtn() through
// `Instance`; five coins a second later, on the balance as it stands then.
#include "engine/routine.h"
#include "gameplay/coin_counter.h"

class GetCoinsToWatchAd : public CoinCounter {
 public:
  static inline GetCoinsToWatchAd* Instance = nullptr;
  static constexpr int kAdvertCoins = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FreeCoinBtn();

 private:
  engine::Routine GrantAfterDelay();
};
