/*
 * Reads a board without changing it. BoardIsIdle tests the board's state and counters first, then
 * tweens and routines, which can still be running when the counters are zero. AcceptedSwap leaves
 * the search to board_rules and only repacks its result.
 */
#include "app/sim/board_idle.h"

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace sim {

bool BoardIsIdle(const engine::World& world, const Board& b) {
  if (b.state != GAME_STATE::WAITING_USER_SWAP || b.lockSwap) return false;
  if (b.destroyingItems != 0 || b.droppingItems != 0 || b.flyingItems != 0 || b.matching != 0) return false;
  for (const Node* n : b.nodes)
    if (const Item* item = n->item.get(); item && world.tweens().IsMovingOrScaling(item->gameObject)) return false;
  bool busy = false;
  world.routines().ForEachRunning([&](const engine::RoutineTask& t) {
    // Hint routines run while the player thinks, so counting them would keep a waiting board busy.
    if (t.owner == &b && t.name != "CheckHint" && t.name != "ShowHint") busy = true;
  });
  return !busy;
}

std::optional<SwapAt> AcceptedSwap(const Board& b) {
  if (!LevelLoader::instance) return std::nullopt;
  // With checkSwap off, the search is told that swaps stay even without a match.
  const bool everySwapStays = Configure::instance && !Configure::instance->checkSwap;
  const auto swap = board_rules::FirstKeptSwap(b.Rules(), everySwapStays);
  if (!swap) return std::nullopt;
  return SwapAt{swap->row, swap->column, swap->dRow, swap->dColumn};
}

}  // namespace sim
