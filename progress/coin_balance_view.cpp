/*
 * Refreshes the map's coin label and works out the amount coin labels show.
 */
#include "progress/coin_balance_view.h"

#include "core/game_data.h"
#include "engine/world.h"

void RefreshMapCoinLabel(engine::World& world) {
  if (engine::GameObject* map = world.Find("MapScene"))
    if (auto* view = map->GetComponent<CoinBalanceView>()) view->UpdateCoinAmountLabel();
}

int ShownCoinBalance(const engine::World& world) {
  if (!GameData::instance) return 0;
  // With 50 held and 10 still in flight this comes to 40; the sum is wider than int while counts
  // are subtracted.
  long long shown = GameData::instance->playerCoin;
  world.ForEachObject([&](const engine::GameObject& o) {
    for (const auto& b : o.behaviours())
      if (const auto* coming = dynamic_cast<const CoinsOnTheirWay*>(b.get())) shown -= coming->coinsOnTheirWay();
  });
  return static_cast<int>(shown);
}
