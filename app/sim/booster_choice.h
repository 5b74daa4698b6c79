#pragma once
// The bot's boosters: which ones a player would use, and when, through the buttons a player taps.
//
// Start boosters are chosen in the level popup on a level that recommends one; the in-level
// boosters follow a few rules a player could say aloud:
// - the hammer on the last piece a goal needs (a goal with one left that one hit completes);
// - the rainbow booster on the colour whose pieces count most toward the open goals;
// - the row or column booster on the line holding the most goal cells;
// - the oven on the two pieces whose exchange lines up the most goal cells;
// these four only when they reach enough of what is left to be worth one. A booster is used only when its button is shown and the player holds one.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/sim/sim_session.h"
#include "core/vocabulary.h"

class Board;

namespace sim {

// The boosters a level recommends: the ones first offered on it (the level whose bar shows a
// button for the first time, the level from which a start booster can be chosen).
std::vector<BOOSTER_TYPE> RecommendedBoosters(int level);

// A use of an in-level booster: which one, and the cell of the piece to tap.
struct BoosterUse {
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  int row = 0, column = 0;
  int value = 0;  // goal units it reaches
  int row2 = 0, column2 = 0;  // the oven's second piece
};

// The in-level booster the rules pick on this board now, if any. `held` says which ones the bar
// offers and the player holds.
std::optional<BoosterUse> ChooseBooster(const Board& board, const std::set<BOOSTER_TYPE>& held);

// How many of each booster a fresh player of a boosted run holds (as if bought), and the level
// reached: the level played.
struct BoosterStart {
  int stock = 1;
};

// The boosters of one run, and the ones it used in order.
class BoosterHand {
 public:
  // Starts the run: a map level on a fresh player is given `start.stock` of every booster and
  // the level opened, then entered as a player does: its button on the map, the recommended start
  // boosters ticked in the level popup (those held), Play. A level the map does not show (a level
  // file, 400, one the saved player has not reached) is entered directly, with the in-level
  // boosters only.
  std::unique_ptr<Session> Start(const SessionOptions& options, bool fresh, const BoosterStart& start);
  // Uses an in-level booster when a rule says so (the button's tap, then the tap on the piece)
  // and returns true; a booster whose tap the bar or the board did not take is not tried again.
  bool UseOne(Session& session);
  const std::vector<BOOSTER_TYPE>& used() const { return used_; }

 private:
  std::set<BOOSTER_TYPE> refused_;
  std::vector<BOOSTER_TYPE> used_;
};

// A booster's name in the simulator's output ("single", "row", ..., "start_five_moves").
std::string BoosterName(BOOSTER_TYPE type);

}  // namespace sim
