/*
 * Plays a level without a player and reports "win", "lose" or "stuck". Autoplay runs the loop: it
 * lets the board settle, spends a booster if it has one to use, and otherwise asks ChooseMove for
 * a swap and swipes it. ChooseMove tries the swaps on copies of the board's grid, so choosing
 * changes nothing in the game, and rates them with ShapeValue and ClearValue against the goals
 * still open. It reads the level through LevelLoader::instance, which must be set to the level
 * being played.
 */
#include "app/sim/sim_bot.h"

#include <algorithm>
#include <vector>

#include "app/sim/booster_choice.h"
#include "app/sim/sim_session.h"
#include "board/board.h"
#include "board/board_rules.h"
#include "core/item_rules.h"
#include "level/level_loader.h"

namespace sim {

namespace {

// What is still missing of each goal kind (colour by colour for cookies and collectibles).
struct Goals {
  // Indexed by the colour itself, 1 to 6, so entry 0 stays unused and 0.
  int cookie[7] = {};
  int collectible[21] = {};
  int marshmallow = 0, ice = 0, cage = 0, gingerbread = 0, chocolate = 0, rockCandy = 0;
  int colRow = 0, bomb = 0, x = 0, rainbow = 0;

  // Adds slots of one kind together and takes the amounts still left, not those the level began
  // with. Built anew for each choice, so the weights follow the game.
  Goals(const LevelLoader& l, const Board& b) {
    const std::pair<TARGET_TYPE, std::pair<int, int>> slots[] = {
        {l.target1Type, {l.target1Color, b.target1Left}}, {l.target2Type, {l.target2Color, b.target2Left}},
        {l.target3Type, {l.target3Color, b.target3Left}}, {l.target4Type, {l.target4Color, b.target4Left}}};
    for (const auto& [type, slot] : slots) {
      const auto [color, left] = slot;
      // A finished slot adds nothing, which switches off the extra points for its kind.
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

using board_rules::Grid;
using board_rules::Piece;
using board_rules::Shape;

bool Special(const Piece& p) { return p.type == ITEM_TYPE::COOKIE_RAINBOW || item_rules::IsBreaker(p.type); }

// Rates a line by the piece it makes, with a bonus while that piece is a goal: five in a line is
// worth 55, or 100 while rainbows are wanted, so it then beats any other single shape.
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
  using namespace item_rules;
  // The list is filled from both ends of a swap and may name a cell twice; without this step such
  // a cell would be paid for twice.
  std::vector<int> uniq = cells;
  std::sort(uniq.begin(), uniq.end());
  uniq.erase(std::unique(uniq.begin(), uniq.end()), uniq.end());
  // Blockers already paid for, so one that touches two cleared cells counts once.
  std::vector<int> hitNeighbours;
  int value = 0;
  for (int index : uniq) {
    const int i = index / g.columns, j = index % g.columns;
    const board_rules::Cell& cell = g.cells[static_cast<size_t>(index)];
    if (!cell.piece.Present()) continue;
    const Piece& it = cell.piece;
    if (IsCookie(it.type) && goals.cookie[it.colour]) value += 4;
    if (IsGingerbread(it.type)) value += goals.gingerbread ? 30 : 2;
    if (cell.ice && (IsCookie(it.type) || IsBreaker(it.type))) value += goals.ice ? 7 : 1;
    if (cell.cage) value += goals.cage ? 9 : 2;
    if (IsColumnBreaker(it.type) || IsRowBreaker(it.type)) value += goals.colRow ? 25 : 5;
    if (IsBombBreaker(it.type)) value += goals.bomb ? 25 : 5;
    if (IsXBreaker(it.type)) value += goals.x ? 25 : 5;
    // Collectibles above the cleared cell come down.
    for (int up = i - 1; up >= 0; --up)
      if (const Piece* above = g.PieceAt(up, j); above && IsCollectible(above->type) && goals.collectible[above->colour]) {
        // Only the nearest wanted collectible counts for a cleared cell, but each cleared cell
        // below it pays again: clearing three in its column adds 27, as it falls three rows.
        value += 9;
        break;
      }
    for (const auto& [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int ni = i + di, nj = j + dj;
      const Piece* n = g.PieceAt(ni, nj);
      if (!n) continue;
      const int key = ni * g.columns + nj;
      if (std::find(hitNeighbours.begin(), hitNeighbours.end(), key) != hitNeighbours.end()) continue;
      int worth = 0;
      if (IsMarshmallow(n->type)) worth = goals.marshmallow ? 9 : 3;
      else if (IsChocolate(n->type)) worth = goals.chocolate ? 9 : 3;
      else if (IsRockCandy(n->type) && n->colour == it.colour) worth = goals.rockCandy ? 10 : 3;
      // A neighbour worth nothing is not remembered, because a rock candy passed over for its
      // colour may still match the next cleared cell.
      if (worth) {
        hitNeighbours.push_back(key);
        value += worth;
      }
    }
  }
  return value;
}

}  // namespace

std::optional<BotMove> ChooseMove(const Board& board, engine::Random& random) {
  const LevelLoader& l = *LevelLoader::instance;
  const Goals goals(l, board);
  // Pieces being destroyed or on their way down are out of the bot's reach.
  Grid grid = board.Rules();
  // Works on the copy only; an emptied cell offers no swap and joins no line.
  for (board_rules::Cell& cell : grid.cells)
    if (cell.piece.destroying || cell.piece.falling) cell.piece = Piece{};

  std::vector<BotMove> best;
  int bestValue = 0;
  // Looks only right and down from each cell, which meets every pair of neighbours once.
  for (int i = 0; i < l.row; ++i)
    for (int j = 0; j < l.column; ++j)
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const Piece* a = grid.PieceAt(i, j);
        const Piece* b = grid.PieceAt(i + di, j + dj);
        if (!a || !b || !a->movable || !b->movable) continue;
        int value = 0;
        // Such a pair needs no line, so it gets a flat value: 150, 180 with a rainbow, or 220
        // while rainbows are also a goal.
        if (item_rules::IsSpecialCombination(a->type, b->type)) {
          const bool rainbow = a->type == ITEM_TYPE::COOKIE_RAINBOW || b->type == ITEM_TYPE::COOKIE_RAINBOW;
          value = 150 + (rainbow ? 30 : 0) + (goals.rainbow && rainbow ? 40 : 0);
        } else {
          Grid g = grid;
          g.SwapPieces(g.Index(i, j), g.Index(i + di, j + dj));
          std::vector<int> cleared;
          // After the swap the first piece stands on the second cell, so sa belongs to a and sb to
          // b. Both calls share the one cleared list.
          const Shape sa = board_rules::ShapeAt(g, i + di, j + dj, cleared), sb = board_rules::ShapeAt(g, i, j, cleared);
          if (sa == Shape::None && sb == Shape::None) continue;
          value = ShapeValue(sa, goals) + ShapeValue(sb, goals) + ClearValue(g, cleared, goals);
          if (Special(*a) || Special(*b)) value += 5;  // sets a special piece off
          // A collectible moved one cell down.
          if (di == 1 && item_rules::IsCollectible(a->type) && goals.collectible[a->colour]) value += 20;
          // The lower piece moves up in a downward swap, which takes a wanted collectible away
          // from the bottom.
          if (di == 1 && item_rules::IsCollectible(b->type) && goals.collectible[b->colour]) value -= 20;
          // Lines low on the board shake more pieces loose.
          value += (std::max(i, i + di) * 2) / std::max(1, l.row / 4);
        }
        // A better value empties the list, and the next test then adds the move itself: values 40,
        // 55, 55 leave the two moves worth 55 to draw from.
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

std::string Autoplay(Session& session, uint64_t seed, BoosterHand* boosters) {
  // A generator of the bot's own, so its draws among equal moves take nothing from another
  // generator. The product wraps round as unsigned arithmetic, and seed 0 still gives 7.
  engine::Random botRandom(seed * 0x9E3779B97F4A7C15ULL + 7);
  try {
    session.Settle();
    double idleWithoutMove = 0;
    // A change in either the moves used or the score counts as progress and restarts the clock.
    auto progress = std::make_pair(session.movesUsed(), session.board().score);
    double progressAt = session.gameSeconds();
    while (!session.LevelEnded()) {
      const auto now = std::make_pair(session.movesUsed(), session.board().score);
      if (now != progress) progress = now, progressAt = session.gameSeconds();
      if (session.gameSeconds() - progressAt > kNoProgressLimit) return "stuck";
      // Starts the loop again after a booster, since it may have ended the level or changed which
      // swap is best.
      if (boosters && boosters->UseOne(session)) {
        session.Settle();
        continue;
      }
      auto move = ChooseMove(session.board(), botRandom);
      if (!move) {
        // A dead board: the game announces it and re-colours; give it time.
        session.Wait(0.5);
        // Counts the waits in a row without a move; 240 of them reach 120 exactly, and the next
        // goes over the limit.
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
    // An error from the session anywhere in the run ends it as stuck instead of reaching the
    // caller.
    return "stuck";
  }
  return session.Won() ? "win" : "lose";
}

}  // namespace sim
