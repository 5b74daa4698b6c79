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

// A reward saves its coins the moment they are earned and shows them arriving a moment later (the
// wheel turning onto its sector, the chest's coins flying): until they land, the behaviour that
// shows them says how many are still on their way, and coin labels leave them out. A behaviour
// that goes (a scene change) takes its count with it.
class CoinsOnTheirWay {
 public:
  virtual ~CoinsOnTheirWay() = default;
  virtual int coinsOnTheirWay() const = 0;
};

// The balance GameData holds, less the coins still on their way: what a coin label shows.
int ShownCoinBalance(const engine::World& world);
