/*
 * Passes `quantity` to GrantCoins one second after AddItem is called; Start shows the current
 * balance, or 0 without GameData.
 */
#include "progress/item_displayer.h"

#include "progress/coin_grant.h"
#include "progress/game_data.h"

void ItemDisplayer::Start() { ShowCoins(GameData::instance ? GameData::instance->playerCoin : 0); }

void ItemDisplayer::AddItem() { StartRoutine(AddItemAfterDelay()); }

engine::Routine ItemDisplayer::AddItemAfterDelay() {
  co_await engine::Wait(1.0);
  GrantCoins(*this, quantity);
}
