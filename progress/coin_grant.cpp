#include "progress/coin_grant.h"

#include "presentation/audio_manager.h"
#include "progress/coin_balance_view.h"
#include "progress/game_data.h"

int GrantCoins(engine::World& world, int coins) {
  GameData* data = GameData::instance;
  if (!data) return 0;
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  data->SavePlayerCoin(data->playerCoin + coins);
  RefreshMapCoinLabel(world);
  return data->playerCoin;
}
