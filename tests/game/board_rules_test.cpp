// The rules over a copy of the grid that the board and the tools share: shapes, kept swaps and the
// room a layout leaves for each special piece.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "board/board_rules.h"

using board_rules::Grid;
using board_rules::Shape;

namespace {

// One char a cell: '#' no cell, '.' an empty cell, b g o p r y a cookie of that colour (upper case:
// caged, so it cannot move), '*' a rainbow, 'c' a chocolate, 's' a red row breaker.
Grid Make(const std::vector<std::string>& rows) {
  Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  const std::string colours = "bgopry";
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.columns; ++j) {
      const char ch = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
      board_rules::Cell& cell = g.Ref(i, j);
      cell.holds = ch != '#';
      board_rules::Piece& p = cell.piece;
      const size_t colour = colours.find(static_cast<char>(std::tolower(ch)));
      if (colour != std::string::npos) {
        p = {true, item_rules::Type(4 * static_cast<int>(colour) + 3), static_cast<int>(colour) + 1, !std::isupper(ch)};
        cell.cage = std::isupper(ch);
      } else if (ch == '*') {
        p = {true, ITEM_TYPE::COOKIE_RAINBOW, 0, true};
      } else if (ch == 'c') {
        p = {true, ITEM_TYPE::CHOCOLATE_1_LAYER, 0, false};
      } else if (ch == 's') {
        p = {true, ITEM_TYPE::COOKIE_5_ROW_BREAKER, 5, true};
      }
    }
  return g;
}

TEST(BoardRules, TheShapeALineMakesAndTheCellsItClears) {
  struct Case {
    std::vector<std::string> rows;
    int i, j;
    Shape shape;
    size_t cleared;  // cells listed, the crossing twice
  } cases[] = {
      {{"rrrg"}, 0, 0, Shape::Three, 3},
      {{"grrrrg"}, 0, 2, Shape::Four, 4},
      {{"rrrrr"}, 0, 4, Shape::Five, 5},
      {{"r", "r", "r", "r", "r", "r"}, 2, 0, Shape::Five, 6},
      {{"rrr", "rgg", "rgb"}, 0, 0, Shape::LShape, 6},      // the runs meet at their ends
      {{"grrrr", "grggg", "brggg"}, 0, 1, Shape::LShape, 7},  // a longer arm is still an L
      {{"rrr", "grg", "grb"}, 0, 1, Shape::TShape, 6},      // the stem hangs from the middle
      {{"grg", "rrr", "grg"}, 1, 1, Shape::TShape, 6},      // a cross
      {{"rrg", "rgg", "bgb"}, 0, 0, Shape::None, 0},        // two and two make nothing
      {{"r.r"}, 0, 0, Shape::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    std::vector<int> cleared;
    EXPECT_EQ(board_rules::ShapeAt(Make(c.rows), c.i, c.j, cleared), c.shape);
    EXPECT_EQ(cleared.size(), c.cleared);
  }
  // A piece being destroyed breaks the line.
  Grid g = Make({"rrrr"});
  g.Ref(0, 2).piece.destroying = true;
  std::vector<int> cleared;
  EXPECT_EQ(board_rules::ShapeAt(g, 0, 0, cleared), Shape::None);
}

TEST(BoardRules, WhetherAPieceOfAColourWouldLineUpInACell) {
  // A red piece put into the empty cell (i, j).
  struct Case {
    std::vector<std::string> rows;
    int i, j;
    bool red;
  } cases[] = {
      {{"b.b", "r.r", "b.b"}, 1, 1, true},  // one each side
      {{"rr.", "bgb", "gbg"}, 0, 2, true},  // two behind
      {{".rr", "bgb", "gbg"}, 0, 0, true},  // two ahead
      {{".bg", "rgb", "rbg"}, 0, 0, true},  // two below
      {{"r.b", "b.r", "g.g"}, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + "/" + c.rows[1]);
    EXPECT_EQ(board_rules::WouldLineUp(Make(c.rows), c.i, c.j, 5), c.red);
  }
  // A red being destroyed does not count.
  Grid g = Make({"rr."});
  g.Ref(0, 1).piece.destroying = true;
  EXPECT_FALSE(board_rules::WouldLineUp(g, 0, 2, 5));
}

TEST(BoardRules, RunsListTheCellThenBackThenAheadAndACrossingCellOnlyItsRow) {
  const Grid g = Make({"grgg", "rrrb", "grgb"});
  // The crossing cell (1, 1): its row, from itself, left, then right.
  EXPECT_EQ(*board_rules::RunThrough(g, 1, 1, FIND_DIRECTION::NONE, 3), (std::vector<int>{5, 4, 6}));
  // The column's own cells report the column: (0, 1), then down.
  EXPECT_EQ(*board_rules::RunThrough(g, 0, 1, FIND_DIRECTION::NONE, 3), (std::vector<int>{1, 5, 9}));
  EXPECT_TRUE(board_rules::RunThrough(g, 0, 0, FIND_DIRECTION::NONE, 3)->empty());
  EXPECT_FALSE(board_rules::RunThrough(Make({"c"}), 0, 0, FIND_DIRECTION::NONE, 3));  // never lines up
  EXPECT_EQ(board_rules::AllRuns(g, FIND_DIRECTION::NONE, 3).size(), 5u);  // once for each cell
}

TEST(BoardRules, TheFirstKeptSwapIsALineOrASpecialPairOfMovablePieces) {
  struct Case {
    std::vector<std::string> rows;
    bool kept;
    board_rules::Swap swap;
  } cases[] = {
      {{"rrgr"}, true, {0, 2, 0, 1}},           // the green moves right, the red in makes three
      {{"rrGr"}, false, {}},                    // the same with the green caged
      {{"bry", "rbr"}, true, {0, 1, 1, 0}},      // a swap down makes the lower row red
      {{"*b", "gp"}, true, {0, 0, 0, 1}},       // a rainbow with a cookie
      {{"*c", "gc"}, true, {0, 0, 1, 0}},       // beside chocolate only the cookie below takes it
      {{"sg", "ps"}, false, {}},                // two breakers, but not side by side
      {{"bgo", "pry"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    const auto found = board_rules::FirstKeptSwap(Make(c.rows), false);
    ASSERT_EQ(found.has_value(), c.kept);
    if (!found) continue;
    EXPECT_EQ(found->row, c.swap.row);
    EXPECT_EQ(found->column, c.swap.column);
    EXPECT_EQ(found->dRow, c.swap.dRow);
    EXPECT_EQ(found->dColumn, c.swap.dColumn);
  }
  // With every swap kept, any two movable neighbours.
  EXPECT_TRUE(board_rules::FirstKeptSwap(Make({"bgo", "pry"}), true));
  EXPECT_FALSE(board_rules::FirstKeptSwap(Make({"bGo", "PrY"}), true));
}

TEST(BoardRules, TheRoomALayoutLeavesForEachShape) {
  struct Case {
    std::vector<std::string> layout;  // '.' holds a piece, '#' does not
    bool four, five, l, t;
  } cases[] = {
      {{"...", "...", "..."}, false, false, true, true},
      {{"....", "####"}, true, false, false, false},
      {{"....."}, true, true, false, false},
      {{".##", ".##", "..."}, false, false, true, false},  // an L and nothing else
      {{"#.#", "...", "#.#"}, false, false, false, true},  // a cross
      {{"...", "#.#", "#.#"}, false, false, false, true},  // a T
      {{"..#", ".#.", "#.."}, false, false, false, false},
      {{".:."}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout[0] + " / " + c.layout.back());
    Grid g = Make(c.layout);
    for (int i = 0; i < g.rows; ++i)
      for (int j = 0; j < g.columns; ++j) g.Ref(i, j).holds = c.layout[static_cast<size_t>(i)][static_cast<size_t>(j)] == '.';
    EXPECT_EQ(board_rules::HasRoomFor(g, Shape::Four), c.four);
    EXPECT_EQ(board_rules::HasRoomFor(g, Shape::Five), c.five);
    EXPECT_EQ(board_rules::HasRoomFor(g, Shape::LShape), c.l);
    EXPECT_EQ(board_rules::HasRoomFor(g, Shape::TShape), c.t);
  }
}

}  // namespace
