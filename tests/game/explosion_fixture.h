#pragma once
// Helpers for the special-piece, combination, blocker and goal tests, on top of board_fixture.h.
//
//   Level lv = Patterned(6, 5);                  // fixed cookies, no run and no pair anywhere
//   Fire(lv, 4, 2, "red_column_breaker");        // a red breaker at (4, 2) and the two reds that
//   Play play(lv);                               // a swipe of (3, 3) down lines up with it
//   Watch watch(play);                           // every piece now on the board
//   play.Swipe(3, 3, 1, 0);
//   RunUntilWaveEnds(play, watch);               // the destructions it set off have all ended
//   EXPECT_TRUE(watch.Hit(0, 2));
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/board_fixture.h"

namespace special_test {

using board_test::Level;
using board_test::Play;

// Rows of fixed cookies coloured (i + 2j) mod 4 from `colors`: rows alternate two colours and
// columns cycle all four, so nothing lines up and a lone extra colour can be placed freely.
inline Level Patterned(int rows, int columns, const std::string& colors = "bgoy") {
  Level lv;
  for (int i = 0; i < rows; ++i) {
    std::string row;
    for (int j = 0; j < columns; ++j) row += colors[static_cast<size_t>((i + 2 * j) % 4)];
    lv.items.push_back(row);
  }
  return lv;
}

// Puts the tile name `name` at (i, j) under a legend character of its own.
inline void Place(Level& lv, int i, int j, const std::string& name) {
  static const std::string chars = "ABCDEFHIJKLMNQSTUVWXZ0123456789";
  char c = 0;
  for (const auto& [k, v] : lv.legend)
    if (v == name) c = k;
  if (!c) {
    c = chars[lv.legend.size()];
    lv.legend[c] = name;
  }
  lv.items[static_cast<size_t>(i)][static_cast<size_t>(j)] = c;
}

// A red special at (i, j) with a red cookie to its left and one up-right of it: swiping (i-1, j+1)
// down makes the run of three red at (i, j-1), (i, j), (i, j+1). Red is not among the pattern's
// colours, so nothing else lines up.
inline void Fire(Level& lv, int i, int j, const std::string& special) {
  Place(lv, i, j, special);
  lv.items[static_cast<size_t>(i)][static_cast<size_t>(j - 1)] = 'r';
  lv.items[static_cast<size_t>(i - 1)][static_cast<size_t>(j + 1)] = 'r';
}

// Every piece on the board when made, with the first time it was seen going (being destroyed) or
// gone. Sample it every frame (Step does).
class Watch {
 public:
  explicit Watch(Play& play) : play_(play) {
    for (int i = 0; i < play.loader().row; ++i)
      for (int j = 0; j < play.loader().column; ++j)
        if (Item* p = play.at(i, j)) entries_.push_back({i, j, p, -1});
  }

  void Sample() {
    const double now = play_.world().time();
    for (Entry& e : entries_)
      if (e.startedAt < 0 && (!e.piece || e.piece->destroying)) e.startedAt = now;
  }
  // One frame, sampled.
  void Step() {
    play_.Frame();
    Sample();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Step();
  }

  // The piece first at (i, j) has been destroyed or has started going.
  bool Hit(int i, int j) const { return Find(i, j).startedAt >= 0; }
  bool Gone(int i, int j) const { return !Find(i, j).piece; }
  double StartedAt(int i, int j) const { return Find(i, j).startedAt; }
  Item* Piece(int i, int j) const { return Find(i, j).piece.get(); }

  // The cells whose first piece was hit, as (i, j) pairs.
  std::set<std::pair<int, int>> HitCells() const {
    std::set<std::pair<int, int>> cells;
    for (const Entry& e : entries_)
      if (e.startedAt >= 0) cells.insert({e.i, e.j});
    return cells;
  }

 private:
  struct Entry {
    int i, j;
    engine::Handle<Item> piece;
    double startedAt;
  };
  const Entry& Find(int i, int j) const {
    for (const Entry& e : entries_)
      if (e.i == i && e.j == j) return e;
    static const Entry none{-1, -1, nullptr, -1};
    return none;
  }
  Play& play_;
  std::vector<Entry> entries_;
};

// Steps until some destruction has started and then every destruction has ended; false when that
// does not happen within `limit` seconds.
inline bool RunUntilWaveEnds(Play& play, Watch& watch, double limit = 5) {
  bool started = play.board->destroyingItems > 0;
  for (double t = 0; t < limit; t += 1.0 / 60) {
    watch.Step();
    if (play.board->destroyingItems > 0) started = true;
    else if (started) return true;
  }
  return false;
}

// The cells of a board for which `inArea` holds.
inline std::set<std::pair<int, int>> Cells(int rows, int columns, const std::function<bool(int, int)>& inArea) {
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      if (inArea(i, j)) cells.insert({i, j});
  return cells;
}

inline std::string Describe(const std::set<std::pair<int, int>>& cells) {
  std::string out;
  for (auto [i, j] : cells) out += "(" + std::to_string(i) + "," + std::to_string(j) + ")";
  return out;
}

}  // namespace special_test
