// Runs: what takes part, the order a run lists its pieces in, the board-wide search, and the
// re-colouring of the starting layout.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "engine/log.h"
#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;
using T = ITEM_TYPE;

namespace {

std::vector<Item*> Cells(Play& play, std::initializer_list<std::pair<int, int>> cells) {
  std::vector<Item*> out;
  for (auto [i, j] : cells) out.push_back(play.at(i, j));
  return out;
}

TEST(Match, ALoneRunIsReportedOnceForEachOfItsCellsInOrder) {
  {
    Level lv;
    lv.items = {"bgobg", "orrrb", "bgobg"};
    Play play(lv, 1, false);
    const ItemGroups groups = play.board->GetMatches(FIND_DIRECTION::NONE, 3);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], Cells(play, {{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(groups[1], Cells(play, {{1, 2}, {1, 1}, {1, 3}}));
    EXPECT_EQ(groups[2], Cells(play, {{1, 3}, {1, 2}, {1, 1}}));
  }

  // A column lists the start, then upwards, then downwards.
  Level col;
  col.items = {"bg", "rb", "rg", "rb", "rg", "go"};
  Play play2(col, 1, false);
  auto run = play2.node(2, 0)->FindMatches(FIND_DIRECTION::NONE, 3);
  ASSERT_TRUE(run);
  EXPECT_EQ(*run, Cells(play2, {{2, 0}, {1, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(play2.board->GetMatches(FIND_DIRECTION::NONE, 3).size(), 4u);  // four groups of four
  EXPECT_TRUE(play2.board->GetMatches(FIND_DIRECTION::ROW, 3).empty());
}

TEST(Match, WhatTakesPartInARun) {
  // Row 0: green, green gingerbread, green. Row 1: green, rainbow, green. Row 2: five blues.
  Level lv;
  lv.items = {"gGgo", "g*gb", "bbbbb"};
  lv.items[0] += "o";
  lv.items[1] += "o";
  lv.legend = {{'G', "green_gingerbread"}, {'*', "rainbow"}};
  Play play(lv, 1, false);
  auto row0 = play.node(0, 0)->FindMatches(FIND_DIRECTION::ROW, 3);
  ASSERT_TRUE(row0);
  EXPECT_EQ(row0->size(), 3u);  // the gingerbread matches its colour
  auto row1 = play.node(1, 0)->FindMatches(FIND_DIRECTION::ROW, 3);
  ASSERT_TRUE(row1);
  EXPECT_TRUE(row1->empty());   // the rainbow does not
  EXPECT_FALSE(play.node(1, 1)->FindMatches(FIND_DIRECTION::NONE, 3));  // nor does it start a run

  // A piece being destroyed breaks the run of five into two and two.
  EXPECT_EQ(play.node(2, 0)->FindMatches(FIND_DIRECTION::ROW, 3)->size(), 5u);
  play.at(2, 2)->Destroy(false);
  EXPECT_TRUE(play.node(2, 0)->FindMatches(FIND_DIRECTION::ROW, 3)->empty());
  for (const auto& g : play.board->GetMatches(FIND_DIRECTION::NONE, 3))
    for (Item* p : g) EXPECT_NE(p->color, 1) << "no blue run is left";
}

TEST(Match, CellsWithoutAMatchablePiece) {
  Level lv;
  lv.items = {"b-C", "ogb"};
  lv.legend = {{'C', "chocolate_3"}};
  Play play(lv, 1, false);
  EXPECT_FALSE(play.node(0, 1)->FindMatches(FIND_DIRECTION::NONE, 3));  // empty cell
  EXPECT_FALSE(play.node(0, 2)->FindMatches(FIND_DIRECTION::NONE, 3));  // chocolate
  auto none = play.node(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(Match, AnLReportsFiveGroupsAndItsCornerOnlyItsRow) {
  Level lv;
  lv.items = {"rbg", "rgb", "rrr"};
  Play play(lv, 1, false);
  EXPECT_EQ(play.board->GetMatches(FIND_DIRECTION::NONE, 3).size(), 5u);
  EXPECT_EQ(*play.node(2, 0)->FindMatches(FIND_DIRECTION::NONE, 3), Cells(play, {{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(*play.node(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3), Cells(play, {{0, 0}, {1, 0}, {2, 0}}));
}

TEST(Match, TheStartingLayoutIsRecolouredWhileFixedPiecesStay) {
  // Every random cookie starts blue (green has no weight), so the random row is a run at first.
  Level lv;
  lv.items = {"...o", "gbgb", "rrro"};
  lv.props = {{"cookies", "1,1,0,0,1,0"}, {"cookies_weight", "1,0,0,0,0,0"}};
  engine::LogCapture log;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    Play play(lv, seed, false);
    const int blues = (play.at(0, 0)->color == 1) + (play.at(0, 1)->color == 1) + (play.at(0, 2)->color == 1);
    EXPECT_LT(blues, 3) << "the random line was re-coloured";
    for (int j = 0; j < 3; ++j) EXPECT_EQ(play.at(2, j)->type, T::COOKIE_5);  // fixed: left alone
    const ItemGroups left = play.board->GetMatches(FIND_DIRECTION::NONE, 3);
    EXPECT_EQ(left.size(), 3u);  // only the fixed red run
    for (const auto& g : left)
      for (Item* p : g) EXPECT_EQ(p->node->i, 2);
  }
  EXPECT_TRUE(log.Contains("(2, 0) (2, 1) (2, 2)"));
}

TEST(Match, ReColouringEndsWhenNoColourCanBreakARun) {
  // One colour only: the random line can take no other colour.
  Level lv;
  lv.items = {"...", "-b-"};
  lv.props = {{"cookies", "1,0,0,0,0,0"}, {"cookies_weight", "1,0,0,0,0,0"}};
  engine::LogCapture log;
  Play play(lv, 1, false);
  EXPECT_TRUE(play.board->built());
  EXPECT_EQ(play.board->GetMatches(FIND_DIRECTION::NONE, 3).size(), 3u);
  EXPECT_TRUE(log.Contains("The starting layout still matches at (0, 0) (0, 1) (0, 2)"));
}

// The start bomb lands on a random cookie of a line that is then re-coloured: it takes the new
// colour and stays a bomb, the player has paid for it.
TEST(Match, ReColouringKeepsTheStartBomb) {
  Level lv;
  lv.items = {"...", "..."};  // every cookie starts blue, so both rows are lines
  lv.props = {{"cookies", "1,0,0,0,1,0"}, {"cookies_weight", "1,0,0,0,0,0"}};
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::TestWorld tw(seed);
    board_test::MakeBoardSingletons(*tw);
    GameData* data = tw->CreateObject("GameData")->AddComponent<GameData>();
    data->beginBombBreaker = 1;
    Configure::instance->beginBombBreaker = true;
    LevelLoader::instance->level = 1;
    LevelLoader::instance->LoadLevelFromText("inline", board_test::LevelJson(lv));
    BuildPlayScene(*tw);
    Board* board = tw->Find("Board")->GetComponent<Board>();
    tw->Step(1.0 / 60);  // builds the grid, places the bomb and re-colours
    int bombs = 0;
    for (Item* p : board->GetListItems()) {
      ASSERT_NE(p, nullptr);
      if (!Item::IsBombBreaker(p->type)) continue;
      ++bombs;
      EXPECT_EQ(p->color, p->type == T::COOKIE_1_BOMB_BREAKER ? 1 : 5);
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(data->beginBombBreaker, 0);
  }
}

}  // namespace
