#include "progress/coin_grant.h"

#include "core/balances.h"
#include "core/game_data.h"
#include "ui/audio_manager.h"

int GrantCounter::SaveCoinGrant(int coins) {
  GameData* data = GameData::instance;
  if (!data) return 0;
  const int before = data->playerCoin;
  data->SavePlayerCoin(AddToBalance(before, coins));
  // What the balance really grew by: nothing more is shown on its way at the top of the range.
  const int added = data->playerCoin - before;
  coming_ += added;
  return added;
}

void GrantCounter::ShowCoinGrant(int added) {
  if (!GameData::instance) return;
  const int before = ShownCoinBalance(world());
  coming_ -= added;
  previousCoinsAmount = before;
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  RefreshMapCoinLabel(world());
  RollTo(ShownCoinBalance(world()));
}
