/*
 * Picks the next swap for a level and plays whole levels with it. ChooseMove copies the resting
 * board into a Grid, tries swaps of neighbouring pieces on copies of it, and adds up what the
 * resulting lines are worth against the Goals still open; the highest total wins. Autoplay repeats
 * this: settle, choose, swipe, settle, until the level ends or nothing moves forward. The board
 * must be at rest before a choice, because pieces being destroyed or dropped are read as empty
 * cells.
 */
#include "app/sim/sim_bot.h"

#include <algorithm>
#include <vector>

#include "app/sim/sim_session.h"
#include "board/board.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/node.h"
#include "core/item_rules.h"
#include "level/level_loader.h"

namespace sim {

namespace {

bool Special(const Item* it) { return it->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(it->type); }

bool Combines(const Item* a, const Item* b) { return item_rules::IsSpecialCombination(a->type, b->type); }

// What is still missing of each goal kind (colour by colour for cookies and collectibles).
struct Goals {
  // Indexed directly by colour, from 1; entry 0 stays zero, so a piece of colour 0 never counts
  // toward a goal.
  int cookie[7] = {};
  int collectible[21] = {};
  int marshmallow = 0, ice = 0, cage = 0, gingerbread = 0, chocolate = 0, rockCandy = 0;
  int colRow = 0, bomb = 0, x = 0, rainbow = 0;

  // Two slots asking for the same thing add up: cookie colour 3 with 5 left and again with 4 left
  // gives cookie[3] = 9.
  Goals(const LevelLoader& l, const Board& b) {
    const std::pair<TARGET_TYPE, std::pair<int, int>> slots[] = {
        {l.target1Type, {l.target1Color, b.target1Left}}, {l.target2Type, {l.target2Color, b.target2Left}},
        {l.target3Type, {l.target3Color, b.target3Left}}, {l.target4Type, {l.target4Color, b.target4Left}}};
    for (const auto& [type, slot] : slots) {
      const auto [color, left] = slot;
      // A goal already met leaves its counter at zero, which drops its bonus from the scoring for
      // the rest of the level.
      if (left <= 0) continue;
      switch (type) {
        case TARGET_TYPE::COOKIE: if (color >= 1 && color <= 6) cookie[color] += left; break;
        case TARGET_TYPE::COLLECTIBLE: if (color >= 1 && color <= 20) collectible[color] += left; break;
        case TARGET_TYPE::MARSHMALLOW: marshmallow += left; break;
        case TARGET_TYPE::ICE: ice += left; break;
        case TARGET_TYPE::CAGE: cage += left; break;
        case TARGET_TYPE::GINGERBREAD: gingerbread += left; break;
        case TARGET_TYPE::CHOCOLATE: chocolate += left; break;
        case TARGET_TYPE::ROCK_CANDY: rockCandy += left; break;
        case TARGET_TYPE::COLUMN_ROW_BREAKER: colRow += left; break;
        case TARGET_TYPE::BOMB_BREAKER: bomb += left; break;
        case TARGET_TYPE::X_BREAKER: x += left; break;
        case TARGET_TYPE::RAINBOW: rainbow += left; break;
        default: break;
      }
    }
  }
};

// The board as the bot sees it: a colour per cell as the match rules see them (0: nothing that
// matches) and the piece, ice and cage of each cell.
struct Grid {
  int rows = 0, columns = 0;
  // All four vectors are row by row, cell (i, j) at i * columns + j, and must stay the same size.
  std::vector<int> color;
  std::vector<const Item*> item;
  std::vector<int> ice;
  std::vector<bool> cage;
  bool In(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < columns; }
  // Outside the board the answer is 0, the same as for a cell that matches nothing, so callers can
  // step past an edge without a check.
  int At(int i, int j) const { return In(i, j) ? color[i * columns + j] : 0; }
  const Item* ItemAt(int i, int j) const { return In(i, j) ? item[i * columns + j] : nullptr; }
  // Cells of the same colour before and after (i, j) along (di, dj).
  std::pair<int, int> Extent(int i, int j, int di, int dj) const {
    const int c = At(i, j);
    // Needed before the loops: colour 0 would equal the 0 read outside the board and the walk
    // would never stop.
    if (!c) return {0, 0};
    int back = 0, ahead = 0;
    while (At(i - di * (back + 1), j - dj * (back + 1)) == c) ++back;
    while (At(i + di * (ahead + 1), j + dj * (ahead + 1)) == c) ++ahead;
    return {back, ahead};
  }
};

enum class Shape { None, Three, Four, LShape, TShape, Five };

// The line a swapped-in piece makes at (i, j), and the cells it clears.
Shape LineAt(const Grid& g, int i, int j, std::vector<int>& cleared) {
  // The grid must already hold the swapped pieces. Both counts leave out the cell itself, hence
  // the + 1 below: left 2 and right 0 make h = 3.
  const auto [left, right] = g.Extent(i, j, 0, 1);
  const auto [up, down] = g.Extent(i, j, 1, 0);
  const int h = left + right + 1, v = up + down + 1;
  if (h < 3 && v < 3) return Shape::None;
  // Adds to whatever cleared already holds. When both directions make a line, the cell (i, j) goes
  // in twice; ClearValue removes the repeats.
  if (h >= 3)
    for (int k = -left; k <= right; ++k) cleared.push_back(i * g.columns + j + k);
  if (v >= 3)
    for (int k = -up; k <= down; ++k) cleared.push_back((i + k) * g.columns + j);
  // Tested before the crossing shapes, so a row of five that also crosses a column of three counts
  // as Five.
  if (h >= 5 || v >= 5) return Shape::Five;
  if (h >= 3 && v >= 3) {
    // A corner has the cell at an end of both lines. With left 2, right 0, up 0, down 2 it is an
    // L; with left 1, right 1, down 2 the row runs through the cell and it is a T.
    const bool hEnd = left == 0 || right == 0, vEnd = up == 0 || down == 0;
    return hEnd && vEnd ? Shape::LShape : Shape::TShape;
  }
  if (h == 4 || v == 4) return Shape::Four;
  return Shape::Three;
}

// An open goal can change the ranking: a Four is worth 60 while column or row breakers are wanted,
// more than a Five at 55 with no rainbow goal.
int ShapeValue(Shape s, const Goals& goals) {
  switch (s) {
    case Shape::None: return 0;
    case Shape::Three: return 10;
    case Shape::Four: return 30 + (goals.colRow ? 30 : 0);
    case Shape::LShape: return 40 + (goals.bomb ? 35 : 0);
    case Shape::TShape: return 40 + (goals.x ? 35 : 0);
    case Shape::Five: return 55 + (goals.rainbow ? 45 : 0);
  }
  return 0;
}

// What clearing these cells does for the goals: pieces counted, ice and cages broken, blockers
// next to them hit, gingerbread caught, collectibles brought down.
int ClearValue(const Grid& g, const std::vector<int>& cells, const Goals& goals) {
  std::vector<int> uniq = cells;
  std::sort(uniq.begin(), uniq.end());
  // unique only drops neighbouring repeats, so the sort has to come first.
  uniq.erase(std::unique(uniq.begin(), uniq.end()), uniq.end());
  // Blockers already counted, by cell index. One marshmallow touching two cleared cells is hit
  // once and must not earn its points twice.
  std::vector<int> hitNeighbours;
  int value = 0;
  for (int index : uniq) {
    const int i = index / g.columns, j = index % g.columns;
    const Item* it = g.item[index];
    if (!it) continue;
    if (it->IsCookie() && goals.cookie[it->color]) value += 4;
    if (it->IsGingerbread()) value += goals.gingerbread ? 30 : 2;
    // Ice and cage belong to the cell, not to the piece, so they are looked up by index even after
    // the swap.
    if (g.ice[index] && (it->IsCookie() || Item::IsBreaker(it->type))) value += goals.ice ? 7 : 1;
    if (g.cage[index]) value += goals.cage ? 9 : 2;
    if (Item::IsColumnBreaker(it->type) || Item::IsRowBreaker(it->type)) value += goals.colRow ? 25 : 5;
    if (Item::IsBombBreaker(it->type)) value += goals.bomb ? 25 : 5;
    if (Item::IsXBreaker(it->type)) value += goals.x ? 25 : 5;
    // Collectibles above the cleared cell come down.
    for (int up = i - 1; up >= 0; --up)
      if (const Item* above = g.ItemAt(up, j); above && above->IsCollectible() && goals.collectible[above->color]) {
        // Counted per cleared cell, up to the nearest wanted collectible. A column of three below
        // one earns 27, a row of three with one above a single cell earns 9, matching how far the
        // piece falls.
        value += 9;
        break;
      }
    for (const auto& [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int ni = i + di, nj = j + dj;
      const Item* n = g.ItemAt(ni, nj);
      if (!n) continue;
      const int key = ni * g.columns + nj;
      // Only cells that earned something are listed, so rock candy passed over for a different
      // colour can still count beside another cleared cell.
      if (std::find(hitNeighbours.begin(), hitNeighbours.end(), key) != hitNeighbours.end()) continue;
      int worth = 0;
      if (n->IsMarshmallow()) worth = goals.marshmallow ? 9 : 3;
      else if (n->IsChocolate()) worth = goals.chocolate ? 9 : 3;
      else if (n->IsRockCandy() && n->color == it->color) worth = goals.rockCandy ? 10 : 3;
      if (worth) {
        hitNeighbours.push_back(key);
        value += worth;
      }
    }
  }
  return value;
}

}  // namespace

// LevelLoader::instance must be loaded with the level that this board belongs to, since the size
// and the goal kinds come from there and the counts left from the board.
std::optional<BotMove> ChooseMove(const Board& board, engine::Random& random) {
  const LevelLoader& l = *LevelLoader::instance;
  const Goals goals(l, board);
  const size_t cells = static_cast<size_t>(l.row * l.column);
  Grid grid{l.row, l.column, std::vector<int>(cells, 0), std::vector<const Item*>(cells, nullptr),
            std::vector<int>(cells, 0), std::vector<bool>(cells, false)};
  auto itemAt = [&](int i, int j) -> Item* {
    Node* n = board.GetNode(i, j);
    Item* it = n ? n->item.get() : nullptr;
    return it && !it->destroying && !it->dropping ? it : nullptr;
  };
  for (int i = 0; i < l.row; ++i)
    for (int j = 0; j < l.column; ++j) {
      const size_t k = static_cast<size_t>(i * l.column + j);
      const Node* n = board.GetNode(i, j);
      if (n && n->ice) grid.ice[k] = static_cast<int>(n->ice->type);
      if (n && n->cage) grid.cage[k] = true;
      if (Item* it = itemAt(i, j)) {
        grid.item[k] = it;
        // A piece that cannot match keeps colour 0 but stays in item, so it can still be swapped
        // and scored.
        if (it->Matchable()) grid.color[k] = it->color;
      }
    }

  std::vector<BotMove> best;
  int bestValue = 0;
  for (int i = 0; i < l.row; ++i)
    for (int j = 0; j < l.column; ++j)
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        Item* a = itemAt(i, j);
        // In the last row or column this asks for a position past the edge, so GetNode has to
        // accept one.
        Item* b = itemAt(i + di, j + dj);
        if (!a || !b || !a->Movable() || !b->Movable()) continue;
        int value = 0;
        if (Combines(a, b)) {
          const bool rainbow = a->type == ITEM_TYPE::COOKIE_RAINBOW || b->type == ITEM_TYPE::COOKIE_RAINBOW;
          // A combination needs no line, so it skips the shape scoring. It runs from 150 to 220,
          // the top being a rainbow while rainbows are still a goal.
          value = 150 + (rainbow ? 30 : 0) + (goals.rainbow && rainbow ? 40 : 0);
        } else {
          // A fresh copy for each candidate keeps one trial swap from leaking into the next.
          Grid g = grid;
          const int ka = i * l.column + j, kb = (i + di) * l.column + j + dj;
          std::swap(g.color[ka], g.color[kb]);
          std::swap(g.item[ka], g.item[kb]);
          std::vector<int> cleared;
          // Piece a now sits at the far cell and b at (i, j). Either may complete a line, and both
          // lists of cells end up in cleared.
          const Shape sa = LineAt(g, i + di, j + dj, cleared), sb = LineAt(g, i, j, cleared);
          // Without a line the swap is dropped here, even if it would bring a collectible down.
          if (sa == Shape::None && sb == Shape::None) continue;
          value = ShapeValue(sa, goals) + ShapeValue(sb, goals) + ClearValue(g, cleared, goals);
          if (Special(a) || Special(b)) value += 5;  // sets a special piece off
          // A collectible moved one cell down.
          if (di == 1 && a->IsCollectible() && goals.collectible[a->color]) value += 20;
          if (di == 1 && b->IsCollectible() && goals.collectible[b->color]) value -= 20;
          // Lines low on the board shake more pieces loose.
          value += (std::max(i, i + di) * 2) / std::max(1, l.row / 4);
        }
        // A better value throws away the earlier ties; an equal one joins them below.
        if (value > bestValue) {
          bestValue = value;
          best.clear();
        }
        if (value == bestValue) best.push_back({i, j, di, dj, value});
      }
  if (best.empty()) return std::nullopt;
  return best[static_cast<size_t>(random.Range(0, static_cast<int>(best.size())))];
}

// Game time the bot may play without its swaps changing anything before the run counts as stuck.
constexpr double kNoProgressLimit = 120;

std::string Autoplay(Session& session, uint64_t seed) {
  // Tie breaks draw from this generator alone and use up none of the session's numbers. The
  // product wraps as unsigned arithmetic does, and seed 0 gives 7.
  engine::Random botRandom(seed * 0x9E3779B97F4A7C15ULL + 7);
  try {
    session.Settle();
    double idleWithoutMove = 0;
    auto progress = std::make_pair(session.movesUsed(), session.board().score);
    double progressAt = session.gameSeconds();
    while (!session.LevelEnded()) {
      const auto now = std::make_pair(session.movesUsed(), session.board().score);
      // Both assignments belong to the if: any change in moves or score restarts the clock.
      if (now != progress) progress = now, progressAt = session.gameSeconds();
      if (session.gameSeconds() - progressAt > kNoProgressLimit) return "stuck";
      auto move = ChooseMove(session.board(), botRandom);
      if (!move) {
        // A dead board: the game announces it and re-colours; give it time.
        session.Wait(0.5);
        // Adds up the waits only, while the check above counts all game time since the last
        // progress. Here 240 waits reach exactly 120 and the next one exceeds it.
        idleWithoutMove += 0.5;
        if (idleWithoutMove > kNoProgressLimit) return "stuck";
        session.Settle();
        continue;
      }
      idleWithoutMove = 0;
      session.Swipe(move->row, move->column, move->dRow, move->dColumn);
      session.Settle();
    }
  } catch (const SessionError&) {
    return "stuck";
  }
  return session.Won() ? "win" : "lose";
}

}  // namespace sim
