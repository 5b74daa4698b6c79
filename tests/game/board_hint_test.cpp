// Hints for an idle player and the re-colouring of a board without any move.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;
using T = ITEM_TYPE;

namespace {

std::vector<Item*> Hinted(Play& play) {
  std::vector<Item*> out;
  for (const auto& h : play.board->hintItems) out.push_back(h.get());
  return out;
}

float Turn(Item* p) { return p->gameObject->transform.localEulerAngles.z; }

TEST(Hint, ARainbowNextToAMovablePieceIsTheHintAndShakesAlone) {
  Level lv;
  lv.items = {"*bgo", "gorr", "brbg"};  // (2,1) up would also make a red line
  lv.legend = {{'*', "rainbow"}};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  Item* rainbow = play.at(0, 0);
  EXPECT_EQ(Hinted(play), std::vector<Item*>{rainbow});
  // After the idle delay the rainbow shakes and nothing else turns.
  play.Run(play.config().hintDelay - 0.1);
  EXPECT_EQ(Turn(rainbow), 0);
  float most = 0;
  bool othersStill = true;
  play.RunUntil([&] {
    most = std::max(most, std::abs(Turn(rainbow)));
    for (Item* p : play.board->GetListItems())
      if (p && p != rainbow && Turn(p) != 0) othersStill = false;
    return false;
  }, 1.0);
  EXPECT_GT(most, 1.f);
  EXPECT_TRUE(othersStill);
  play.Run(0.3);  // the shake is over and the piece turned back
  EXPECT_NEAR(Turn(rainbow), 0, 1e-3);
}

TEST(Hint, TheSearchOrderDecidesWhichMoveIsShown) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    std::vector<std::string> cages;
    std::vector<std::pair<int, int>> hint;  // in hintItems order
  } cases[] = {
      {"two neighbouring breakers: the neighbour, then the first breaker", {"bVgo", "gHrr", "brbg"}, {},
       {{1, 1}, {0, 1}}},
      {"pattern 1 at (0, 2): the red below moves up", {"rrb", "gbr"}, {}, {{1, 2}, {0, 1}, {0, 0}}},
      {"four blue neighbours, only the bottom one free: the top one is dropped",
       {"rbg", "bob", "gbr"},
       {".c.", "c.c", "..."},
       {{1, 0}, {1, 2}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv;
    lv.items = c.items;
    lv.cages = c.cages;
    lv.legend = {{'V', "green_column_breaker"}, {'H', "orange_row_breaker"}};
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    std::vector<Item*> expected;
    for (auto [i, j] : c.hint) expected.push_back(play.at(i, j));
    EXPECT_EQ(Hinted(play), expected);
  }
}

// A rainbow is a move only beside a piece the swap takes it with. Beside marshmallow, gingerbread
// or collectibles alone every swap of it goes back, so with no other move the board is dead and is
// re-coloured, instead of waiting for ever with a hint that cannot be played.
TEST(Hint, ARainbowBesidePiecesItCannotBeSwappedWithIsNoMove) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
  } cases[] = {
      {"beside marshmallows", {"*mb", "mgo", "bog"}},
      {"beside a gingerbread and a collectible", {"*Gb", "Kgo", "bog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv;
    lv.items = c.items;
    lv.legend = {{'*', "rainbow"}, {'m', "marshmallow"}, {'G', "blue_gingerbread"}, {'K', "collectible_4"}};
    lv.props = {{"cookies", "1,1,1,0,0,0"}, {"cookies_weight", "1,1,1,0,0,0"}, {"target_1", "1,500"}};
    Play play(lv);
    Board& b = *play.board;
    Item* rainbow = play.at(0, 0);
    EXPECT_FALSE(b.GetHintByRainbowItem());
    EXPECT_EQ(b.state, GAME_STATE::NO_MATCHES_REGENERATING) << "the dead board is noticed";
    // Swiping the rainbow onto its neighbours still does nothing: the swap the hint would offer.
    ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::WAITING_USER_SWAP && b.matching == 0 && !b.lockSwap; }, 20));
    EXPECT_TRUE(b.GetHintByColor()) << "the re-coloured board has a move";
    if (play.at(0, 0) == rainbow && play.at(0, 1) && !play.at(0, 1)->IsCookie()) {
      const int moves = b.moveLeft;
      play.Swipe(0, 0, 0, 1);
      play.Run(0.6);
      EXPECT_EQ(play.at(0, 0), rainbow);
      EXPECT_EQ(b.moveLeft, moves);
    }
  }
}

// No move anywhere: the announcement, the slide out, the re-colouring and the slide back, then
// play goes on. Each colour stands once per row and column, so no swap can line up three.
Level DeadBoard() {
  Level lv;
  lv.items = {"bgo", "gob", "obg"};
  // A goal not met: the board plays on after the re-colouring's clearing.
  lv.props = {{"cookies", "1,1,1,0,0,0"}, {"cookies_weight", "1,1,1,0,0,0"}, {"target_1", "1,500"}};
  return lv;
}

TEST(Hint, ADeadBoardIsAnnouncedSlidOutRecolouredAndSlidBack) {
  Play play(DeadBoard(), 1, false);
  play.board->noMatchesPopup = play.AddOpener(PopupPrefabs::NoMatchesdPopup);
  play.RunUntilInput();
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::NO_MATCHES_REGENERATING);
  const double t0 = play.world().time();
  EXPECT_TRUE(b.lockSwap);
  EXPECT_NE(play.world().Find("NoMatchesdPopup(Clone)"), nullptr);
  EXPECT_EQ(play.Played("UIPopupNoMatches"), 1);
  const std::string before = play.Dump();

  play.Run(2.5);  // the popup has closed; the board still stands
  EXPECT_EQ(play.world().Find("NoMatchesdPopup(Clone)"), nullptr);
  EXPECT_NEAR(b.gameObject->transform.localPosition.x, 0, 1e-4);
  play.Run(1.5);  // slid out by one screen width
  const float width = 2 * play.world().camera().aspect() * play.world().camera().orthographicSize;
  EXPECT_NEAR(b.gameObject->transform.localPosition.x, -width, 1e-3);
  EXPECT_EQ(play.Dump(), before);
  EXPECT_EQ(b.state, GAME_STATE::NO_MATCHES_REGENERATING);

  ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::WAITING_USER_SWAP; }, 3));
  EXPECT_NEAR(play.world().time() - t0, 1.5 + 1.5 + 1.5 + 0.5, 0.2);
  EXPECT_NEAR(b.gameObject->transform.localPosition.x, 0, 1e-3);
  EXPECT_NE(play.Dump(), before);
  // The clearing routine removes what the re-colouring lined up and opens input again.
  ASSERT_TRUE(play.RunUntil([&] { return b.matching == 0 && !b.lockSwap; }, 5));
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty());
  EXPECT_FALSE(b.hintItems.empty());
}

// A re-coloured board that held a line would clear it at once, and the line would count toward
// the goals and the score with no move of the player's. On a board this size in three colours
// nearly every random re-colouring holds one.
TEST(Hint, AReColouredBoardHoldsNoLineAndHasAMove) {
  Level lv;
  lv.items = {"bgobgo", "gobgob", "obgobg", "bgobgo", "gobgob", "obgobg"};  // no swap lines up three
  lv.props = {{"cookies", "1,1,1,0,0,0"}, {"cookies_weight", "1,1,1,0,0,0"}, {"target_1", "2,100,1"}};
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    Play play(lv, seed, false);
    Board& b = *play.board;
    play.RunUntilInput();
    ASSERT_EQ(b.state, GAME_STATE::NO_MATCHES_REGENERATING);
    const int goal = b.target1Left, score = b.score, moves = b.moveLeft;
    ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::WAITING_USER_SWAP; }, 8));
    // The clearing routine has begun by now: a line would be on its way out already.
    EXPECT_EQ(b.destroyingItems, 0);
    EXPECT_TRUE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty()) << play.Dump();
    const std::string recoloured = play.Dump();
    ASSERT_TRUE(play.RunUntil([&] { return b.matching == 0 && !b.lockSwap; }, 5)) << "still clearing";
    EXPECT_EQ(play.Dump(), recoloured) << "nothing cleared by itself";
    EXPECT_EQ(b.target1Left, goal);
    EXPECT_EQ(b.score, score);
    EXPECT_EQ(b.moveLeft, moves);
    EXPECT_TRUE(b.GetHintByColor()) << "the player has a move";
  }
}

TEST(Hint, ADeadBoardIsReColouredEvenWithHintsOff) {
  Play play(DeadBoard(), 1, false);
  play.config().showHint = false;
  play.RunUntilInput();
  EXPECT_EQ(play.board->state, GAME_STATE::NO_MATCHES_REGENERATING);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->state == GAME_STATE::WAITING_USER_SWAP; }, 8));
  EXPECT_TRUE(play.board->GetHintByColor());
}

TEST(Hint, ABoardNoReColouringCanSaveIsLost) {
  Level lv;
  lv.items = {"mmm", "mmm"};
  lv.legend = {{'m', "marshmallow"}};
  Play play(lv, 1, false);
  play.board->losePopup = play.AddOpener(PopupPrefabs::LosePopup);
  engine::LogCapture log;
  play.RunUntilInput();
  ASSERT_TRUE(play.RunUntil([&] { return play.board->state == GAME_STATE::OPENING_POPUP; }, 10));
  EXPECT_TRUE(log.Contains("No move is possible after"));
  EXPECT_NE(play.world().Find("LosePopup(Clone)"), nullptr);
  EXPECT_EQ(play.Played("UIPopupLose"), 1);
  EXPECT_EQ(play.board->moveLeft, 0);
  EXPECT_FALSE(play.board->lockSwap);
  EXPECT_EQ(play.board->checkHintCall, 0);
  play.Run(5);  // and it stays lost; nothing keeps re-colouring
  EXPECT_EQ(play.board->state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(play.Played("UIPopupNoMatches"), 1);
}

TEST(Hint, TheShuffleDrawsFromTheWorldsGenerator) {
  {
    Play play(DeadBoard(), 1, false);
    engine::Random untouched = play.world().random();
    std::vector<int> colors = {1, 2, 3, 4, 5, 6};
    play.board->Shuffle(colors);
    EXPECT_NE(untouched.NextU32(), play.world().random().NextU32());
    std::vector<int> sorted = colors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::vector<int> one = {7};
    play.board->Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
  }

  // So one seed replays the re-colouring of a dead board exactly.
  auto regenerated = [](uint64_t seed) {
    Play p(DeadBoard(), seed, false);
    p.RunUntilInput();
    p.RunUntil([&] { return p.board->state == GAME_STATE::WAITING_USER_SWAP && p.board->matching == 0; }, 10);
    return p.Dump();
  };
  EXPECT_EQ(regenerated(3), regenerated(3));
  EXPECT_NE(regenerated(3), regenerated(4));
}

}  // namespace

// A board in the middle of a clearing has empty cells for a moment: no move there is no verdict.
// The clearing routine looks again when the move is over, on the refilled board.
TEST(Hint, ABoardStillClearingIsNotTakenForADeadOne) {
  Level lv;
  lv.items = {"bgob", "gobg", "obgr", "grrb"};
  // Refilled in two colours, the board has moves again; the goal is not met, so play goes on.
  lv.props = {{"cookies", "1,1,1,1,1,1"}, {"cookies_weight", "0,0,0,1,0,1"}, {"target_1", "1,500"}};
  Play play(lv);
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  for (Item* p : b.GetListItems()) p->Destroy(false);
  b.FindMatches();
  ASSERT_TRUE(play.RunUntil([&] { return b.destroyingItems == 0; }, 1));
  ASSERT_EQ(b.matching, 1);
  ASSERT_EQ(play.at(0, 0), nullptr);  // the board is empty until the refill
  b.Hint();
  bool regenerated = false;
  play.Run(0.5);
  ASSERT_TRUE(play.RunUntil([&] {
    regenerated |= b.state == GAME_STATE::NO_MATCHES_REGENERATING;
    return b.matching == 0 && !b.lockSwap;
  }, 30));
  play.Run(0.2);
  EXPECT_FALSE(regenerated);
  EXPECT_EQ(play.Played("UIPopupNoMatches"), 0);
  EXPECT_EQ(b.matching, 0);
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(b.hintItems.empty()) << "the refilled board's move is found";
}

// A move that leaves no move behind: the check the move's own clearing routine starts at its end
// finds the board dead.
TEST(Hint, AMoveThatLeavesNoMoveIsFollowedByTheReColouring) {
  Play play(board_test::DeadAfterTheReds());
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  play.Swipe(3, 2, 0, 1);
  EXPECT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::NO_MATCHES_REGENERATING; }, 5)) << play.Dump();
  EXPECT_EQ(b.matching, 0);
}

// The move's own end must not open input in the middle of the re-colouring its hint check started:
// swaps stay locked until the re-coloured board has slid back and its clearing has run.
TEST(Hint, SwapsStayLockedThroughTheReColouringAfterAMove) {
  Play play(board_test::DeadAfterTheReds(), 2);  // a seed whose re-colouring leaves a board with a move
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  play.Swipe(3, 2, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::NO_MATCHES_REGENERATING; }, 5)) << play.Dump();
  bool unlocked = false;
  ASSERT_TRUE(play.RunUntil([&] {
    unlocked |= !b.lockSwap;
    return b.state == GAME_STATE::WAITING_USER_SWAP;
  }, 10));
  EXPECT_FALSE(unlocked) << "unlocked while the board was re-coloured";
  // The board has slid back and its clearing runs: a swipe now does nothing.
  const int moves = b.moveLeft;
  const int swaps = play.Played("swap");
  play.Swipe(3, 3, -1, 0);
  EXPECT_EQ(play.Played("swap"), swaps);
  EXPECT_EQ(b.moveLeft, moves);
  ASSERT_TRUE(play.RunUntil([&] { return !b.lockSwap; }, 30));
  // Input opens on a settled board that has a move.
  EXPECT_EQ(b.matching, 0);
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(b.GetHintByRainbowItem() || b.GetHintByBreaker() || b.GetHintByColor()) << play.Dump();
}
