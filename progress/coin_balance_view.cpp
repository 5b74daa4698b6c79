/*
 * Reaches the map's label by object name, and does nothing without a map.
 */
#include "progress/coin_balance_view.h"

#include "engine/world.h"

void RefreshMapCoinLabel(engine::World& world) {
  if (engine::GameObject* map = world.Find("MapScene"))
    if (auto* view = map->GetComponent<CoinBalanceView>()) view->UpdateCoinAmountLabel();
}
