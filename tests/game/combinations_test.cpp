// Combinations: two special pieces swiped together, on boards of fixed cookies where nothing else
// lines up, so every piece that goes was cleared by the combination.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/cage.h"
#include "engine/sprite.h"
#include "tests/game/explosion_fixture.h"

using namespace special_test;
using T = ITEM_TYPE;
using Cell = std::pair<int, int>;

namespace {

const char* ColorWord(char c) {
  switch (c) {
    case 'b': return "blue";
    case 'g': return "green";
    case 'o': return "orange";
    case 'p': return "purple";
    case 'r': return "red";
    default: return "yellow";
  }
}

bool InBlock(Cell c, Cell centre) { return std::abs(c.first - centre.first) <= 1 && std::abs(c.second - centre.second) <= 1; }
bool OnDiagonals(Cell c, Cell centre) {
  return std::abs(c.first - centre.first) == std::abs(c.second - centre.second);
}
bool OnCross(Cell c, Cell centre) { return c.first == centre.first || c.second == centre.second; }

// Pairs of breakers. The dragged piece starts at (3, 3) and is swiped by (di, dj); each piece takes
// the pattern's colour of the cell it ends in, so the swap lines nothing up. M is the dragged piece's
// new cell, Q its partner's.
TEST(Combinations, TwoBreakersClearTheirCombinedArea) {
  struct Case {
    const char* what;
    const char* dragged;
    const char* partner;
    int di, dj;
    std::function<bool(Cell, Cell, Cell)> area;  // (cell, M, Q)
  } cases[] = {
      {"column onto row: the dragged one sweeps its row and column, the partner nothing of its own",
       "_column_breaker", "_row_breaker", 1, 0, [](Cell c, Cell m, Cell) { return OnCross(c, m); }},
      {"row onto row", "_row_breaker", "_row_breaker", 0, 1, [](Cell c, Cell m, Cell) { return OnCross(c, m); }},
      {"two bombs: the union of their blocks", "_bomb_breaker", "_bomb_breaker", 0, 1,
       [](Cell c, Cell m, Cell q) { return InBlock(c, m) || InBlock(c, q); }},
      {"two X breakers: both pairs of diagonals", "_x_breaker", "_x_breaker", 1, 0,
       [](Cell c, Cell m, Cell q) { return OnDiagonals(c, m) || OnDiagonals(c, q); }},
      {"X onto row: cross and diagonals on the X breaker's new cell", "_x_breaker", "_row_breaker", 0, 1,
       [](Cell c, Cell m, Cell q) { return OnCross(c, m) || OnDiagonals(c, m) || c == q; }},
      {"column onto X: the same on the column breaker's new cell", "_column_breaker", "_x_breaker", 1, 0,
       [](Cell c, Cell m, Cell q) { return OnCross(c, m) || OnDiagonals(c, m) || c == q; }},
      {"bomb onto X: block and diagonals on the bomb's new cell", "_bomb_breaker", "_x_breaker", 0, 1,
       [](Cell c, Cell m, Cell q) { return InBlock(c, m) || OnDiagonals(c, m) || c == q; }},
      {"X onto bomb: the same on the X breaker's new cell", "_x_breaker", "_bomb_breaker", 1, 0,
       [](Cell c, Cell m, Cell q) { return InBlock(c, m) || OnDiagonals(c, m) || c == q; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = Patterned(7, 7);
    const Cell origin{3, 3};
    const Cell m{3 + c.di, 3 + c.dj};
    const char atOrigin = lv.items[origin.first][origin.second], atM = lv.items[m.first][m.second];
    Place(lv, origin.first, origin.second, std::string(ColorWord(atM)) + c.dragged);
    Place(lv, m.first, m.second, std::string(ColorWord(atOrigin)) + c.partner);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Watch watch(play);
    play.Swipe(origin.first, origin.second, c.di, c.dj);
    ASSERT_TRUE(RunUntilWaveEnds(play, watch)) << play.Dump();
    EXPECT_EQ(play.board->moveLeft, 19);
    // The watch knows pieces by their first cell: the two specials swapped theirs.
    std::set<Cell> expected = Cells(7, 7, [&](int i, int j) { return c.area({i, j}, m, origin); });
    EXPECT_EQ(watch.HitCells(), expected) << "hit " << Describe(watch.HitCells()) << "\nexpected " << Describe(expected);
  }
}

// A column or row breaker with a bomb: the breaker grows for changingTime, then sweeps three lines
// centred on its cell; the former bomb, now a plain cookie, goes with them.
TEST(Combinations, ABreakerWithABombGrowsThenSweepsThreeLines) {
  struct Case {
    const char* what;
    const char* dragged;
    const char* partner;
    int fromI, fromJ, di, dj;
    std::function<bool(Cell, Cell)> area;  // (cell, the breaker's new cell)
  } cases[] = {
      {"row breaker on row 0: rows 0 and 1 only", "_row_breaker", "_bomb_breaker", 0, 1, 0, 1,
       [](Cell c, Cell m) { return std::abs(c.first - m.first) <= 1; }},
      {"bomb dragged onto a column breaker: three columns", "_bomb_breaker", "_column_breaker", 2, 2, 0, 1,
       [](Cell c, Cell) { return std::abs(c.second - 2) <= 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = Patterned(5, 6);
    const Cell origin{c.fromI, c.fromJ};
    const Cell m{c.fromI + c.di, c.fromJ + c.dj};
    const char atOrigin = lv.items[origin.first][origin.second], atM = lv.items[m.first][m.second];
    Place(lv, origin.first, origin.second, std::string(ColorWord(atM)) + c.dragged);
    Place(lv, m.first, m.second, std::string(ColorWord(atOrigin)) + c.partner);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Item* dragged = play.at(origin.first, origin.second);
    Item* partner = play.at(m.first, m.second);
    Item* breaker = Item::IsBombBreaker(dragged->type) ? partner : dragged;
    Item* bomb = breaker == dragged ? partner : dragged;
    const T bombCookie = Item::GetCookie(bomb->type);
    Watch watch(play);
    play.Swipe(origin.first, origin.second, c.di, c.dj);
    ASSERT_TRUE(play.RunUntil([&] { return breaker->changing; }, 1.0));
    const double grewAt = play.world().time();
    EXPECT_EQ(bomb->type, bombCookie);
    EXPECT_EQ(breaker->gameObject->GetComponent<engine::SpriteRenderer>()->sortingLayer, "Effect");
    EXPECT_EQ(breaker->effect, Item::IsRowBreaker(breaker->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER
                                                                 : BREAKER_EFFECT::BIG_COLUMN_BREAKER);
    watch.Run(0.2);
    EXPECT_GT(breaker->gameObject->transform.localScale.x, 1.5f) << "growing";
    EXPECT_EQ(play.board->destroyingItems, 0) << "nothing goes while it grows";
    ASSERT_TRUE(RunUntilWaveEnds(play, watch));
    // The sweep began once the growth had taken changingTime.
    double first = 1e9;
    for (auto cell : watch.HitCells()) first = std::min(first, watch.StartedAt(cell.first, cell.second));
    EXPECT_GE(first - grewAt, play.config().changingTime - 0.02);
    const Cell breakerCell = breaker == dragged ? m : origin;
    std::set<Cell> expected = Cells(5, 6, [&](int i, int j) { return c.area({i, j}, breakerCell); });
    EXPECT_EQ(watch.HitCells(), expected) << "hit " << Describe(watch.HitCells()) << "\nexpected " << Describe(expected);
  }
}

// Rainbow and a plain cookie: the rainbow goes at once, then every piece of the cookie's colour,
// the cookie included, one every 0.1 s in cell order.
TEST(Combinations, ARainbowWithACookieClearsItsColourOneByOne) {
  Level lv = Patterned(6, 6);
  Place(lv, 3, 3, "rainbow");
  const Cell purples[] = {{0, 4}, {1, 1}, {3, 4}, {5, 2}};  // (3, 4) is the partner
  for (auto [i, j] : purples) lv.items[i][j] = 'p';
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(3, 3, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 1.0));
  watch.Step();
  const double swapped = play.world().time();
  EXPECT_TRUE(watch.Hit(3, 3)) << "the rainbow goes at once";
  EXPECT_EQ(play.board->state, GAME_STATE::DESTROYING_ITEMS);
  watch.Run(0.6);  // the last purple has started going; the refill has not yet begun
  double previous = swapped;
  for (auto [i, j] : purples) {
    ASSERT_TRUE(watch.Hit(i, j)) << i << "," << j;
    EXPECT_GE(watch.StartedAt(i, j) - previous, 0.08) << i << "," << j;
    EXPECT_LE(watch.StartedAt(i, j) - previous, 0.12) << i << "," << j;
    previous = watch.StartedAt(i, j);
  }
  EXPECT_EQ(watch.HitCells().size(), 5u) << Describe(watch.HitCells());
}

// Rainbow and a bomb of colour 2 with five green cookies on the board: the five become green bombs
// at once; after 0.5 s they explode one at a time, each after the previous wave and its refill
// have settled. The partner bomb is not converted and stays, as no wave reaches it.
TEST(Combinations, ARainbowWithABombConvertsTheColourAndFiresOneAtATime) {
  Level lv = Patterned(8, 8, "bopy");
  Place(lv, 0, 3, "rainbow");
  Place(lv, 0, 4, "green_bomb_breaker");
  const Cell greens[] = {{2, 1}, {2, 6}, {5, 3}, {7, 0}, {7, 7}};
  for (auto [i, j] : greens) lv.items[i][j] = 'g';
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Item* partner = play.at(0, 4);
  Watch watch(play);
  play.Swipe(0, 3, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 1.0));
  const double swapped = play.world().time();
  for (auto [i, j] : greens) EXPECT_EQ(watch.Piece(i, j)->type, T::COOKIE_2_BOMB_BREAKER) << i << "," << j;
  EXPECT_EQ(play.board->changingList.size(), 5u);
  EXPECT_EQ(play.board->state, GAME_STATE::DESTROYING_ITEMS);
  EXPECT_EQ(partner->type, T::COOKIE_2_BOMB_BREAKER);

  // Frame by frame: when each converted bomb starts going, whether the board was still falling,
  // and whether a refill ran since the previous one.
  std::vector<double> starts;
  std::vector<bool> fellBefore;
  bool fell = false;
  for (int frame = 0; frame < 60 * 20 && play.board->state == GAME_STATE::DESTROYING_ITEMS; ++frame) {
    watch.Step();
    fell |= play.board->droppingItems > 0;
    for (auto [i, j] : greens)
      if (watch.Hit(i, j) && watch.StartedAt(i, j) == play.world().time()) {
        starts.push_back(play.world().time());
        fellBefore.push_back(fell);
        EXPECT_EQ(play.board->droppingItems, 0) << "a converted bomb fires only once the board is still";
        fell = false;
      }
  }
  ASSERT_EQ(starts.size(), 5u);
  EXPECT_GE(starts[0] - swapped, 0.5 - 0.02);
  for (size_t k = 1; k < starts.size(); ++k) {
    EXPECT_GE(starts[k] - starts[k - 1], play.config().destroyTime) << k;
    EXPECT_TRUE(fellBefore[k]) << "a refill between bomb " << k << " and the one before";
  }
  EXPECT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(play.board->changingList.empty());
  ASSERT_TRUE(watch.Piece(0, 4) == partner && !partner->destroying) << "the partner bomb stays";
  EXPECT_EQ(partner->type, T::COOKIE_2_BOMB_BREAKER);
  // Each bomb cleared its block: (1, 0) next to the first and (6, 4) next to the third.
  EXPECT_TRUE(watch.Gone(1, 0));
  EXPECT_TRUE(watch.Gone(6, 4));
}

TEST(Combinations, ARainbowWithABreakerOfAColourNoCookieHasOnlyLosesTheRainbow) {
  Level lv = Patterned(5, 5);
  Place(lv, 2, 1, "rainbow");
  Place(lv, 2, 2, "purple_row_breaker");
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(2, 1, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 1.0));
  const double swapped = play.world().time();
  EXPECT_TRUE(play.board->changingList.empty());
  ASSERT_TRUE(play.RunUntil([&] { return play.board->state != GAME_STATE::DESTROYING_ITEMS; }, 2.0));
  EXPECT_NEAR(play.world().time() - swapped, 0.5, 0.05);
  EXPECT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  watch.Sample();
  EXPECT_EQ(watch.HitCells(), (std::set<Cell>{{2, 1}})) << Describe(watch.HitCells());
  EXPECT_EQ(play.board->matching, 1) << "the clearing routine was started";
}

// A same-colour clearing that starts while a dead board is being re-coloured finds the board in
// NO_MATCHES_REGENERATING; the re-colouring then ends and opens the board. When the clearing ends
// it must leave the board open, not put back the state it found, which nothing would ever leave.
TEST(Combinations, ASameColourClearingKeepsTheStateSetWhileItRan) {
  Level lv = Patterned(5, 5);
  Play play(lv);
  Board& b = *play.board;
  b.state = GAME_STATE::NO_MATCHES_REGENERATING;
  b.sameColorList.emplace_back(play.node(4, 0)->item.get());
  b.DestroySameColorList();
  play.world().Step(1.0 / 60);
  EXPECT_EQ(b.state, GAME_STATE::DESTROYING_ITEMS);
  b.state = GAME_STATE::WAITING_USER_SWAP;  // the re-colouring has found a move
  ASSERT_TRUE(play.RunUntil([&] { return b.destroyingRoutines == 0; }, 2.0));
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);

  // Undisturbed, the clearing still puts back what it found.
  b.sameColorList.emplace_back(play.node(4, 1)->item.get());
  b.DestroySameColorList();
  play.world().Step(1.0 / 60);
  EXPECT_EQ(b.state, GAME_STATE::DESTROYING_ITEMS);
  ASSERT_TRUE(play.RunUntil([&] { return b.destroyingRoutines == 0; }, 2.0));
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
}

// Two rainbows: every piece but the collectibles, column 0 first, a column every 0.2 s; a caged
// piece only loses its cage.
TEST(Combinations, TwoRainbowsClearTheWholeBoardColumnByColumn) {
  Level lv = Patterned(5, 6);
  Place(lv, 2, 2, "rainbow");
  Place(lv, 2, 3, "rainbow");
  Place(lv, 4, 0, "collectible_12");
  lv.cages = {".....c"};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(2, 2, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 1.0));
  watch.Step();
  const double start = play.world().time();
  watch.Run(1.25);  // the last column has gone, the refill not yet
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 5; ++i) {
      if ((i == 2 && (j == 2 || j == 3)) || (i == 4 && j == 0)) continue;
      ASSERT_TRUE(watch.Hit(i, j)) << i << "," << j;
      EXPECT_NEAR(watch.StartedAt(i, j) - start, 0.2 * j, 0.03) << i << "," << j;
    }
  EXPECT_FALSE(watch.Hit(4, 0)) << "the collectible stays";
  EXPECT_FALSE(watch.Gone(0, 5)) << "the caged cookie stays";
  EXPECT_FALSE(play.node(0, 5)->cage) << "without its cage";
  EXPECT_TRUE(watch.Gone(2, 2));
  EXPECT_TRUE(watch.Gone(2, 3));
}

}  // namespace
