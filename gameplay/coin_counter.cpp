/*
 * Sets a counter's label at once or by a roll, which leaves the settled amount unchanged until the
 * roll ends.
 */
#include "gameplay/coin_counter.h"

#include <string>

#include "engine/ui.h"
#include "gameplay/coin_counter_roll.h"

void CoinCounter::ShowCoins(int coins) {
  currentCoinsAmount = previousCoinsAmount = coins;
  if (currentCoins) currentCoins->text = std::to_string(coins);
}

void CoinCounter::RollTo(int coins) {
  currentCoinsAmount = coins;
  StartCoinRoll(*this, currentCoins, &previousCoinsAmount, currentCoinsAmount);
}
