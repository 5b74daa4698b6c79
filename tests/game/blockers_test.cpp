// Blockers: neighbour damage, direct hits, chocolate layers, ice layers, cages, gingerbread
// generation and climbing, and the refill's quotas of marshmallows and collectibles.
#include <gtest/gtest.h>

#include "board/cage.h"
#include "board/ice.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "tests/game/explosion_fixture.h"

using namespace special_test;
using T = ITEM_TYPE;

namespace {

int CountNamed(engine::World& w, const std::string& name) {
  int n = 0;
  w.ForEachObject([&](engine::GameObject& o) { n += o.name == name && !o.destroyRequested() ? 1 : 0; });
  return n;
}

// A red run of three cleared by a swipe, with blockers around it:
//   (2, 2) blue rock candy above the middle red: not its colour, stays
//   (3, 4) red rock candy right of the moved red: damaged
//   (4, 1) marshmallow below the left red: destroyed; (5, 1) marshmallow below that: untouched
//   (4, 2) two-layer chocolate below the middle red: one layer less
TEST(Blockers, NeighbourDamageHitsMarshmallowChocolateAndRockCandyOfTheColour) {
  Level lv = Patterned(6, 5);
  Fire(lv, 3, 2, "red");
  Place(lv, 2, 2, "blue_rock_candy");
  Place(lv, 3, 4, "red_rock_candy");
  Place(lv, 4, 1, "marshmallow");
  Place(lv, 5, 1, "marshmallow");
  Place(lv, 4, 2, "chocolate_2");
  lv.props = {{"target_1", "12,5"}, {"target_2", "13,5"}, {"target_3", "3,5"}};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(2, 3, 1, 0);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch));

  EXPECT_TRUE(watch.Gone(4, 1)) << "the marshmallow next to a red";
  EXPECT_FALSE(watch.Hit(5, 1)) << "a marshmallow is not damaged by a marshmallow";
  EXPECT_TRUE(watch.Gone(3, 4)) << "the red rock candy";
  EXPECT_FALSE(watch.Hit(2, 2)) << "the blue rock candy";
  EXPECT_TRUE(watch.Gone(4, 2));
  ASSERT_NE(play.at(4, 2), nullptr);
  EXPECT_EQ(play.at(4, 2)->type, T::CHOCOLATE_1_LAYER) << "one layer less, in the same cell";
  EXPECT_EQ(play.board->target1Left, 4) << "the layer counts for the chocolate goal";
  EXPECT_EQ(play.board->target2Left, 4);
  EXPECT_EQ(play.board->target3Left, 4);
}

// The closing auto-play clears cookies without knocking on: the marshmallow, chocolate and red rock
// candy beside a destroyed red cookie all stay.
TEST(Blockers, NoNeighbourDamageDuringTheClosingAutoPlay) {
  Level lv = Patterned(4, 4);
  lv.items[1][1] = 'r';
  Place(lv, 0, 1, "marshmallow");
  Place(lv, 1, 2, "chocolate_2");
  Place(lv, 2, 1, "red_rock_candy");
  Place(lv, 3, 3, "rainbow");  // a move for the hint search
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  play.at(1, 1)->Destroy(false);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch));
  EXPECT_TRUE(watch.Gone(1, 1));
  EXPECT_EQ(watch.HitCells(), (std::set<std::pair<int, int>>{{1, 1}})) << Describe(watch.HitCells());
}

TEST(Blockers, ADirectHitRemovesRockCandyOfAnyColourAndOneChocolateLayer) {
  Level lv = Patterned(6, 4);
  Fire(lv, 4, 1, "red_column_breaker");
  Place(lv, 0, 1, "blue_rock_candy");
  Place(lv, 2, 1, "chocolate_3");
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(3, 2, 1, 0);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch));
  EXPECT_TRUE(watch.Gone(0, 1));
  EXPECT_TRUE(watch.Gone(2, 1));
  ASSERT_NE(play.at(2, 1), nullptr);
  // Swept and next to swept cookies: still a single hit in one wave.
  EXPECT_EQ(play.at(2, 1)->type, T::CHOCOLATE_2_LAYER);
}

// Three cookies destroyed one after another on ICE_3 clear it layer by layer, each layer counting
// for the ice goal and flying off as a smaller icon; a marshmallow on ice leaves it alone.
TEST(Blockers, IceOfThreeLayersNeedsThreeCookiesAndIgnoresAMarshmallow) {
  Level lv = Patterned(4, 4);
  Place(lv, 3, 3, "marshmallow");
  Place(lv, 0, 3, "rainbow");  // a move for the hint search
  lv.ice = {"3...", "....", "....", "...2"};
  lv.props = {{"target_1", "4,5"}};
  Play play(lv);
  Board& b = *play.board;
  Ice* ice = play.node(0, 0)->ice.get();
  ASSERT_NE(ice, nullptr);
  const T cookie = play.at(0, 0)->type;
  const char* sprites[] = {"Prefabs/Items/ice_2", "Prefabs/Items/ice_1"};
  for (int hit = 1; hit <= 3; ++hit) {
    play.at(0, 0)->Destroy(false);
    play.Run(0.3);
    EXPECT_EQ(b.target1Left, 5 - hit) << hit;
    if (hit == 1) {
      engine::GameObject* icon = play.world().Find("Flying Ice");
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->transform.localScale, (engine::Vec3{0.75f, 0.75f, 0}));
      EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sortingLayer, "On Top UI");
      EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite, "Prefabs/Items/ice_1");
    }
    if (hit < 3) {
      ASSERT_TRUE(play.node(0, 0)->ice) << hit;
      EXPECT_EQ(static_cast<int>(ice->type), 3 - hit);
      EXPECT_EQ(ice->gameObject->GetComponent<engine::SpriteRenderer>()->sprite, sprites[hit - 1]);
    } else {
      EXPECT_FALSE(play.node(0, 0)->ice) << "the last layer is gone";
    }
    play.node(0, 0)->GenerateItem(cookie);  // the next cookie on the same cell
  }
  play.Run(1.5);
  EXPECT_EQ(CountNamed(play.world(), "Flying Ice"), 0) << "all landed";

  Ice* under = play.node(3, 3)->ice.get();
  play.at(3, 3)->Destroy(false);
  play.Run(0.3);
  EXPECT_EQ(play.at(3, 3), nullptr);
  ASSERT_TRUE(play.node(3, 3)->ice);
  EXPECT_EQ(under->type, ICE_TYPE::ICE_2);
  EXPECT_EQ(b.target1Left, 2);
}

// Two bombs whose blocks both cover a caged cookie: the first hit breaks the cage, the second in
// the same wave finds the cookie still marked and leaves it.
TEST(Blockers, ACagedCookieSurvivesASecondHitInTheSameWave) {
  Level lv = Patterned(6, 6);
  // Each bomb takes the pattern's colour of the cell it is swapped into: nothing lines up.
  Place(lv, 3, 2, "green_bomb_breaker");
  Place(lv, 3, 3, "yellow_bomb_breaker");
  lv.cages = {"", "", "...c.."};
  lv.props = {{"target_1", "9,3"}};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Item* caged = play.at(2, 3);
  Watch watch(play);
  play.Swipe(3, 2, 0, 1);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch));
  EXPECT_EQ(watch.Piece(2, 3), caged);
  EXPECT_FALSE(play.node(2, 3)->cage);
  EXPECT_EQ(play.board->target1Left, 2) << "one cage, counted once";
  EXPECT_EQ(CountNamed(play.world(), "Flying Cage"), 1);
  // Both blocks went around it.
  for (auto [i, j] : {std::pair{2, 1}, {2, 2}, {2, 4}, {4, 1}, {4, 4}}) EXPECT_TRUE(watch.Gone(i, j)) << i << "," << j;
}

// The end of a move moves gingerbread: one climbs, one under a chocolate stays, one at the top
// turns into a cookie of a level colour (blue, the only weighted one). Each "move" here is a press
// on a piece (which clears the gingerbread flags, as the start of a swipe does) and a clearing
// routine with nothing to clear, so no refill disturbs the board.
TEST(Gingerbread, ClimbsIsBlockedByChocolateAndBakesIntoACookieAtTheTop) {
  Level lv = Patterned(6, 6);
  Place(lv, 4, 0, "purple_gingerbread");
  Place(lv, 3, 1, "purple_gingerbread");
  Place(lv, 2, 1, "chocolate_1");
  Place(lv, 0, 2, "purple_gingerbread");
  Place(lv, 5, 5, "rainbow");  // a move for the hint search
  lv.props = {{"target_1", "11,5"}, {"cookies_weight", "1,0,0,0,0,0"}, {"gingerbread_generate_marker", "4"},
              {"gingerbread_max_on_board", "0"}};
  Play play(lv);
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Item* climber = play.at(4, 0);
  Item* above = play.at(3, 0);
  Item* blocked = play.at(3, 1);
  Item* top = play.at(0, 2);
  auto move = [&] {
    play.Drag(play.ScreenOf(5, 3), {0, 0});
    EXPECT_FALSE(b.movingGingerbread);
    b.FindMatches();
    play.Settle();
  };
  move();
  EXPECT_EQ(play.at(3, 0), climber) << play.Dump();
  EXPECT_EQ(play.at(4, 0), above) << "the piece above went down in its place";
  EXPECT_EQ(climber->gameObject->transform.localPosition, b.NodeLocalPosition(3, 0));
  EXPECT_EQ(above->gameObject->transform.localPosition, b.NodeLocalPosition(4, 0));
  EXPECT_EQ(play.at(3, 1), blocked) << "a chocolate above holds it";
  EXPECT_EQ(play.at(0, 2), top);
  EXPECT_EQ(top->type, T::COOKIE_1) << "at the top it turned into a cookie";
  EXPECT_EQ(top->color, 1);
  EXPECT_TRUE(b.skipGenerateGingerbread);
  EXPECT_EQ(b.target1Left, 5) << "lost for the goal";

  move();
  EXPECT_EQ(play.at(2, 0), climber) << play.Dump();
  EXPECT_EQ(play.at(3, 1), blocked);
}

TEST(Gingerbread, GenerationRespectsTheLimitAndSkipsAtMostTwoMovesInARow) {
  Level lv = Patterned(4, 5);
  Place(lv, 0, 4, "rainbow");
  lv.props = {{"target_1", "11,2"}, {"gingerbread", "0,0,0,1,0,0"}, {"gingerbread_weight", "0,0,0,1,0,0"},
              {"gingerbread_generate_marker", "1,3"}, {"gingerbread_max_on_board", "1"}};
  Play play(lv, 7);
  Board& b = *play.board;
  auto nextMove = [&] { b.skipGenerateGingerbread = b.movingGingerbread = b.generatingGingerbread = false; };

  int skippedInARow = 0, longestSkip = 0;
  bool placed = false;
  for (int k = 0; k < 10 && !placed; ++k) {
    nextMove();
    placed = b.GenerateGingerbread();
    skippedInARow = placed ? 0 : skippedInARow + 1;
    longestSkip = std::max(longestSkip, skippedInARow);
  }
  ASSERT_TRUE(placed);
  EXPECT_LE(longestSkip, 2);
  EXPECT_TRUE(b.generatingGingerbread);
  const std::vector<Item*> on = b.GingerbreadOnBoard();
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0]->type, T::GINGERBREAD_4);
  EXPECT_EQ(on[0]->node->i, 3);
  EXPECT_TRUE(on[0]->node->j == 1 || on[0]->node->j == 3);
  EXPECT_FALSE(b.GenerateGingerbread()) << "once per move";

  // One is on the board and the limit is one: no second, whatever the goal still needs.
  for (int k = 0; k < 6; ++k) {
    nextMove();
    EXPECT_FALSE(b.GenerateGingerbread());
  }
  EXPECT_EQ(b.GingerbreadOnBoard().size(), 1u);
  EXPECT_EQ(b.skipGingerbreadCount, 0) << "the limit stops it before the coin";
}

TEST(Gingerbread, AGoalWithoutGenerationColumnsGeneratesNoneAndSaysSoOnce) {
  Level lv = Patterned(4, 5);
  Place(lv, 0, 4, "rainbow");
  lv.props = {{"target_1", "11,2"}, {"gingerbread", "0,0,0,1,0,0"}, {"gingerbread_weight", "0,0,0,1,0,0"},
              {"gingerbread_max_on_board", "3"}};
  Play play(lv);
  Board& b = *play.board;
  engine::LogCapture log;
  for (int k = 0; k < 8; ++k) {
    b.skipGenerateGingerbread = b.movingGingerbread = b.generatingGingerbread = false;
    EXPECT_FALSE(b.GenerateGingerbread());
  }
  EXPECT_TRUE(b.GingerbreadOnBoard().empty());
  int lines = 0;
  for (const std::string& line : log.lines()) lines += line.find("gingerbread_generate_marker") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(Quotas, CollectiblesAndMarshmallowsTheRefillMayStillAdd) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    std::map<std::string, std::string> props;
    std::vector<T> collectibles;
    bool marshmallow;
  } cases[] = {
      {"kind 3 with 4 left and one on the board: three more", {"Kbgo", "gobg"},
       {{"target_1", "5,4,3"}, {"collectible_max_on_board", "5"}}, {T::COLLECTIBLE_3, T::COLLECTIBLE_3, T::COLLECTIBLE_3},
       false},
      {"two kinds, each short by its own count", {"Kbgo", "gobg"},
       {{"target_1", "5,1,3"}, {"target_3", "5,2,7"}, {"collectible_max_on_board", "5"}},
       {T::COLLECTIBLE_7, T::COLLECTIBLE_7}, false},
      {"the board limit reached: none, whatever the goals need", {"KKgo", "gobg"},
       {{"target_1", "5,4,3"}, {"collectible_max_on_board", "2"}}, {}, false},
      {"marshmallow goal of 2 with one extra allowed and two on the board: one more", {"MbMo", "gobg"},
       {{"target_1", "3,2"}, {"marshmallow_more_than_target", "1"}}, {}, true},
      {"the same with three on the board: none", {"MbMo", "gMbg"},
       {{"target_1", "3,2"}, {"marshmallow_more_than_target", "1"}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv;
    lv.items = c.items;
    lv.legend = {{'K', "collectible_3"}, {'M', "marshmallow"}};
    lv.props = c.props;
    Play play(lv, 1, false);
    EXPECT_EQ(play.board->CheckGenerateCollectible(), c.collectibles);
    EXPECT_EQ(play.board->CheckGenerateMarshmallow(), c.marshmallow);
  }
}

}  // namespace
