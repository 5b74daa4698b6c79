#pragma once
// The autoplay bot: lists every legal swap (two neighbouring movable pieces) and prefers the ones
// that combine special pieces, form special pieces (the kinds a goal asks for above all), and work
// toward the open goals of every kind.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/random.h"

class Board;

namespace sim {

struct BotMove {
  int row = 0, column = 0;
  int dRow = 0, dColumn = 0;
  int value = 0;
};

// The best swap, ties broken by the bot's own generator; none when no swap makes anything.
std::optional<BotMove> ChooseMove(const Board& board, engine::Random& random);

class Session;
class BoosterHand;
// Plays the session's level until it ends: "win" or "lose", or "stuck" when the board stops coming
// to rest, the bot finds no swap for two minutes of game time, or its swaps stop doing anything
// for as long (no move spent, no point scored). With `boosters`, before each swipe the bot uses an
// in-level booster where its rules say so (app/sim/booster_choice.h).
std::string Autoplay(Session& session, uint64_t seed, BoosterHand* boosters = nullptr);

}  // namespace sim
