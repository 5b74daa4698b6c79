#include "progress/get_coins_to_watch_ad.h"

#include "core/game_data.h"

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

// The advert has been watched: its coins are the player's now, and are shown a second later.
void GetCoinsToWatchAd::FreeCoinBtn() {
  StartRoutine(ShowAfterDelay(SaveCoinGrant(kAdvertCoins)));
}

engine::Routine GetCoinsToWatchAd::ShowAfterDelay(int added) {
  co_await engine::Wait(1.0);
  ShowCoinGrant(added);
}
