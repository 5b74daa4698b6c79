// CheckLoadedLevel: what keeps one loaded level from ever being won (its properties, pieces on
// cells that hold none, a starting run of fixed pieces, and each goal against what the board holds
// and can make). The files, the numbering and the shared tile names are checked in level_check.cpp.
#include "app/sim/level_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board_rules.h"
#include "core/item_names.h"
#include "core/item_rules.h"
#include "level/level_loader.h"

namespace sim {

namespace {

using Report = std::function<void(const std::string& where, const std::string& what)>;

// Falls back to a numbered name such as "colour 9" when ColourWord has no word for c, since
// building a std::string from its null pointer would be undefined.
std::string ColorWord(int c) {
  const char* word = item_names::ColourWord(c);
  return word ? word : "colour " + std::to_string(c);
}

// One goal of the level, copied out of the loader's separate target1 to target4 fields so that the
// checks can loop over all four. Key() turns the number into the name used in the faults: 2 gives
// properties."target_2".
struct Slot {
  int number;  // 1 to 4
  TARGET_TYPE type;
  int amount;
  // Tells goals apart for cookies and collectibles only; CheckLoadedLevel ignores it when it adds
  // up the other kinds.
  int color;
  std::string Key() const { return "properties.\"target_" + std::to_string(number) + "\""; }
};

// The board as the level file lays it out, with the questions the goal checks ask of it.
class Layout {
 public:
  // Keeps a reference to the loader and copies none of its layers, so the loader must outlive the
  // Layout.
  explicit Layout(const LevelLoader& l) : l_(l) {}

  int rows() const { return l_.row; }
  int columns() const { return l_.column; }
  bool InGrid(int i, int j) const { return i >= 0 && j >= 0 && i < l_.row && j < l_.column; }
  // Row by row: on a board of 9 columns, row 2, column 3 is 2 * 9 + 3 = 21. Nothing is checked
  // here, so callers compare the result with the size of the layer they read.
  size_t Index(int i, int j) const { return static_cast<size_t>(i * l_.column + j); }
  // A cell off the board, or past the end of a layer that is too short, reads as NONE, so callers
  // may ask for any cell without a check of their own.
  TILE_TYPE Tile(int i, int j) const {
    return InGrid(i, j) && Index(i, j) < l_.tileLayerData.size() ? l_.tileLayerData[Index(i, j)] : TILE_TYPE::NONE;
  }
  // Decides which cells count at all: Count, Item and the marker checks are all built on it.
  bool Stores(int i, int j) const {
    const TILE_TYPE t = Tile(i, j);
    return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE;
  }
  // The range test must come first. With no columns the product is 0, no index passes, and the
  // division by the column count is never reached.
  bool StoresIndex(int index) const { return index >= 0 && index < l_.row * l_.column && Stores(index / l_.column, index % l_.column); }
  // A piece on a cell that cannot hold one reads as NONE, so the goal counts leave out pieces that
  // never reach the board. To find such pieces, read itemLayerData itself.
  ITEM_TYPE Item(int i, int j) const {
    return Stores(i, j) && Index(i, j) < l_.itemLayerData.size() ? l_.itemLayerData[Index(i, j)] : ITEM_TYPE::NONE;
  }

  // Sum over the cells that can hold a piece.
  template <class F>
  int Count(F perCell) const {
    // Visits storing cells only and adds whatever perCell returns, so a callback can count cells
    // (0 or 1) or add up layers (0, 1, 2 and so on).
    int n = 0;
    for (int i = 0; i < l_.row; ++i)
      for (int j = 0; j < l_.column; ++j)
        if (Stores(i, j)) n += perCell(i, j);
    return n;
  }
  // Takes a plain function pointer, so it accepts the item_rules tests and lambdas without
  // captures; a test that needs a captured value has to go through Count.
  int CountItems(bool (*pred)(ITEM_TYPE)) const {
    return Count([&](int i, int j) { return pred(Item(i, j)) ? 1 : 0; });
  }

  const board_rules::Grid& grid() const { return grid_; }

 private:
  const LevelLoader& l_;
  // Built from l_ in its initialiser, and members are initialised in the order they are declared,
  // so l_ has to stay above it.
  board_rules::Grid grid_ = board_rules::LayoutGrid(l_);
};

bool IsColumnOrRowBreaker(ITEM_TYPE t) { return item_rules::IsColumnBreaker(t) || item_rules::IsRowBreaker(t); }
bool IsRainbow(ITEM_TYPE t) { return t == ITEM_TYPE::COOKIE_RAINBOW; }
// The generic piece is included so that one placed in the layout counts toward the stock a
// gingerbread goal can draw on.
bool IsAnyGingerbread(ITEM_TYPE t) { return item_rules::IsGingerbread(t) || t == ITEM_TYPE::GINGERBREAD_RANDOM; }
bool IsAnyRockCandy(ITEM_TYPE t) { return item_rules::IsRockCandy(t) || t == ITEM_TYPE::ROCK_CANDY_RANDOM; }

// Names a cell both by its index in the file's layer and by its place: with 9 columns, row 1,
// column 2 of the ice becomes layers "ice_layer"[11] (row 1, column 2).
std::string Layer(const char* name, const Layout& g, int i, int j) {
  return std::string("layers \"") + name + "\"[" + std::to_string(g.Index(i, j)) + "] (row " + std::to_string(i) +
         ", column " + std::to_string(j) + ")";
}

// A goal slot with an amount, against what the board holds and what it can ever make; `need` is
// what all slots of its kind ask for together.
void CheckGoal(const Slot& s, int need, const LevelLoader& l, const Layout& g, const std::set<int>& drawn,
               const Report& fault) {
  const std::string where = s.Key();
  // Reports need, the total for the kind, and not the amount of this slot, because a slot may be
  // fine alone and only too much together with another.
  auto shortOf = [&](const std::string& what, int have) {
    fault(where, "asks for " + std::to_string(need) + " " + what + " but the level has only " + std::to_string(have) +
                     " and no more can appear");
  };
  switch (s.type) {
    case TARGET_TYPE::COOKIE: {
      // Stops before the count, which would find nothing useful for a colour outside the range.
      if (s.color < 1 || s.color > 6) {
        fault(where, "a cookie goal needs a colour 1 to 6 as its third field");
        break;
      }
      // A colour the refill draws has no fixed stock, so an amount of any size can be reached.
      // Only the other colours are held against what is placed.
      if (drawn.count(s.color)) break;
      const int fixed = g.Count([&](int i, int j) {
        return item_rules::IsCookie(g.Item(i, j)) && item_rules::ColorOf(g.Item(i, j)) == s.color ? 1 : 0;
      });
      if (need > fixed)
        fault(where, "a goal of " + std::to_string(need) + " " + ColorWord(s.color) +
                         " cookies, a colour the level does not use (\"cookies\"), with only " +
                         std::to_string(fixed) + " placed on the board");
      break;
    }
    case TARGET_TYPE::MARSHMALLOW: {
      const int placed = g.CountItems(item_rules::IsMarshmallow);
      // The refill adds marshmallows while fewer stand than the extra allowance plus what is missing.
      if (need > placed && l.marshmallowMoreThanTarget + need <= placed)
        shortOf("marshmallows", placed);
      break;
    }
    case TARGET_TYPE::ICE: {
      // The number behind the ice type is taken as its count of layers, so a cell with the value 2
      // adds 2. Cells past the end of a short ice layer add nothing.
      const int layers = g.Count([&](int i, int j) {
        const size_t k = g.Index(i, j);
        return k < l.iceLayerData.size() ? static_cast<int>(l.iceLayerData[k]) : 0;
      });
      if (need > layers) fault(where, "asks for " + std::to_string(need) + " ice layers but the board has " + std::to_string(layers));
      break;
    }
    case TARGET_TYPE::CAGE: {
      // Unlike ice, a cage counts once per cell, whatever its type.
      const int cages = g.Count([&](int i, int j) {
        const size_t k = g.Index(i, j);
        return k < l.cageLayerData.size() && l.cageLayerData[k] != CAGE_TYPE::NONE ? 1 : 0;
      });
      if (need > cages) fault(where, "asks for " + std::to_string(need) + " cages but the board has " + std::to_string(cages));
      break;
    }
    case TARGET_TYPE::CHOCOLATE: {
      // Layers come from the distance to CHOCOLATE_1_LAYER: that type gives 1 and the type one
      // value above it gives 2. This holds only while the chocolate types keep consecutive values
      // in order of thickness.
      const int layers = g.Count([&](int i, int j) {
        const ITEM_TYPE t = g.Item(i, j);
        return item_rules::IsChocolate(t) ? item_rules::Value(t) - item_rules::Value(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1 : 0;
      });
      if (need > layers) shortOf("chocolate layers", layers);
      break;
    }
    case TARGET_TYPE::ROCK_CANDY: {
      const int placed = g.CountItems(IsAnyRockCandy);
      if (need > placed) shortOf("rock candies", placed);
      break;
    }
    case TARGET_TYPE::GINGERBREAD: {
      const int placed = g.CountItems(IsAnyGingerbread);
      // Leaves early, since the checks below all ask about marked columns.
      if (l.gingerbreadMarkers.empty()) {
        fault(where, "a gingerbread goal without markers (\"gingerbread_generate_marker\"): no column to start gingerbread from");
        break;
      }
      bool startCell = false;
      // One marked column with a usable bottom cell is enough for startCell. A marker off the
      // board is a fault of its own, reported whatever the goal asks for.
      for (int c : l.gingerbreadMarkers) {
        if (c < 0 || c >= g.columns())
          fault("properties.\"gingerbread_generate_marker\"", "column " + std::to_string(c) + " is not on the board");
        else
          startCell |= g.Stores(g.rows() - 1, c);
      }
      // Colours and weights are paired by position, so the loop ends with the shorter list; a
      // colour left without a weight cannot appear.
      bool colour = false;
      for (size_t k = 0; k < l.usingGingerbreads.size() && k < l.gingerbreadWeight.size(); ++k)
        colour |= l.gingerbreadWeight[k] > 0;
      // Holds the first reason why no more gingerbread can appear, and stays empty when more can.
      // A reason alone is no fault: with 5 asked for and 5 placed the goal can still be reached.
      std::string why;
      if (!startCell) why = "no marked column has a bottom cell that holds a piece";
      else if (!colour) why = "no gingerbread colour is given a weight (\"gingerbread\", \"gingerbread_weight\")";
      else if (l.maxGingerbread < 1) why = "\"gingerbread_max_on_board\" allows none on the board";
      if (!why.empty() && need > placed)
        fault(where, "asks for " + std::to_string(need) + " gingerbread but " + why + " and only " + std::to_string(placed) + " are placed");
      break;
    }
    case TARGET_TYPE::COLLECTIBLE: {
      // A collectible goal without a kind 1 to 20 is refused by the loader.
      const ITEM_TYPE kind = item_rules::ColorToCollectible(s.color);
      const int placed = g.Count([&](int i, int j) { return g.Item(i, j) == kind ? 1 : 0; });
      bool topCell = false;
      for (int j = 0; j < g.columns(); ++j) {
        // An empty marker list means that every column lets collectibles in, so topCell then asks
        // for any usable cell in the top row.
        const bool marked = l.collectibleGenerateMarkers.empty() ||
                            std::count(l.collectibleGenerateMarkers.begin(), l.collectibleGenerateMarkers.end(), j);
        topCell |= marked && g.Stores(0, j);
      }
      // Ways in matter only when the placed pieces fall short: with 4 asked for and 2 placed, two
      // more have to enter from the top.
      if (need > placed) {
        if (l.collectibleMaxOnBoard < 1)
          fault(where, "asks for " + std::to_string(need) + " collectibles of kind " + std::to_string(s.color) + ", the layout has " +
                           std::to_string(placed) + " and \"collectible_max_on_board\" is absent or 0, so no more can appear");
        else if (!topCell)
          fault(where, "collectibles enter in the top row, and no marked column (\"collectible_generate_marker\") has a top cell that holds a piece");
      }
      // Becomes true through a marked column whose bottom cell holds a piece, or through a single
      // marked cell anywhere on the board.
      bool collectCell = false;
      for (int c : l.collectibleCollectColumnMarkers) {
        if (c < 0 || c >= g.columns())
          fault("properties.\"collectible_collect_marker\"", "column " + std::to_string(c) + " is not on the board");
        else
          collectCell |= g.Stores(g.rows() - 1, c);
      }
      for (int index : l.collectibleCollectNodeMarkers) {
        if (!g.StoresIndex(index))
          fault("properties.\"collectible_collect_node_marker\"", "cell " + std::to_string(index) + " is not a cell that holds a piece");
        else
          collectCell = true;
      }
      // Checked even when enough collectibles are placed, because the goal counts those collected,
      // not those on the board.
      if (!collectCell)
        fault(where, "collectibles can never be collected: no collection column (\"collectible_collect_marker\") or cell (\"collectible_collect_node_marker\") on the board");
      break;
    }
    // The four breaker and rainbow cases work alike: room for the shape means more can be made, so
    // the amount is not limited. Without room, the placed pieces must cover it: 2 asked for with 2
    // placed passes, 3 does not.
    case TARGET_TYPE::COLUMN_ROW_BREAKER:
      if (!board_rules::HasRoomFor(g.grid(), board_rules::Shape::Four) && need > g.CountItems(IsColumnOrRowBreaker))
        fault(where, "column and row breakers come from lines of four, and the board has no four cells in a line");
      break;
    case TARGET_TYPE::RAINBOW:
      if (!board_rules::HasRoomFor(g.grid(), board_rules::Shape::Five) && need > g.CountItems(IsRainbow))
        fault(where, "rainbows come from lines of five, and the board has no five cells in a line");
      break;
    case TARGET_TYPE::BOMB_BREAKER:
      if (!board_rules::HasRoomFor(g.grid(), board_rules::Shape::LShape) && need > g.CountItems(item_rules::IsBombBreaker))
        fault(where, "bomb breakers come from two lines of three meeting at their ends, and the board has no room for one");
      break;
    case TARGET_TYPE::X_BREAKER:
      if (!board_rules::HasRoomFor(g.grid(), board_rules::Shape::TShape) && need > g.CountItems(item_rules::IsXBreaker))
        fault(where, "X breakers come from a T or a cross of lines of three, and the board has no room for one");
      break;
    default: break;
  }
}

}  // namespace

// Gathers faults to the end instead of stopping at the first, so one run shows everything to mend.
// The refill colours are worked out first because the cookie goals need them at the end.
std::vector<LevelFault> CheckLoadedLevel(const LevelLoader& l, const std::string& file) {
  std::vector<LevelFault> faults;
  // Handed to CheckGoal as its Report. It refers to locals of this call, so it must not be kept
  // beyond it.
  auto fault = [&](const std::string& where, const std::string& what) { faults.push_back({file, where, what}); };
  const Layout g(l);

  // Colours the refill can draw.
  std::set<int> drawn;
  // Paired by position up to the shorter list. Colours 1, 2, 3 with weights 10, 0, 5 leave 1 and
  // 3, which is too few. The set also makes a colour listed twice count once.
  for (size_t k = 0; k < l.usingColors.size() && k < l.cookieWeight.size(); ++k)
    if (l.cookieWeight[k] > 0) drawn.insert(l.usingColors[k]);
  if (drawn.size() < 3)
    fault("properties.\"cookies\"", std::to_string(drawn.size()) +
                                        " cookie colours with a weight: with fewer than three the starting layout "
                                        "cannot be kept free of runs");

  if (l.moves < 1) fault("properties.\"moves\"", std::to_string(l.moves) + " moves: not one move to play");
  // Text made up of spaces and tabs alone counts as empty too.
  if (l.targetText.find_first_not_of(" \t") == std::string::npos)
    fault("properties.\"target_text\"", "empty: the level popup would show no goal");
  if (l.cake < 1 || l.cake > 6) fault("properties.\"cake\"", std::to_string(l.cake) + " has no pictures (cakes 1 to 6)");
  // Each step must be a real rise: 100, 200, 200 is a fault, and so is a first star at 0.
  if (!(0 < l.score1Star && l.score1Star < l.score2Star && l.score2Star < l.score3Star))
    fault("properties.\"score_1_star\"", "the star scores " + std::to_string(l.score1Star) + ", " +
                                             std::to_string(l.score2Star) + ", " + std::to_string(l.score3Star) +
                                             " do not rise from above 0");

  // Pieces placed where no piece can stand are dropped without a word when the board is built.
  bool anyCell = false;
  for (int i = 0; i < g.rows(); ++i)
    for (int j = 0; j < g.columns(); ++j) {
      anyCell |= g.Stores(i, j);
      const size_t k = g.Index(i, j);
      // Reads the raw layer, because g.Item answers NONE on exactly these cells and would hide the
      // fault.
      if (!g.Stores(i, j) && k < l.itemLayerData.size() && l.itemLayerData[k] != ITEM_TYPE::NONE)
        fault(Layer("item_layer", g, i, j), "a piece on a cell that cannot hold one");
      if (!g.Stores(i, j) && k < l.iceLayerData.size() && l.iceLayerData[k] != ICE_TYPE::NONE)
        fault(Layer("ice_layer", g, i, j), "ice on a cell that cannot hold a piece");
      if (!g.Stores(i, j) && k < l.cageLayerData.size() && l.cageLayerData[k] != CAGE_TYPE::NONE)
        fault(Layer("cage_layer", g, i, j), "a cage on a cell that cannot hold a piece");
    }
  if (!anyCell) fault("layers \"tile_layer\"", "no cell can hold a piece");

  // Fixed pieces already in a line of three: the start re-colours only random cookies, which line
  // up with nothing yet. Each line is named once, at its first cell.
  for (int i = 0; i < g.rows(); ++i)
    for (int j = 0; j < g.columns(); ++j) {
      // 0 marks a cell that takes part in no line, so there is no run to measure from it.
      const int c = g.grid().Line(i, j);
      if (!c) continue;
      const board_rules::Extent e = board_rules::ExtentAt(g.grid(), i, j);
      // With nothing to the left this is the first cell of its run, and two more to the right make
      // three. For a run in columns 2 to 4 only column 2 reports; column 3 already has one to its
      // left.
      if (e.left == 0 && e.right >= 2)
        fault(Layer("item_layer", g, i, j), "fixed " + ColorWord(c) + " pieces in a row of three or more: the board starts with a match");
      if (e.up == 0 && e.down >= 2)
        fault(Layer("item_layer", g, i, j), "fixed " + ColorWord(c) + " pieces in a column of three or more: the board starts with a match");
    }

  if (g.CountItems([](ITEM_TYPE t) { return t == ITEM_TYPE::GINGERBREAD_RANDOM; }) && l.usingGingerbreads.empty())
    fault("properties.\"gingerbread\"", "the layout has a generic gingerbread but the level names no gingerbread colour");

  const Slot slots[4] = {{1, l.target1Type, l.target1Amount, l.target1Color},
                         {2, l.target2Type, l.target2Amount, l.target2Color},
                         {3, l.target3Type, l.target3Amount, l.target3Color},
                         {4, l.target4Type, l.target4Amount, l.target4Color}};
  // What all slots of one kind ask for together, for the kinds the layout holds a fixed stock of.
  std::map<std::pair<TARGET_TYPE, int>, int> asked;
  // The key under which amounts are added up. For kinds without a colour it is set to 0, so that
  // two ice slots land on one entry even if their colour fields differ.
  auto kind = [](const Slot& s) {
    return std::make_pair(s.type, s.type == TARGET_TYPE::COOKIE || s.type == TARGET_TYPE::COLLECTIBLE ? s.color : 0);
  };
  // Ice goals of 20 and 15 become 35: on a board with 30 layers each would pass alone, yet they
  // cannot both be met. Negative amounts stay out, as they would lower the total and hide a
  // shortage.
  for (const Slot& s : slots)
    if (s.amount > 0) asked[kind(s)] += s.amount;

  bool anyGoal = false;
  for (const Slot& s : slots) {
    const std::string where = s.Key();
    const std::string amountText = std::to_string(s.amount);
    if (s.type == TARGET_TYPE::NONE) {
      if (s.amount != 0)
        fault(where, "an amount of " + amountText + " without a known goal type: it is never counted down, so the level can never be completed");
      continue;
    }
    if (s.type == TARGET_TYPE::SCORE) {
      if (s.amount != 0)
        fault(where, "a SCORE goal with an amount of " + amountText + " is never counted down, so the level can never be completed (the score is asked for by \"score_1_star\")");
      continue;
    }
    // Skipped before anyGoal is touched, so a negative amount does not pass for a real goal.
    if (s.amount < 0) {
      fault(where, "a negative amount " + amountText + " can never reach 0");
      continue;
    }
    anyGoal |= s.amount > 0;
    if (s.amount == 0) continue;
    // The entry is sure to exist, since the loop above added each positive amount under the same
    // key.
    CheckGoal(s, asked[kind(s)], l, g, drawn, fault);
  }
  if (!anyGoal) fault("properties.\"target_1\"", "no goal with an amount: the level would be won before a move");
  return faults;
}

}  // namespace sim
