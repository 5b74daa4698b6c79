#pragma once
// When a board waits for the player and nothing on it moves: the moment a script's `settle`
// returns and the moment a bot may swipe; and whether the player then has a swipe that counts.
#include <optional>

namespace engine {
class World;
}
class Board;

namespace sim {

// Waiting for a swap, input open, no piece destroying, falling, flying or tweening, and no routine
// of the board running other than the hint routines.
bool BoardIsIdle(const engine::World& world, const Board& board);

// A swipe from (row, column) one cell along (dRow, dColumn).
struct SwapAt {
  int row = 0, column = 0, dRow = 0, dColumn = 0;
};

// The first swipe, in board order, that the swap would keep rather than send back: two movable
// neighbours that make a line of three through either cell once exchanged, or a special pair.
// Worked out from the pieces alone, apart from the hint search, so that it can check that search.
std::optional<SwapAt> AcceptedSwap(const Board& board);

}  // namespace sim
