// Level 1 shows a hand that swipes a matching pair until the player's first move.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "gameplay/play_scene_display.h"
#include "gameplay/tutorial_hand.h"
#include "scenes/install_game.h"
#include "tests/game/board_fixture.h"

namespace {

using board_test::Level;
using board_test::Play;

// The scene's display on the fixture's board, with the level number the player chose.
struct Lesson {
  Play play;
  explicit Lesson(const Level& lv, int level) : play(lv, 1, false) {
    play.loader().level = level;
    RegisterGameDialogs(play.world());
    BuildPlaySceneDisplay(play.world(), *play.board);
    play.RunUntilInput();
  }
  engine::GameObject* Hand() { return play.world().Find("TutorialHand"); }
  bool HandShown() {
    engine::GameObject* h = Hand();
    return h && h->GetComponent<engine::SpriteRenderer>()->enabled;
  }
  // The cell under the hand's fingertip.
  Node* Under() {
    engine::GameObject* h = Hand();
    const engine::Vec3 tip = h->position() + engine::Vec3{-0.1146f, 0.4583f, 0};  // (38, 8) of 96, 1.1 units
    Node* best = nullptr;
    float bestDistance = 1e9f;
    for (int i = 0; i < play.loader().row; ++i)
      for (int j = 0; j < play.loader().column; ++j)
        if (Item* p = play.at(i, j)) {
          const engine::Vec3 d = p->gameObject->position() - tip;
          if (const float dd = d.x * d.x + d.y * d.y; dd < bestDistance) bestDistance = dd, best = play.node(i, j);
        }
    return bestDistance < 0.05f ? best : nullptr;
  }
};

Level Board5() {
  Level lv;
  lv.items = {"rrbyo", "gbroy", "byogr", "yogrb", "ogybr"};  // no line yet; the red under the pair makes one
  lv.props = {{"cookies", "1,1,1,0,1,1"}};
  return lv;
}

TEST(TutorialHand, OnLevelOneTheHandSwipesAPairThatMatchesAndGoesWithTheFirstMove) {
  Lesson l(Board5(), 1);
  ASSERT_NE(l.Hand(), nullptr);
  // Watch one swipe: where the fingertip rests first and where it ends.
  Node *from = nullptr, *to = nullptr;
  for (int f = 0; f < 180 && !to; ++f) {
    l.play.Frame();
    if (!l.HandShown()) continue;
    Node* under = l.Under();
    if (!from) from = under;
    else if (under && under != from) to = under;
  }
  ASSERT_NE(from, nullptr) << "the hand never showed on a piece; state " << int(l.play.board->state) << " matching "
                           << l.play.board->matching << " lock " << l.play.board->lockSwap << " hand "
                           << (l.Hand() ? l.Hand()->position().x : -99);
  ASSERT_NE(to, nullptr) << "the hand never reached another piece";
  EXPECT_EQ(std::abs(from->i - to->i) + std::abs(from->j - to->j), 1) << "a neighbour";
  EXPECT_TRUE(l.HandShown());

  // A swap that matches nothing swaps back and spends nothing: the lesson goes on.
  const int moves = l.play.board->moveLeft;
  l.play.Swipe(4, 0, 0, 1);
  l.play.Settle();
  ASSERT_EQ(l.play.board->moveLeft, moves) << l.play.Dump();
  EXPECT_TRUE(l.play.RunUntil([&] { return l.HandShown(); }, 3)) << "the hand comes back";

  // Doing what it shows is a move the board takes: a move is spent and the hand goes.
  l.play.Swipe(from->i, from->j, to->i - from->i, to->j - from->j);
  EXPECT_FALSE(l.HandShown()) << "not while the finger is on the board";
  l.play.Settle();
  EXPECT_EQ(l.play.board->moveLeft, moves - 1) << l.play.Dump();
  l.play.Run(3);
  EXPECT_EQ(l.Hand(), nullptr);
}

TEST(TutorialHand, OtherLevelsHaveNone) {
  Lesson l(Board5(), 2);
  EXPECT_EQ(l.Hand(), nullptr);
}

TEST(TutorialHand, FindsTheFirstSwapThatLinesUpThreeOrNone) {
  struct Case {
    std::vector<std::string> items;
    int fi, fj, ti, tj;  // the swap, row by row from the top; -1 for none
  };
  const Case cases[] = {
      {{"rrg", "gbr", "bgb"}, 0, 2, 1, 2},  // the red under the top row's pair moves up
      {{"grb", "rbg", "rgr"}, 0, 0, 0, 1},  // green right: its red neighbour completes the left column
      {{"rgb", "gbr", "brg"}, -1, -1, -1, -1},  // every line holds three colours: no swap makes one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[0] + "/" + c.items[1] + "/" + c.items[2]);
    Level lv;
    lv.items = c.items;
    lv.props = {{"cookies", "1,1,0,0,1,0"}};
    Play play(lv, 1, false);  // the grid is built; no hint or re-colouring has run
    const TutorialHand::Swipe swipe = TutorialHand::FindSwipe(*play.board);
    if (c.fi < 0) {
      EXPECT_EQ(swipe.from, nullptr);
      EXPECT_EQ(swipe.to, nullptr);
      continue;
    }
    ASSERT_NE(swipe.from, nullptr);
    EXPECT_EQ(swipe.from, play.node(c.fi, c.fj));
    EXPECT_EQ(swipe.to, play.node(c.ti, c.tj));
  }
}

}  // namespace
