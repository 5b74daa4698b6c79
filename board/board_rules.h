#pragma once
// The board's rules over a plain copy of the grid: what lines up, the runs through a cell in the
// order the board lists them, the shapes a line makes (three, four, five, L, T), the searches for a
// move, and the room a layout leaves for each shape. The board asks them of a copy of itself; the
// simulator's bot, its idle checks and the level checker ask the same functions, so that a change
// of rule reaches them all.
#include <optional>
#include <vector>

#include "core/item_rules.h"
#include "core/vocabulary.h"

class LevelLoader;

namespace board_rules {

// The piece standing in a cell, if any.
struct Piece {
  bool present = false;
  ITEM_TYPE type = ITEM_TYPE::NONE;
  int colour = 0;
  bool movable = false;
  bool destroying = false;
  bool falling = false;

  bool Present() const { return present; }
  // The colour it lines up with: 0 for no piece, one being destroyed, or one that never lines up.
  int Line() const { return Present() && !destroying && item_rules::Matchable(type) ? colour : 0; }
  // A piece of colour c that can stand in a line (being destroyed or not), as the hint sees it.
  bool OfColour(int c) const { return Present() && colour == c && item_rules::Matchable(type); }
};

struct Cell {
  bool holds = false;  // the tile can hold a piece (light or dark)
  int ice = 0;         // layers of ice
  bool cage = false;   // a cage stands here
  Piece piece;
};

struct Grid {
  int rows = 0, columns = 0;
  std::vector<Cell> cells;  // row by row from the top, as the cell index orders them

  Grid() = default;
  Grid(int rowCount, int columnCount)
      : rows(rowCount), columns(columnCount), cells(static_cast<size_t>(rowCount > 0 && columnCount > 0 ? rowCount * columnCount : 0)) {}

  bool In(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < columns; }
  int Index(int i, int j) const { return i * columns + j; }
  // Nothing outside the grid.
  const Cell* At(int i, int j) const { return In(i, j) ? &cells[static_cast<size_t>(Index(i, j))] : nullptr; }
  Cell& Ref(int i, int j) { return cells[static_cast<size_t>(Index(i, j))]; }
  const Piece* PieceAt(int i, int j) const {
    const Cell* c = At(i, j);
    return c && c->piece.Present() ? &c->piece : nullptr;
  }
  int Line(int i, int j) const {
    const Cell* c = At(i, j);
    return c ? c->piece.Line() : 0;
  }
  // The pieces trade cells; ice and cages stay where they are.
  void SwapPieces(int a, int b) { std::swap(cells[static_cast<size_t>(a)].piece, cells[static_cast<size_t>(b)].piece); }
};

// The level file's layout before play: which cells hold a piece, the ice and cages, and the fixed
// pieces in their colours (a random cookie has no colour yet, so it lines up with nothing).
Grid LayoutGrid(const LevelLoader& level);

// ---------------------------------------------------------------------------------------------
// Lines

// Pieces of the same line colour on each side of a cell, counted outwards.
struct Extent {
  int left = 0, right = 0, up = 0, down = 0;
  int Across() const { return left + right + 1; }
  int Down() const { return up + down + 1; }
};
Extent ExtentAt(const Grid& grid, int i, int j);
// The same for a piece of `colour` standing at (i, j), whatever stands there now.
Extent ExtentOf(const Grid& grid, int i, int j, int colour);
// Whether a piece of `colour` standing at (i, j) would be in a line of three or more.
bool WouldLineUp(const Grid& grid, int i, int j, int colour);

enum class Shape { None, Three, Four, LShape, TShape, Five };

// The shape a cell's lines make: five or more in a line; a line of three or more each way, an L
// when the cell ends both, else a T (or a cross); four in a line; three.
Shape ShapeOf(const Extent& e);
// For a cell in a line of three or more each way: an L when it ends both lines, else a T.
Shape CrossingShape(const Extent& e);

// The shape made at (i, j), adding the cells its lines cover to `cleared`.
Shape ShapeAt(const Grid& grid, int i, int j, std::vector<int>& cleared);

// The run or runs through (i, j) as cell indices in the board's order: the cell, then outwards to
// the left, then to the right (up, then down, for a column). ROW looks along the row, COLUMN along
// the column, NONE both, where a cell in a row run of `least` or more reports only that. A run
// shorter than `least` is left out, so a cell in none gives an empty list; a cell without a piece
// that lines up by its kind gives none.
std::optional<std::vector<int>> RunThrough(const Grid& grid, int i, int j, FIND_DIRECTION direction, int least);
// RunThrough of every cell in board order, keeping those of `least` or more: a run is listed once
// for each of its cells.
std::vector<std::vector<int>> AllRuns(const Grid& grid, FIND_DIRECTION direction, int least);

// ---------------------------------------------------------------------------------------------
// Moves

// A swipe from (row, column) one cell along (dRow, dColumn).
struct Swap {
  int row = 0, column = 0, dRow = 0, dColumn = 0;
};

// The first swap, in board order (each cell with its right neighbour, then its lower one), of two
// movable pieces that the board keeps: a line of three through either cell once exchanged, or a
// pair of special pieces; with `everySwapStays` any swap of two movable pieces.
std::optional<Swap> FirstKeptSwap(const Grid& grid, bool everySwapStays);

// The move searches of the hint, each giving the cells of the pieces it shakes in their order: a
// movable rainbow beside a movable piece it combines with; two movable breakers side by side; a
// piece moved in beside or between two of a colour, colours in the order given, cells column by
// column.
std::optional<std::vector<int>> HintByRainbow(const Grid& grid);
std::optional<std::vector<int>> HintByBreaker(const Grid& grid);
std::optional<std::vector<int>> HintByColour(const Grid& grid, const std::vector<int>& colours);

// ---------------------------------------------------------------------------------------------
// Layouts

// Whether cells that hold pieces leave room for the shape somewhere: a line of four or five, two
// lines of three meeting at their ends, a T or cross of lines of three.
bool HasRoomFor(const Grid& grid, Shape shape);

}  // namespace board_rules
