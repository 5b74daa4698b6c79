#pragma once
// The autoplay bot: lists every legal swap (two neighbouring movable pieces) and prefers the ones
// that combine special pieces, form special pieces (the kinds a goal asks for above all), and work
// toward the open goals of every kind.
#include <optional>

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

}  // namespace sim
