#include "app/sim/sim_bot.h"

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/item_rules.h"
#include "level/level_loader.h"

namespace sim {

namespace {

bool Special(const Item* it) { return it->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(it->type); }

bool Combines(const Item* a, const Item* b) {
  auto rainbowWith = [](const Item* r, const Item* o) {
    return r->type == ITEM_TYPE::COOKIE_RAINBOW &&
           (o->IsCookie() || Item::IsBreaker(o->type) || o->type == ITEM_TYPE::COOKIE_RAINBOW);
  };
  return rainbowWith(a, b) || rainbowWith(b, a) || (Item::IsBreaker(a->type) && Item::IsBreaker(b->type));
}

// Colours of the board as the match rules see them (0: nothing that matches).
struct Grid {
  int rows = 0, columns = 0;
  std::vector<int> color;
  int At(int i, int j) const { return i < 0 || j < 0 || i >= rows || j >= columns ? 0 : color[i * columns + j]; }
  int Run(int i, int j, int di, int dj) const {
    const int c = At(i, j);
    if (!c) return 0;
    int n = 1;
    for (int k = 1; At(i + di * k, j + dj * k) == c; ++k) ++n;
    for (int k = 1; At(i - di * k, j - dj * k) == c; ++k) ++n;
    return n;
  }
};

// What the colour runs through a cell are worth after the swap.
int RunValue(const Grid& g, int i, int j) {
  const int h = g.Run(i, j, 0, 1), v = g.Run(i, j, 1, 0);
  int value = 0;
  if (h >= 3 || v >= 3) value += 10;
  if (h >= 5 || v >= 5) value += 45;       // a rainbow
  else if (h >= 3 && v >= 3) value += 30;  // an L, T or cross
  else if (h == 4 || v == 4) value += 20;  // a row or column breaker
  return value;
}

int GoalValue(const LevelLoader& l, const Board& b, int color) {
  const std::pair<TARGET_TYPE, std::pair<int, int>> slots[] = {
      {l.target1Type, {l.target1Color, b.target1Left}}, {l.target2Type, {l.target2Color, b.target2Left}},
      {l.target3Type, {l.target3Color, b.target3Left}}, {l.target4Type, {l.target4Color, b.target4Left}}};
  int value = 0;
  for (const auto& [type, slot] : slots)
    if (type == TARGET_TYPE::COOKIE && slot.first == color && slot.second > 0) value += 8;
  return value;
}

}  // namespace

std::optional<BotMove> ChooseMove(const Board& board, engine::Random& random) {
  const LevelLoader& l = *LevelLoader::instance;
  Grid grid{l.row, l.column, std::vector<int>(static_cast<size_t>(l.row * l.column), 0)};
  auto itemAt = [&](int i, int j) -> Item* {
    Node* n = board.GetNode(i, j);
    Item* it = n ? n->item.get() : nullptr;
    return it && !it->destroying && !it->dropping ? it : nullptr;
  };
  for (int i = 0; i < l.row; ++i)
    for (int j = 0; j < l.column; ++j)
      if (Item* it = itemAt(i, j); it && it->Matchable()) grid.color[i * l.column + j] = it->color;

  std::vector<BotMove> best;
  int bestValue = 0;
  for (int i = 0; i < l.row; ++i)
    for (int j = 0; j < l.column; ++j)
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        Item* a = itemAt(i, j);
        Item* b = itemAt(i + di, j + dj);
        if (!a || !b || !a->Movable() || !b->Movable()) continue;
        int value = 0;
        if (Combines(a, b)) {
          value = 100 + (a->type == ITEM_TYPE::COOKIE_RAINBOW || b->type == ITEM_TYPE::COOKIE_RAINBOW ? 20 : 0);
        } else {
          Grid g = grid;
          std::swap(g.color[i * l.column + j], g.color[(i + di) * l.column + j + dj]);
          const int va = RunValue(g, i + di, j + dj), vb = RunValue(g, i, j);
          if (va + vb == 0) continue;
          value = va + vb;
          if (va) value += GoalValue(l, board, g.At(i + di, j + dj));
          if (vb) value += GoalValue(l, board, g.At(i, j));
          if (Special(a) || Special(b)) value += 5;  // sets a special piece off
        }
        if (value > bestValue) {
          bestValue = value;
          best.clear();
        }
        if (value == bestValue) best.push_back({i, j, di, dj, value});
      }
  if (best.empty()) return std::nullopt;
  return best[static_cast<size_t>(random.Range(0, static_cast<int>(best.size())))];
}

}  // namespace sim
