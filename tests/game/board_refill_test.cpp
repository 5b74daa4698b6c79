// Gravity and refill: straight falls through gaps, new pieces entering stacked from above,
// diagonal slides around what cannot move, the fall animations and the refill's quotas.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;
using T = ITEM_TYPE;

namespace {

// New pieces are purple, a colour none of these boards holds. The boards are watched before the
// level's start has opened input, so no hint search or re-colouring runs meanwhile.
Level Purple(Level lv) {
  lv.props.insert({"cookies", "1,1,1,1,1,1"});
  lv.props.insert({"cookies_weight", "0,0,0,1,0,0"});
  return lv;
}

engine::Vec3 At(Item* p) { return p->gameObject->transform.localPosition; }

void Clear(Play& play, std::initializer_list<std::pair<int, int>> cells) {
  for (auto [i, j] : cells) play.at(i, j)->Destroy(false);
  play.board->FindMatches();
}

TEST(Refill, AColumnClosesItsGapAndNewPiecesEnterStackedFromAbove) {
  Level lv = Purple({});
  lv.items = {"b", "g", "o", "b", "g", "o", "b", "g", "o"};
  Play play(lv, 1, false);
  Board& b = *play.board;
  Item* top[3] = {play.at(0, 0), play.at(1, 0), play.at(2, 0)};
  Clear(play, {{3, 0}, {4, 0}});
  ASSERT_TRUE(play.RunUntil([&] { return play.at(0, 0) && !play.at(0, 0)->destroying && play.at(0, 0) != top[0]; }, 2));
  // The refill has just run: links moved at once, pictures not yet.
  const float pitch = Board::NodeSize();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(play.at(k + 2, 0), top[k]);
    EXPECT_NEAR(At(top[k]).y, b.NodeLocalPosition(k, 0).y, 1e-4);
  }
  Item* fresh[2] = {play.at(0, 0), play.at(1, 0)};
  EXPECT_NEAR(At(fresh[1]).y, b.NodeLocalPosition(0, 0).y + pitch, 1e-4);      // row -1
  EXPECT_NEAR(At(fresh[0]).y, b.NodeLocalPosition(0, 0).y + 2 * pitch, 1e-4);  // row -2
  EXPECT_EQ(fresh[0]->type, T::COOKIE_4);
  EXPECT_EQ(b.droppingItems, 5);
  // Everything falls two cells, at dropTime per cell.
  const double start = play.world().time();
  ASSERT_TRUE(play.RunUntil([&] { return b.droppingItems == 0; }, 2));
  EXPECT_NEAR(play.world().time() - start, 2 * play.config().dropTime, 1.5 / 60);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(At(play.at(i, 0)).y, b.NodeLocalPosition(i, 0).y, 1e-4);
  EXPECT_GE(play.Played("drop"), 1);
}

TEST(Refill, PiecesFallThroughAGapAndNeverRestInIt) {
  Level lv = Purple({});
  lv.items = {"b", "g", "-", "o", "b", "g"};
  lv.tiles = {".", ".", ":", ".", ".", "."};
  Play play(lv, 1, false);
  Item* green = play.at(1, 0);
  Item* blue = play.at(0, 0);
  Clear(play, {{4, 0}});
  bool restedInGap = false;
  float lowestGreen = 100;
  play.RunUntil([&] {
    restedInGap |= play.at(2, 0) != nullptr;
    if (green->node == play.node(3, 0)) lowestGreen = std::min(lowestGreen, At(green).y);
    return play.board->matching == 0;
  });
  EXPECT_FALSE(restedInGap);
  EXPECT_EQ(play.at(3, 0), green);  // through the gap into the cell below it
  EXPECT_EQ(play.at(1, 0), blue);
  EXPECT_EQ(play.at(4, 0)->type, T::COOKIE_3);
  ASSERT_NE(play.at(0, 0), nullptr);
  EXPECT_EQ(play.at(0, 0)->type, T::COOKIE_4);
  EXPECT_NEAR(lowestGreen, play.board->NodeLocalPosition(3, 0).y, 1e-4);
}

// The piece cleared under the chocolate takes one of its two layers; the one left still holds
// the cell above.
TEST(Refill, ACellUnderAChocolateIsFilledByASlideFromUpLeftElseUpRight) {
  Level lv = Purple({});
  lv.items = {"bgob", "gCbg", "obgo", "bobg"};
  lv.legend = {{'C', "chocolate_2"}};
  for (bool leftCaged : {false, true}) {
    SCOPED_TRACE(leftCaged);
    Level l = lv;
    if (leftCaged) l.cages = {"....", "c...", "....", "...."};
    Play play(l, 1, false);
    Board& b = *play.board;
    EXPECT_FALSE(play.node(2, 1)->CanGenerateNewItem());
    Item* slider = leftCaged ? play.at(1, 2) : play.at(1, 0);
    const engine::Vec3 from = b.NodeLocalPosition(1, leftCaged ? 2 : 0);
    const engine::Vec3 to = b.NodeLocalPosition(2, 1);
    Clear(play, {{2, 1}});
    ASSERT_TRUE(play.RunUntil([&] { return play.at(2, 1) == slider; }, 2));
    EXPECT_EQ(slider->dropPath, (std::vector<engine::Vec3>{from, to}));
    // Half way through its one cell of fall it is half way along the diagonal.
    play.Run(play.config().dropTime / 2);
    const engine::Vec3 mid = At(slider);
    EXPECT_NEAR(mid.x, (from.x + to.x) / 2, 0.1);
    EXPECT_NEAR(mid.y, (from.y + to.y) / 2, 0.1);
    play.Settle();
    EXPECT_EQ(play.at(2, 1), slider);
    EXPECT_EQ(At(slider), to);
    EXPECT_TRUE(slider->dropPath.empty());
    EXPECT_EQ(play.at(1, 1)->type, T::CHOCOLATE_1_LAYER);
  }
}

TEST(Refill, ALongSlideFollowsTheCellCentresAtOneCellPerDropTime) {
  // Under the chocolate three cells are cleared (it loses one of its three layers): the blue
  // up-left of the top one slides in and falls two more cells, ending at (3, 1).
  Level lv = Purple({});
  lv.items = {"bC", "go", "og", "gb"};
  lv.legend = {{'C', "chocolate_3"}};
  Play play(lv, 1, false);
  Board& b = *play.board;
  Item* blue = play.at(0, 0);
  const std::vector<engine::Vec3> path = {b.NodeLocalPosition(0, 0), b.NodeLocalPosition(1, 1),
                                          b.NodeLocalPosition(2, 1), b.NodeLocalPosition(3, 1)};
  Clear(play, {{1, 1}, {2, 1}, {3, 1}});
  ASSERT_TRUE(play.RunUntil([&] { return blue->dropping; }, 2));
  EXPECT_EQ(play.at(3, 1), blue);
  // Every frame of the fall lies on the way: the diagonal step, then straight down.
  auto onPath = [&](engine::Vec3 p) {
    for (size_t k = 1; k < path.size(); ++k) {
      const engine::Vec3 a = path[k - 1], d = path[k] - a;
      const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.f, 1.f);
      if (engine::Vec3::Distance(p, a + d * t) < 1e-3f) return true;
    }
    return false;
  };
  const double start = play.world().time();
  while (blue->dropping && play.world().time() - start < 2) {
    EXPECT_TRUE(onPath(At(blue))) << At(blue).x << ", " << At(blue).y;
    play.Frame();
  }
  EXPECT_NEAR(play.world().time() - start, 3 * play.config().dropTime, 1.5 / 60);
  EXPECT_EQ(At(blue), path.back());
}

TEST(Refill, APieceAtItsCellDoesNotFall) {
  Level lv = Purple({});
  lv.items = {"bg"};
  Play play(lv, 1, false);
  Item* p = play.at(0, 0);
  p->gameObject->transform.localPosition = play.board->NodeLocalPosition(0, 0) + engine::Vec3(0.05f, -0.05f, 0);
  p->Drop();
  EXPECT_FALSE(p->dropping);
  EXPECT_EQ(play.board->droppingItems, 0);
  EXPECT_FALSE(play.world().tweens().IsRunningOn(p->gameObject));
}

// Two clearings overlap in one column: the second one's refill gives a falling piece a cell one
// further down while it is still on its way. The running fall is kept, and the piece goes on to
// its new cell the moment that fall ends, rather than resting between cells until some later refill.
TEST(Refill, APieceWhoseCellChangesWhileItFallsGoesOnToItAsSoonAsItsFallEnds) {
  Level lv = Purple({});
  lv.items = {"b", "g", "o", "b", "g", "o", "b", "g", "o"};
  Play play(lv, 1, false);
  Board& b = *play.board;
  Item* top = play.at(0, 0);
  Clear(play, {{3, 0}, {4, 0}, {5, 0}, {6, 0}});
  ASSERT_TRUE(play.RunUntil([&] { return top->dropping; }, 2));
  EXPECT_EQ(top->node, play.node(4, 0));  // a fall of four cells, 0.4 s
  Clear(play, {{8, 0}});                 // its refill comes while the fall runs
  bool movedOnWhileFalling = false;
  ASSERT_TRUE(play.RunUntil([&] {
    movedOnWhileFalling |= top->dropping && top->node == play.node(5, 0);
    return !top->dropping;
  }, 3));
  EXPECT_TRUE(movedOnWhileFalling) << "the second refill came during the fall";
  // When it stops, it stands on the cell it now holds.
  EXPECT_EQ(top->node, play.node(5, 0));
  EXPECT_NEAR(At(top).y, b.NodeLocalPosition(5, 0).y, 1e-4);
}

// Empties the cells (their pieces gone at once), so the refill can be asked directly.
void Empty(Play& play, int rows) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < play.loader().column; ++j) {
      play.at(i, j)->gameObject->Destroy();
      play.node(i, j)->item.reset();
    }
}

TEST(Refill, AtMostOneMarshmallowPerRefill) {
  Level lv = Purple({});
  lv.items = {"bgobgobg", "gobgobgo"};
  lv.props["target_1"] = "3,40";
  int seedsWithOne = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Play play(lv, seed, false);
    ASSERT_TRUE(play.board->CheckGenerateMarshmallow());
    Empty(play, 2);
    play.board->GenerateNewItems(false, engine::Vec3::Zero());
    int marshmallows = 0;
    for (Item* p : play.board->GetListItems()) marshmallows += p && p->IsMarshmallow();
    EXPECT_LE(marshmallows, 1) << "seed " << seed;
    seedsWithOne += marshmallows == 1;
    // Without the falling start, each new piece stands in its cell.
    for (int j = 0; j < 8; ++j) EXPECT_EQ(At(play.at(0, j)), play.board->NodeLocalPosition(0, j));
  }
  EXPECT_GT(seedsWithOne, 8);
}

TEST(Refill, CollectiblesEnterOnlyTheTopRowOfMarkedColumns) {
  Level lv = Purple({});
  lv.items = {"bgobg", "gobgo", "obgob"};
  lv.props = {{"target_2", "5,10,3"}, {"collectible_max_on_board", "10"}, {"collectible_generate_marker", "2"}};
  lv = Purple(lv);
  int made = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Play play(lv, seed, false);
    Empty(play, 2);
    play.board->GenerateNewItems(true, engine::Vec3::Zero());
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 5; ++j) {
        Item* p = play.at(i, j);
        if (!p || !p->IsCollectible()) continue;
        EXPECT_EQ(i, 0);
        EXPECT_EQ(j, 2);
        EXPECT_EQ(p->type, T::COLLECTIBLE_3);
        ++made;
      }
  }
  EXPECT_GT(made, 2);
}

}  // namespace

TEST(Refill, AQuietRefillPutsNoCookieWhereItWouldLineUp) {
  // Row 0 refills over two blues and two greens: a blue at (0, 0) or a green at (0, 1) would line up.
  Level lv;
  lv.items = {"obg", "bgo", "bgo"};
  lv.props["cookies"] = "1,1,0,0,0,0";
  lv.props["cookies_weight"] = "1,1,0,0,0,0";
  int linedUpWhenLoud = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    for (const bool quiet : {false, true}) {
      Play play(lv, seed, false);
      play.board->refillWaves = quiet ? Board::quietRefillAfter + 1 : 0;
      Empty(play, 1);
      play.board->GenerateNewItems(false, engine::Vec3::Zero());
      const bool linesUp = play.at(0, 0)->type == T::COOKIE_1 || play.at(0, 1)->type == T::COOKIE_2;
      if (quiet) EXPECT_FALSE(linesUp) << "seed " << seed;
      else linedUpWhenLoud += linesUp;
    }
  }
  EXPECT_GT(linedUpWhenLoud, 0);
}
