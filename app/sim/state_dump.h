#pragma once
// What the game shows as one line of JSON: the board (frame, state, moves, score, goals, and the
// grid's tiles, pieces, ice and cages) or the map (opened level, coins, lives, the buttons that
// are not locked). What a script's `dump` prints and what the browser build hands to its page.
#include <string>
#include <vector>

namespace engine {
class World;
}
class Board;

namespace sim {

std::string BoardStateJson(const engine::World& world, const Board& board);
std::string MapStateJson(engine::World& world);
// The names of the popups on screen.
std::vector<std::string> OpenPopups(const engine::World& world);
// True while the player is in a level with no dialog over it: the time to keep the screen lit.
bool LevelBeingPlayed(const engine::World& world);

}  // namespace sim
