#pragma once
// When a board waits for the player and nothing on it moves: the moment a script's `settle`
// returns and the moment a bot may swipe.
namespace engine {
class World;
}
class Board;

namespace sim {

// Waiting for a swap, input open, no piece destroying, falling, flying or tweening, and no routine
// of the board running other than the hint routines.
bool BoardIsIdle(const engine::World& world, const Board& board);

}  // namespace sim
