#pragma once
// A screen that shows the coin balance (the map's coin label). Whoever changes coins while such a
// screen is up asks it to refresh; the map controller on the object "MapScene" derives from this.
#include "engine/behaviour.h"

namespace engine {
class World;
}

class CoinBalanceView : public engine::Behaviour {
 public:
  virtual void UpdateCoinAmountLabel() = 0;
};

// Refreshes the coin label of the object "MapScene", when there is one.
void RefreshMapCoinLabel(engine::World& world);
