#pragma once
// A grant of game coins shown on a coin counter. The coins are added to the balance GameData
// holds and saved the moment they are earned (SaveCoinGrant), so a kill before they are shown
// loses nothing; until ShowCoinGrant a moment later they are on their way, left out of the coin
// labels. ShowCoinGrant plays the coin-add sound, refreshes the map's coin label and rolls the
// counter up. The counter's label is the map's coin label, which every other payment refreshes,
// so the amount the counter saw when it was made may be long out of date; the roll starts from
// the balance shown just before the grant lands.
#include "gameplay/coin_counter.h"
#include "progress/coin_balance_view.h"

class GrantCounter : public CoinCounter, public CoinsOnTheirWay {
 public:
  int coinsOnTheirWay() const override { return coming_; }

 protected:
  // Returns what the balance grew by, for ShowCoinGrant.
  int SaveCoinGrant(int coins);
  void ShowCoinGrant(int added);

 private:
  int coming_ = 0;
};
