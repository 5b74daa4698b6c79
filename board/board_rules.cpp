/*
 * Answers questions about lines, moves and layouts on a Grid, without touching the live board or
 * keeping anything between calls. Line tests compare the line colour of neighbouring cells, where
 * 0 means nothing that lines up. ExtentOf counts equal neighbours on each side, and the shape and
 * swap tests read those counts; RunThrough walks the cells itself because the order of its list
 * matters. The move searches go by the movable flag stored with each piece. LayoutGrid alone reads
 * a level, and its grid can then be given to the other functions.
 */
#include "board/board_rules.h"

#include <algorithm>

#include "level/level_loader.h"

namespace board_rules {

Grid LayoutGrid(const LevelLoader& l) {
  Grid g(l.row, l.column);
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      // The layers may be shorter than the grid; a cell past the end of one reads as having
      // nothing of that kind.
      const size_t k = static_cast<size_t>(g.Index(i, j));
      Cell& cell = g.Ref(i, j);
      const TILE_TYPE tile = k < l.tileLayerData.size() ? l.tileLayerData[k] : TILE_TYPE::NONE;
      cell.holds = tile == TILE_TYPE::LIGHT_TILE || tile == TILE_TYPE::DARD_TILE;
      cell.ice = k < l.iceLayerData.size() ? static_cast<int>(l.iceLayerData[k]) : 0;
      cell.cage = k < l.cageLayerData.size() && l.cageLayerData[k] != CAGE_TYPE::NONE;
      // A piece the file places where none can stand is dropped when the board is built.
      const ITEM_TYPE type = cell.holds && k < l.itemLayerData.size() ? l.itemLayerData[k] : ITEM_TYPE::NONE;
      cell.piece.present = type != ITEM_TYPE::NONE;
      cell.piece.type = type;
      cell.piece.colour = item_rules::ColorOf(type);
      // Any cage sets the cell's cage flag, but only CAGE_1 pins the piece inside it.
      cell.piece.movable = item_rules::MovableType(type) && !(k < l.cageLayerData.size() && l.cageLayerData[k] == CAGE_TYPE::CAGE_1);
    }
  return g;
}

// ---------------------------------------------------------------------------------------------
// Lines

Extent ExtentAt(const Grid& g, int i, int j) { return ExtentOf(g, i, j, g.Line(i, j)); }

// The piece itself counts as one: two equal neighbours on the left and none on the right make
// Across 3, which is a line.
bool WouldLineUp(const Grid& g, int i, int j, int colour) {
  const Extent e = ExtentOf(g, i, j, colour);
  return colour && (e.Across() >= 3 || e.Down() >= 3);
}

Extent ExtentOf(const Grid& g, int i, int j, int c) {
  Extent e;
  // Needed for more than speed: cells outside the grid also read as 0, so searching for colour 0
  // would run past the edge without end. Any other colour stops there.
  if (!c) return e;
  while (g.Line(i, j - e.left - 1) == c) ++e.left;
  while (g.Line(i, j + e.right + 1) == c) ++e.right;
  while (g.Line(i - e.up - 1, j) == c) ++e.up;
  while (g.Line(i + e.down + 1, j) == c) ++e.down;
  return e;
}

// Left 2, down 2 and nothing on the other sides is an L. Left 1, right 1 and down 2 is a T,
// because the cell lies inside the row.
Shape CrossingShape(const Extent& e) {
  const bool endsAcross = e.left == 0 || e.right == 0, endsDown = e.up == 0 || e.down == 0;
  return endsAcross && endsDown ? Shape::LShape : Shape::TShape;
}

// The order of the tests sets the rank. Five across with three down is Five, and four across with
// three down is an L or T rather than Four.
Shape ShapeOf(const Extent& e) {
  const int h = e.Across(), v = e.Down();
  if (h < 3 && v < 3) return Shape::None;
  if (h >= 5 || v >= 5) return Shape::Five;
  if (h >= 3 && v >= 3) return CrossingShape(e);
  if (h == 4 || v == 4) return Shape::Four;
  return Shape::Three;
}

// Appends to cleared without emptying it. The cell itself is added once for each line, so an L of
// two threes adds 6 indices for 5 cells; a caller that counts must allow for the repeat.
Shape ShapeAt(const Grid& g, int i, int j, std::vector<int>& cleared) {
  const Extent e = ExtentAt(g, i, j);
  const Shape shape = ShapeOf(e);
  if (shape == Shape::None) return shape;
  if (e.Across() >= 3)
    for (int k = -e.left; k <= e.right; ++k) cleared.push_back(g.Index(i, j + k));
  if (e.Down() >= 3)
    for (int k = -e.up; k <= e.down; ++k) cleared.push_back(g.Index(i + k, j));
  return shape;
}

std::optional<std::vector<int>> RunThrough(const Grid& g, int i, int j, FIND_DIRECTION direction, int least) {
  const Piece* own = g.PieceAt(i, j);
  // No value means that the piece's kind never lines up, or that there is no piece. A matchable
  // piece in no long enough run gives an empty list instead.
  if (!own || !item_rules::Matchable(own->type)) return std::nullopt;
  // A piece being destroyed starts no run.
  const int c = own->Line();
  std::vector<int> run;
  // The cell, then back along (di, dj) going outwards, then ahead.
  auto extend = [&](int di, int dj) {
    // Colour 0 would match the cells beyond the edge for ever, so a piece being destroyed must
    // stop here.
    if (!c) return;
    run.push_back(g.Index(i, j));
    for (int k = 1; g.Line(i - k * di, j - k * dj) == c; ++k) run.push_back(g.Index(i - k * di, j - k * dj));
    for (int k = 1; g.Line(i + k * di, j + k * dj) == c; ++k) run.push_back(g.Index(i + k * di, j + k * dj));
  };
  const auto size = [&] { return static_cast<int>(run.size()); };
  if (direction != FIND_DIRECTION::COLUMN) {
    extend(0, 1);
    // Dropping a short row also clears the way for the column search, which starts only from an
    // empty list. A cell in a row of 3 and a column of 5 therefore reports just the row when both
    // directions are asked for.
    if (size() < least) run.clear();
  }
  // A cell already in a row run reports only that.
  if (direction != FIND_DIRECTION::ROW) {
    if (run.empty()) extend(1, 0);
    if (size() < least) run.clear();
  }
  return run;
}

// A lone row of three gives three lists with the same cells in different orders. With both
// directions, an L of two threes gives five: three from the row's cells and two from the column's
// cells outside the row.
std::vector<std::vector<int>> AllRuns(const Grid& g, FIND_DIRECTION direction, int least) {
  std::vector<std::vector<int>> runs;
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      auto run = RunThrough(g, i, j, direction, least);
      if (run && static_cast<int>(run->size()) >= least) runs.push_back(std::move(*run));
    }
  return runs;
}

// ---------------------------------------------------------------------------------------------
// Moves

namespace {

bool MovablePieceAt(const Grid& g, int i, int j) {
  const Piece* p = g.PieceAt(i, j);
  return p && p->movable;
}

// Left, right, top, bottom.
constexpr int kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}  // namespace

std::optional<Swap> FirstKeptSwap(const Grid& grid, bool everySwapStays) {
  // A working copy, so trial swaps never reach the caller's grid.
  Grid g = grid;
  auto lineThrough = [&](int i, int j) {
    const Extent e = ExtentAt(g, i, j);
    return e.Across() >= 3 || e.Down() >= 3;
  };
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      if (!MovablePieceAt(g, i, j)) continue;
      // Looking only right and down tries each neighbouring pair once.
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        if (!MovablePieceAt(g, i + di, j + dj)) continue;
        if (everySwapStays || item_rules::IsSpecialCombination(g.PieceAt(i, j)->type, g.PieceAt(i + di, j + dj)->type))
          return Swap{i, j, di, dj};
        const int a = g.Index(i, j), b = g.Index(i + di, j + dj);
        g.SwapPieces(a, b);
        // Either piece may complete a line in its new cell, so both ends are tested. The swap is
        // then undone before the result is used, so that the next trial starts from the original
        // layout.
        const bool line = lineThrough(i, j) || lineThrough(i + di, j + dj);
        g.SwapPieces(a, b);
        if (line) return Swap{i, j, di, dj};
      }
    }
  return std::nullopt;
}

std::optional<std::vector<int>> HintByRainbow(const Grid& g) {
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      const Piece* p = g.PieceAt(i, j);
      if (!p || !p->movable || p->type != ITEM_TYPE::COOKIE_RAINBOW) continue;
      // Only a neighbour the swap takes the rainbow with is a move: beside marshmallow, gingerbread
      // or collectibles alone every swap of the rainbow goes back.
      for (const auto& [di, dj] : kSides) {
        const Piece* q = g.PieceAt(i + di, j + dj);
        if (q && q->movable && item_rules::IsSpecialCombination(p->type, q->type)) return std::vector<int>{g.Index(i, j)};
      }
    }
  return std::nullopt;
}

std::optional<std::vector<int>> HintByBreaker(const Grid& g) {
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      const Piece* p = g.PieceAt(i, j);
      if (!p || !p->movable || !item_rules::IsBreaker(p->type)) continue;
      for (const auto& [di, dj] : kSides) {
        const Piece* q = g.PieceAt(i + di, j + dj);
        // The neighbour is listed first, then the breaker the scan reached.
        if (q && q->movable && item_rules::IsBreaker(q->type))
          return std::vector<int>{g.Index(i + di, j + dj), g.Index(i, j)};
      }
    }
  return std::nullopt;
}

// Cell (i, j) is the meeting place: its own piece is swapped out, so it must be movable too. With
// the first pattern at (3, 4), the piece at (4, 4) moves up to join those at (3, 3) and (3, 2).
// Only the piece that moves in has to be movable; the other two stay put.
std::optional<std::vector<int>> HintByColour(const Grid& g, const std::vector<int>& colours) {
  // The piece that moves into (i, j), then the two already in line with it.
  static const int kPatterns[12][3][2] = {
      {{1, 0}, {0, -1}, {0, -2}}, {{-1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},  {{-1, 0}, {0, 1}, {0, 2}},
      {{0, 1}, {-1, 0}, {-2, 0}}, {{0, 1}, {1, 0}, {2, 0}},    {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {1, 0}, {2, 0}},
      {{0, -1}, {0, 1}, {0, 2}},  {{0, 1}, {0, -1}, {0, -2}},  {{-1, 0}, {1, 0}, {2, 0}},   {{1, 0}, {-1, 0}, {-2, 0}},
  };
  std::vector<int> hint;
  auto check = [&](int i, int j, int c, bool needMove) {
    const Piece* p = g.PieceAt(i, j);
    if (p && p->OfColour(c) && (!needMove || p->movable)) hint.push_back(g.Index(i, j));
  };
  auto movable = [&](int index) { return g.cells[static_cast<size_t>(index)].piece.movable; };
  for (int c : colours)
    for (int j = 0; j < g.columns; ++j)
      for (int i = 0; i < g.rows; ++i) {
        if (!MovablePieceAt(g, i, j)) continue;
        for (const auto& pattern : kPatterns) {
          hint.clear();
          check(i + pattern[0][0], j + pattern[0][1], c, true);
          check(i + pattern[1][0], j + pattern[1][1], c, false);
          check(i + pattern[2][0], j + pattern[2][1], c, false);
          if (hint.size() == 3) return hint;
        }
        hint.clear();

        // The moved piece ends between two of colour c.
        int h = 0, v = 0;
        int found[4] = {-1, -1, -1, -1};
        for (int s = 0; s < 4; ++s) {
          const int ni = i + kSides[s][0], nj = j + kSides[s][1];
          const Piece* p = g.PieceAt(ni, nj);
          if (!p || !p->OfColour(c)) continue;
          found[s] = g.Index(ni, nj);
          hint.push_back(found[s]);
          (s < 2 ? h : v) += 1;
        }
        if (hint.size() == 3) {
          // Two of the three face each other across the cell and the odd one moves in between. The
          // list runs left, right, top, bottom, so with one across and two down the odd one is
          // first, otherwise last.
          if (movable(h < v ? hint[0] : hint[2])) return hint;
        } else if (hint.size() == 4) {
          auto allBut = [&](int dropped) {
            std::erase(hint, dropped);
            return hint;
          };
          // With all four sides of the colour, one movable piece is enough. It joins the pair on
          // the other axis, and the piece opposite it is left out: if the left one moves, the hint
          // is left, top and bottom.
          if (movable(found[0])) return allBut(found[1]);
          if (movable(found[1])) return allBut(found[0]);
          if (movable(found[2])) return allBut(found[3]);
          if (movable(found[3])) return allBut(found[2]);
        }
        hint.clear();
      }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Layouts

bool HasRoomFor(const Grid& g, Shape shape) {
  // Every cell that holds a piece as one colour: a shape fits where some choice of line lengths
  // around a cell, each within the cells that hold pieces, makes it. Two cells each way are enough
  // for every shape.
  auto reach = [&](int i, int j, int di, int dj) {
    // Counts the cells that hold pieces outwards, not counting the starting cell, and stops at the
    // first that cannot.
    int n = 0;
    while (n < 2) {
      const Cell* c = g.At(i + (n + 1) * di, j + (n + 1) * dj);
      if (!c || !c->holds) break;
      ++n;
    }
    return n;
  };
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      if (!g.At(i, j)->holds) continue;
      const Extent most{reach(i, j, 0, -1), reach(i, j, 0, 1), reach(i, j, -1, 0), reach(i, j, 1, 0)};
      // Shorter arms are tried as well, because ShapeOf names only the highest-ranking shape. With
      // two cells free on every side the full lengths give Five, while left 2 and down 2 alone
      // give the L.
      for (int l = 0; l <= most.left; ++l)
        for (int r = 0; r <= most.right; ++r)
          for (int u = 0; u <= most.up; ++u)
            for (int d = 0; d <= most.down; ++d)
              if (ShapeOf({l, r, u, d}) == shape) return true;
    }
  return false;
}

}  // namespace board_rules
