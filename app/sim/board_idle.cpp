/*
 * Answers, from the board as it stands, whether it waits for a swipe and which swipe would stay.
 * BoardIsIdle combines the board's own counters with the world's tweens and routines. AcceptedSwap
 * copies each cell's MatchColour into a grid and tries exchanges there, so the board is never
 * changed; it does not test for idleness itself.
 */
#include "app/sim/board_idle.h"

#include <vector>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "core/item_rules.h"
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
    // The hint routines may run while the board waits for input, so counting them would keep it
    // from being idle.
    if (t.owner == &b && t.name != "CheckHint" && t.name != "ShowHint") busy = true;
  });
  return !busy;
}

namespace {

// The colours the match rules see, cell by cell (0: no cell, no piece, or a piece that never
// lines up), with a swap tried in place.
struct ColourGrid {
  int rows = 0, columns = 0;
  std::vector<int> colour;
  // Outside the grid reads as 0, which ends a run at the border without a separate test.
  int At(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < columns ? colour[i * columns + j] : 0; }
  int& Ref(int i, int j) { return colour[i * columns + j]; }
  int Run(int i, int j, int di, int dj) const {
    const int c = At(i, j);
    // Needed for the loops to end: from a colour of 0 they would go on matching the zeros beyond
    // the border forever.
    if (!c) return 0;
    int n = 1;
    for (int k = 1; At(i + k * di, j + k * dj) == c; ++k) ++n;
    for (int k = 1; At(i - k * di, j - k * dj) == c; ++k) ++n;
    return n;
  }
  // Run counts the cell itself, so 3 means two equal neighbours in that direction, on one side or
  // split.
  bool LineThrough(int i, int j) const { return Run(i, j, 0, 1) >= 3 || Run(i, j, 1, 0) >= 3; }
};

}  // namespace

int MatchColour(const Board& b, int i, int j) {
  const Node* n = b.GetNode(i, j);
  const Item* p = n ? n->item.get() : nullptr;
  return p && p->Matchable() && !p->destroying ? p->color : 0;
}

std::optional<SwapAt> AcceptedSwap(const Board& b) {
  const LevelLoader* level = LevelLoader::instance;
  if (!level) return std::nullopt;
  ColourGrid g{level->row, level->column, std::vector<int>(static_cast<size_t>(level->row * level->column), 0)};
  auto piece = [&](int i, int j) -> const Item* {
    const Node* n = b.GetNode(i, j);
    return n ? n->item.get() : nullptr;
  };
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) g.Ref(i, j) = MatchColour(b, i, j);

  const bool everySwapStays = Configure::instance && !Configure::instance->checkSwap;
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      const Item* p = piece(i, j);
      if (!p || !p->Movable()) continue;
      // Right and down are enough: a swap to the left or up is the same pair seen from its other
      // cell.
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const Item* q = piece(i + di, j + dj);
        if (!q || !q->Movable()) continue;
        if (everySwapStays || item_rules::IsSpecialCombination(p->type, q->type)) return SwapAt{i, j, di, dj};
        std::swap(g.Ref(i, j), g.Ref(i + di, j + dj));
        const bool line = g.LineThrough(i, j) || g.LineThrough(i + di, j + dj);
        // The exchange is undone before the result is used, so the next trial starts from the real
        // layout.
        std::swap(g.Ref(i, j), g.Ref(i + di, j + dj));
        if (line) return SwapAt{i, j, di, dj};
      }
    }
  return std::nullopt;
}

}  // namespace sim
