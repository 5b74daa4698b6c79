#pragma once
// A coin counter on screen: a label and the two amounts the roll runs between. The grants that
// show their own counter (the advert coins, the fixed grant) are coin counters, and the coins of
// the collecting effect fly to one.
#include "engine/behaviour.h"

namespace engine {
class Text;
}

class CoinCounter : public engine::Behaviour {
 public:
  engine::Text* currentCoins = nullptr;
  int currentCoinsAmount = 0;
  int previousCoinsAmount = 0;

  // Both amounts become `coins` and the label shows it at once.
  void ShowCoins(int coins);
  // The label rolls from the amount last shown to `coins` over half a second.
  void RollTo(int coins);
};
