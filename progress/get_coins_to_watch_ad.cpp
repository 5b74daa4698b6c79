#include "progress/get_coins_to_watch_ad.h"

#include "progress/coin_grant.h"
#include "progress/game_data.h"

void GetCoinsToWatchAd::Awake() {
  if (!Instance) Instance = this;
  ShowCoins(GameData::instance ? GameData::instance->playerCoin : 0);
}

// The label is wired after creation; it shows the amount taken then.
void GetCoinsToWatchAd::Start() {
  if (currentCoins && !IsRoutineRunning("RollCoinCounter")) ShowCoins(currentCoinsAmount);
}

void GetCoinsToWatchAd::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GetCoinsToWatchAd::FreeCoinBtn() { StartRoutine(GrantAfterDelay()); }

engine::Routine GetCoinsToWatchAd::GrantAfterDelay() {
  co_await engine::Wait(1.0);
  // The balance as it stands now: a purchase since the counter was made is not undone.
  GrantCoins(*this, kAdvertCoins);
}
