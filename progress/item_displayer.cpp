/*
 * AddItem saves the grant before the routine starts, so the one-second wait holds back only the
 * counter.
 */
#include "progress/item_displayer.h"

#include "core/game_data.h"

void ItemDisplayer::Start() { ShowCoins(GameData::instance ? GameData::instance->playerCoin : 0); }

void ItemDisplayer::AddItem() {
  StartRoutine(ShowAfterDelay(SaveCoinGrant(quantity)));
}

engine::Routine ItemDisplayer::ShowAfterDelay(int added) {
  co_await engine::Wait(1.0);
  ShowCoinGrant(added);
}
