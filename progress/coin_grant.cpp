#include "progress/coin_grant.h"

#include "core/balances.h"
#include "gameplay/coin_counter.h"
#include "presentation/audio_manager.h"
#include "progress/coin_balance_view.h"
#include "progress/game_data.h"

void GrantCoins(CoinCounter& counter, int coins) {
  GameData* data = GameData::instance;
  if (!data) return;
  counter.previousCoinsAmount = data->playerCoin;
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  data->SavePlayerCoin(AddToBalance(data->playerCoin, coins));
  RefreshMapCoinLabel(counter.world());
  counter.RollTo(data->playerCoin);
}
