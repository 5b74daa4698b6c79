// The turn: a swipe through the pointer, the swap or its undoing, the special piece a swap forms,
// the moves, and the end of a move.
#include <gtest/gtest.h>

#include "board/cage.h"
#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;
using T = ITEM_TYPE;

namespace {

// New pieces are purple or yellow only, so the fixed pieces' colours never arrive by chance.
const std::map<std::string, std::string> kRefillPurpleYellow = {{"cookies", "1,1,1,1,1,1"},
                                                                {"cookies_weight", "0,0,0,1,0,1"}};

Level WithRefill(Level lv) {
  for (const auto& kv : kRefillPurpleYellow) lv.props.insert(kv);
  return lv;
}

TEST(Turn, ASwipeSwapsTwoPiecesSpendsAMoveAndClearsTheRun) {
  Level lv = WithRefill({});
  lv.items = {"bgbg", "gbgb", "rrgr"};
  lv.props["target_1"] = "1,500";  // a goal not met, so play goes on after the move
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  Item* green = play.at(2, 2);
  Item* red = play.at(2, 3);
  play.Swipe(2, 2, 0, 1);
  EXPECT_EQ(play.board->touchedItem.get(), green);
  EXPECT_EQ(play.board->swappedItem.get(), red);
  EXPECT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 0.5));
  // The cells were exchanged at the end of the swap, and the moved piece hangs under its new cell.
  EXPECT_EQ(play.at(2, 3), green);
  EXPECT_EQ(green->node, play.node(2, 3));
  EXPECT_EQ(green->gameObject->parent(), play.node(2, 3)->gameObject);
  EXPECT_TRUE(red->destroying);
  play.Settle();
  EXPECT_EQ(play.at(2, 3), green);
  EXPECT_EQ(play.board->moveLeft, 19);
  EXPECT_GE(play.board->score, 3 * play.config().scoreItem);
  for (int j = 0; j < 3; ++j) EXPECT_NE(play.at(0, j), nullptr) << "column " << j << " was refilled";
  EXPECT_EQ(play.at(2, 0)->type, T::COOKIE_2);  // the green above fell into the bottom row
  EXPECT_EQ(play.Played("swap"), 1);
  EXPECT_FALSE(play.board->lockSwap);
  EXPECT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST(Turn, SwipesThatSwapNothing) {
  //  b # g C      # a hole, C chocolate, K a caged blue
  //  g K b o
  //  o b g b
  //  g o b g
  Level lv = WithRefill({});
  lv.items = {"b-gC", "gbbo", "obgb", "gobg"};
  lv.tiles = {".#..", "....", "....", "...."};
  lv.legend = {{'C', "chocolate_2"}};
  lv.cages = {"....", ".c..", "....", "...."};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  const std::string before = play.Dump();
  const float cell = Board::NodeSize() * play.world().camera().pixelsPerUnit();
  struct Case {
    const char* what;
    int i, j;
    engine::Vec2 by;
  } cases[] = {
      {"0.1 units or less", 2, 0, {6, 0}},         // 6 px = 0.094 units
      {"exactly diagonal", 2, 2, {20, 20}},
      {"off the board's edge", 2, 0, {-cell / 2, 0}},
      {"toward a hole", 0, 0, {cell / 2, 0}},
      {"toward a chocolate", 0, 2, {cell / 2, 0}},
      {"toward a caged piece", 1, 0, {cell / 2, 0}},
      {"starting on a caged piece", 1, 1, {0, cell / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Item* piece = play.at(c.i, c.j);
    play.Drag(play.ScreenOf(c.i, c.j), c.by, false);
    play.Run(0.3);
    EXPECT_EQ(play.Dump(), before);
    EXPECT_EQ(play.board->moveLeft, 20);
    EXPECT_EQ(piece->swapDirection, engine::Vec3::Zero());
    // A short move keeps the drag alive until the pointer is released over the piece.
    EXPECT_EQ(piece->drag, std::string(c.what) == "0.1 units or less");
    play.world().input().Release(play.ScreenOf(c.i, c.j));
    play.Frame();
    EXPECT_FALSE(piece->drag);
  }
  EXPECT_EQ(play.Played("swap"), 0);
}

// A short press let go over the neighbouring piece, or off the board: the pressed piece must not
// swap on its own at the next touch somewhere else.
TEST(Turn, LettingGoAnywhereEndsTheSwipe) {
  Level lv = WithRefill({});
  lv.items = {"bgop", "gbgb", "opbo", "pobg"};
  const float cell = Board::NodeSize() * 64;
  struct Case {
    const char* what;
    int i, j;
    engine::Vec2 at;  // the press, from the cell's centre, in pixels; the pointer then moves 5 px right
  } cases[] = {
      {"let go over the right neighbour", 2, 0, {cell / 2 - 4, 0}},
      {"let go off the board", 2, 3, {cell / 2 - 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    Item* pressed = play.at(c.i, c.j);
    const engine::Vec2 centre = play.ScreenOf(c.i, c.j);
    play.Drag({centre.x + c.at.x, centre.y + c.at.y}, {5, 0});
    EXPECT_FALSE(pressed->drag);
    play.Swipe(0, 1, 1, 0);  // no line: the two swap and go back
    play.Run(0.6);
    EXPECT_EQ(play.at(c.i, c.j), pressed);
    EXPECT_EQ(play.Played("swap"), 1) << "only the swipe's own swap";
  }
}

// A piece pressed while input is open and let go after the board has closed it (a rainbow's
// same-colour clearing, a dead board's re-colouring) is let go all the same: once the board waits
// again, a plain press two cells away swaps nothing.
TEST(Turn, LettingGoWhileTheBoardIsShutEndsTheSwipe) {
  Level rainbow = WithRefill({});
  //  * b o r p o     the rainbow swiped onto the blue clears the blues one by one
  //  o r b o r p
  //  r o b r o r
  //  o b r o p G     G, the only green, is held through it
  rainbow.items = {"*borpo", "orborp", "robror", "obropg"};
  rainbow.legend = {{'*', "rainbow"}};
  rainbow.props["target_1"] = "1,500";
  const Level dead = board_test::DeadAfterTheReds();
  struct Case {
    const char* what;
    Level level;
    int swipeI, swipeJ, di, dj;  // the move that shuts the board
    int heldI, heldJ;            // pressed during that move, let go while the board is shut
    int pressI, pressJ;          // the later press, two cells from the held piece
    double pressAfter;           // seconds after the move's swipe
    GAME_STATE shut;
    uint64_t seed;  // the dead board's: its re-colouring leaves a board with a move
  } cases[] = {
      // Pressed while the rainbow swaps; the dead board's piece while the reds are cleared.
      {"a rainbow's same-colour clearing", rainbow, 0, 0, 0, 1, 3, 5, 3, 3, 0.05, GAME_STATE::DESTROYING_ITEMS, 1},
      {"a dead board's re-colouring", dead, 3, 2, 0, 1, 1, 3, 3, 3, 0.25, GAME_STATE::NO_MATCHES_REGENERATING, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play play(c.level, c.seed);
    Board& b = *play.board;
    ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    play.Swipe(c.swipeI, c.swipeJ, c.di, c.dj);
    play.Run(c.pressAfter);  // input is still open
    const engine::Handle<Item> held(play.at(c.heldI, c.heldJ));
    const engine::Vec2 heldAt = play.ScreenOf(c.heldI, c.heldJ);
    play.world().input().Press(heldAt);
    play.Frame();
    ASSERT_TRUE(held->drag);
    ASSERT_TRUE(play.RunUntil([&] { return b.state == c.shut; }, 5)) << play.Dump();
    play.world().input().Release(heldAt);
    play.Frame();
    EXPECT_FALSE(held->drag);
    ASSERT_TRUE(play.RunUntil([&] {
      return b.state == GAME_STATE::WAITING_USER_SWAP && b.matching == 0 && b.destroyingRoutines == 0 && !b.lockSwap;
    }, 20)) << play.Dump();
    play.Run(0.5);
    ASSERT_TRUE(held) << "the held piece is still on the board";
    const int moves = b.moveLeft;
    const std::string before = play.Dump();
    const int swaps = play.Played("swap");
    const engine::Vec2 elsewhere = play.ScreenOf(c.pressI, c.pressJ);
    play.world().input().Press(elsewhere);
    play.Frame();
    play.world().input().Release(elsewhere);
    play.Frame();
    play.Run(0.6);
    EXPECT_EQ(play.Played("swap"), swaps) << "no swap sound";
    EXPECT_EQ(b.moveLeft, moves);
    EXPECT_EQ(play.Dump(), before);
  }
}

// A finger held down from before the board shut (here a dead board found after the move) and
// swiped while it is shut moves nothing: the drag ended when the board shut, and the swipe starts
// no swap, so input does not open before the re-coloured board has cleared.
TEST(Turn, AHeldPieceSwipedWhileTheBoardIsShutSwapsNothing) {
  const Level dead = board_test::DeadAfterTheReds();
  struct Case {
    const char* what;
    double swipeAfter;  // seconds after the board shut
  } cases[] = {
      {"at once", 0.05},
      {"while the board slides away", 3.2},
      {"while it is re-coloured off screen", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play play(dead, 2);
    Board& b = *play.board;
    ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    play.Swipe(3, 2, 0, 1);  // the reds go and no move is left
    play.Run(0.25);
    const engine::Vec2 heldAt = play.ScreenOf(1, 2);
    play.world().input().Press(heldAt);
    play.Frame();
    ASSERT_TRUE(play.at(1, 2)->drag);
    ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::NO_MATCHES_REGENERATING; }, 5)) << play.Dump();
    const int swaps = play.Played("swap");
    play.Run(c.swipeAfter);
    const float cell = Board::NodeSize() * play.world().camera().pixelsPerUnit();
    play.world().input().MoveTo({heldAt.x + cell / 2, heldAt.y});
    for (int f = 0; f < 3; ++f) play.Frame();
    EXPECT_EQ(play.Played("swap"), swaps) << "no swap started";
    for (Item* piece : b.GetListItems()) EXPECT_FALSE(piece && piece->drag) << "the drag ended with the board";
    // Input stays shut until the new board has been cleared.
    ASSERT_TRUE(play.RunUntil([&] { return b.state == GAME_STATE::WAITING_USER_SWAP; }, 20)) << play.Dump();
    while (b.matching > 0) {
      EXPECT_TRUE(b.lockSwap) << "input open while the new board still clears";
      play.Frame();
    }
    play.world().input().Release({heldAt.x + cell / 2, heldAt.y});
    play.Frame();
    EXPECT_EQ(play.Played("swap"), swaps);
  }
}

TEST(Turn, NoInputWithoutMovesWhileSwallowedOrOutsideWaiting) {
  Level lv = WithRefill({});
  lv.items = {"bgbg", "gbgb", "rrgr"};
  Play play(lv);
  const std::string before = play.Dump();
  auto tryIt = [&] {
    play.Swipe(2, 2, 0, 1);
    play.Run(0.3);
    return play.Dump() == before && play.Played("swap") == 0;
  };
  play.board->moveLeft = 0;
  EXPECT_TRUE(tryIt());
  play.board->moveLeft = 20;
  play.config().touchIsSwallowed = true;
  EXPECT_TRUE(tryIt());
  play.config().touchIsSwallowed = false;
  play.board->state = GAME_STATE::DESTROYING_ITEMS;
  EXPECT_TRUE(tryIt());
  play.board->state = GAME_STATE::WAITING_USER_SWAP;
  play.board->lockSwap = true;
  EXPECT_TRUE(tryIt());
  play.board->lockSwap = false;
  EXPECT_FALSE(tryIt());  // and now it goes
}

TEST(Turn, ASwapWithoutAMatchGoesBackWhenCheckSwapIsOn) {
  Level lv = WithRefill({});
  lv.items = {"bgob", "gobg", "obgr", "grrb"};
  for (bool checkSwap : {true, false}) {
    SCOPED_TRACE(checkSwap);
    Play play(lv, 1, false);
    play.config().showHint = false;  // no hint routine from the level's start
    play.RunUntilInput();
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    ASSERT_EQ(play.board->showHintCall, 0);
    play.config().showHint = true;
    play.config().checkSwap = checkSwap;
    play.config().hintDelay = 100;
    const std::string before = play.Dump();
    Item* blue = play.at(0, 0);
    play.Swipe(0, 0, 0, 1);
    play.Run(0.6);
    if (checkSwap) {
      EXPECT_EQ(play.Dump(), before);
      EXPECT_EQ(play.at(0, 0), blue);
      EXPECT_EQ(blue->gameObject->transform.localPosition, play.board->NodeLocalPosition(0, 0));
      EXPECT_EQ(blue->gameObject->parent(), play.node(0, 0)->gameObject);
      EXPECT_EQ(play.board->moveLeft, 20);
      EXPECT_FALSE(play.board->lockSwap);
      EXPECT_EQ(play.board->showHintCall, 1);  // the hint routine waits to show a move again
      EXPECT_FALSE(blue->drag);
    } else {
      EXPECT_EQ(play.at(0, 1), blue);
      EXPECT_EQ(play.board->moveLeft, 19);
    }
  }
}

TEST(Turn, SpecialPairsAreAcceptedWithoutAMatch) {
  //  * b o g      * rainbow, V green column breaker, H orange row breaker, m marshmallow
  //  g V H b
  //  o b g m
  //  b o * o
  Level lv = WithRefill({});
  lv.items = {"*bog", "gVHb", "obgm", "bo*o"};
  lv.legend = {{'*', "rainbow"}, {'V', "green_column_breaker"}, {'H', "orange_row_breaker"}, {'m', "marshmallow"}};
  struct Case {
    const char* what;
    int i, j, di, dj;
  } cases[] = {
      {"a rainbow and a cookie", 0, 0, 0, 1},
      {"two breakers", 1, 1, 0, 1},
      {"a cookie swiped onto a rainbow", 2, 2, 1, 0},
      {"a rainbow and a breaker", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    Item* moved = play.at(c.i, c.j);
    Item* partner = play.at(c.i + c.di, c.j + c.dj);
    play.Swipe(c.i, c.j, c.di, c.dj);
    ASSERT_TRUE(play.RunUntil([&] { return play.board->moveLeft == 19; }, 0.5));
    // The pair stands swapped when the move is counted; what the pair then does is its own affair.
    EXPECT_EQ(play.at(c.i + c.di, c.j + c.dj), moved);
    EXPECT_EQ(play.at(c.i, c.j), partner);
  }
  // A rainbow and a marshmallow are no pair: no match, so the swap goes back.
  Level other = WithRefill({});
  other.items = {"*mbg", "gobo", "bgob"};
  other.legend = lv.legend;
  Play play(other);
  Item* rainbow = play.at(0, 0);
  play.Swipe(0, 0, 0, 1);
  play.Run(0.6);
  EXPECT_EQ(play.at(0, 0), rainbow);
  EXPECT_EQ(play.board->moveLeft, 20);
}

// The special piece a swap forms, in the cell the piece was moved to.
TEST(Turn, TheSwapFormsBreakersAndRainbows) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    int i, j, di, dj;
    int atI, atJ;
    T formed;
  } cases[] = {
      // A horizontal swipe completes a vertical four: a row breaker, which then falls into the
      // cell the run's bottom red left.
      {"four across", {"bgob", "grbo", "brgb", "rgob", "orbg"}, 3, 0, 0, 1, 4, 1, T::COOKIE_5_ROW_BREAKER},
      // A vertical swipe completes a horizontal four: a column breaker.
      {"four down", {"bgob", "gorb", "rrbr"}, 1, 2, 1, 0, 2, 2, T::COOKIE_5_COLUMN_BREAKER},
      // Five in a row: a rainbow.
      {"five", {"bgobg", "gorbo", "rrbrr"}, 1, 2, 1, 0, 2, 2, T::COOKIE_RAINBOW},
      // The moved blue makes nothing; the red partner lands in a four: its column breaker.
      {"partner's four", {"gobg", "obrg", "rrbr"}, 2, 2, -1, 0, 2, 2, T::COOKIE_5_COLUMN_BREAKER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = WithRefill({});
    lv.items = c.items;
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    play.Swipe(c.i, c.j, c.di, c.dj);
    play.Settle();
    ASSERT_NE(play.at(c.atI, c.atJ), nullptr) << play.Dump();
    EXPECT_EQ(play.at(c.atI, c.atJ)->type, c.formed) << play.Dump();
    EXPECT_EQ(play.board->moveLeft, 19);
  }
}

// What the board leaves when the runs it clears have a shape. Each board holds its shape from the
// start; a swipe at the left (an orange into column 0) sets the pass going. The mark is on the
// piece when the pass begins, and the special piece then stands in that piece's column.
TEST(Turn, TheClearingPassFormsSpecialPiecesByShape) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    int markI, markJ;
    T formed;
  } cases[] = {
      {"row of four: column breaker in the left-most cell", {"obpbypb", "goyrrrr", "obpbypb"}, 1, 3,
       T::COOKIE_5_COLUMN_BREAKER},
      {"column of four: row breaker in the top-most cell", {"obprypb", "goyrbyp", "obprypb", "bybrbyp"}, 0, 3,
       T::COOKIE_5_ROW_BREAKER},
      {"row of five: rainbow in the middle", {"obpbypby", "goyrrrrr", "obpbypby"}, 1, 5, T::COOKIE_RAINBOW},
      {"column of five: rainbow in the top-most cell", {"obprpb", "goyryp", "obprpb", "bypryp", "pbyrbp"}, 0, 3,
       T::COOKIE_RAINBOW},
      {"L: bomb breaker in the corner", {"obprpb", "goyryp", "obprrr", "bypbyp"}, 2, 3, T::COOKIE_5_BOMB_BREAKER},
      {"T: X breaker where the stem meets the bar", {"obprrr", "goybry", "obpyrb", "bypbyp"}, 0, 4,
       T::COOKIE_5_X_BREAKER},
      {"+: X breaker in the crossing", {"obpbry", "gobrrr", "oybgry", "bypbgb"}, 1, 4, T::COOKIE_5_X_BREAKER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = WithRefill({});
    lv.items = c.items;
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Item* marked = play.at(c.markI, c.markJ);
    play.Swipe(1, 1, 0, -1);
    ASSERT_TRUE(play.RunUntil([&] { return play.board->matching > 0; }, 0.6));
    EXPECT_EQ(marked->next, c.formed);
    int others = 0;
    for (Item* p : play.board->GetListItems())
      if (p && p != marked && p->next != T::NONE) ++others;
    EXPECT_EQ(others, 0) << "one special piece per shape";
    play.Settle();
    int found = 0;
    for (int i = 0; i < play.loader().row; ++i)
      if (Item* p = play.at(i, c.markJ); p && p->type == c.formed) ++found;
    EXPECT_EQ(found, 1) << play.Dump();
  }
}

// A four made by falling pieces: the swipe clears greens in column 4, a red falls into (5, 4)
// between reds, and row 5 holds reds in columns 2 to 5: a column breaker in (5, 2).
TEST(Turn, AFourMadeByFallingPiecesLeavesAColumnBreakerInItsLeftMostCell) {
  Level lv = WithRefill({});
  lv.items = {"bobopob", "obobobo", "boborob", "obobgbo", "bobgbob", "obrrgrb"};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Item* left = play.at(5, 2);
  play.Swipe(4, 3, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return left->next != T::NONE; }, 3)) << play.Dump();
  EXPECT_EQ(left->next, T::COOKIE_5_COLUMN_BREAKER);
  EXPECT_EQ(play.board->dropTime, 2);
  play.Settle();
  ASSERT_NE(play.at(5, 2), nullptr);
  EXPECT_EQ(play.at(5, 2)->type, T::COOKIE_5_COLUMN_BREAKER) << play.Dump();
}

// One column, closed at the top (no new pieces): the swap clears g g g, the fall joins o o o,
// then y y y. Three passes.
TEST(Turn, DropTimeCountsThePassesOfAMove) {
  Level lv;
  lv.items = {"-", "y", "o", "g", "g", "o", "g", "o", "y", "y", "p"};
  lv.tiles = {"#"};
  for (int k = 1; k < 11; ++k) lv.tiles.push_back(".");
  lv.props["target_1"] = "1,500";  // not met: no closing auto-play resets the count
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  int highest = 0;
  play.Swipe(5, 0, 1, 0);
  play.RunUntil([&] {
    highest = std::max(highest, play.board->dropTime);
    return play.board->matching == 0 && play.board->moveLeft == 19 && !play.board->lockSwap;
  });
  EXPECT_EQ(play.board->dropTime, 3);
  EXPECT_EQ(highest, 3);
  EXPECT_EQ(play.at(10, 0)->type, T::COOKIE_4);  // only the purple is left
  for (int i = 1; i < 10; ++i) EXPECT_EQ(play.at(i, 0), nullptr) << i;
  // Score: three pieces in each pass, times the pass.
  EXPECT_EQ(play.board->score, (3 * 1 + 3 * 2 + 3 * 3) * play.config().scoreItem);
}

// A run of pieces no unforced destruction removes (matchable collectibles) clears nothing and does
// not start pass after pass.
TEST(Turn, ARunOfCollectiblesDoesNotRepeatTheClearingForEver) {
  Level lv = WithRefill({});
  lv.items = {"KKKb", "bgbg", "gbgb", "rrgr"};
  lv.legend = {{'K', "collectible_10"}};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  play.Swipe(3, 2, 0, 1);
  play.Run(5);
  EXPECT_EQ(play.board->matching, 0);
  EXPECT_FALSE(play.board->lockSwap);
  EXPECT_LE(play.board->dropTime, 3);
  int collectibles = 0;
  for (Item* p : play.board->GetListItems()) collectibles += p && p->IsCollectible();
  EXPECT_EQ(collectibles, 3);
}

// Such a run standing on the collection row must not hide its pieces from collection: the level
// could never be won.
TEST(Turn, ARunOfCollectiblesOnTheCollectionRowIsStillCollected) {
  Level lv = WithRefill({});
  lv.items = {"bgbg", "gbgb", "rrgr", "KKKo"};
  lv.legend = {{'K', "collectible_10"}};
  lv.props["target_1"] = "5,5,10";
  lv.props["collectible_collect_marker"] = "0,1,2";
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  play.Swipe(2, 2, 0, 1);
  play.Settle();
  EXPECT_EQ(play.board->target1Left, 2);
  int collectibles = 0;
  for (Item* p : play.board->GetListItems()) collectibles += p && p->IsCollectible();
  EXPECT_EQ(collectibles, 0) << play.Dump();
  EXPECT_EQ(play.board->matching, 0);
}

// A second swipe while the first move clears the reds of row 2 and brings columns 0 to 2 down: at
// every moment of it, the board settles with each piece in one cell, pointing back to it, drawn on
// it.
TEST(Turn, ASwipeDuringTheClearingLeavesEveryPieceInOneCell) {
  Level lv = WithRefill({});
  lv.items = {"bgop", "gbgb", "rrgr", "opop"};
  lv.props["target_1"] = "1,500";
  struct Case {
    const char* what;
    int i, j, di, dj;
  } cases[] = {
      {"two pieces the refill moves down", 0, 0, 0, 1},
      {"a red being destroyed, swiped up", 2, 0, -1, 0},
      {"toward a red being destroyed", 2, 3, 0, -1},
      {"a green onto a red being destroyed below it", 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (int frames = 0; frames <= 30; frames += 2) {
      SCOPED_TRACE(c.what + (", after " + std::to_string(frames) + " frames"));
      Play play(lv);
      ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
      play.Swipe(2, 2, 0, 1);  // reds in row 2, columns 0 to 2
      for (int k = 0; k < frames; ++k) play.Frame();
      play.Swipe(c.i, c.j, c.di, c.dj);
      play.Settle();
      play.Run(0.5);
      std::vector<std::string> faults;
      std::vector<const Item*> seen;
      for (Node* n : play.board->nodes) {
        const std::string cell = "(" + std::to_string(n->i) + ", " + std::to_string(n->j) + ")";
        const Item* p = n->item.get();
        if (!p) {
          faults.push_back("nothing in " + cell);
          continue;
        }
        if (p->node != n) faults.push_back("the piece in " + cell + " points elsewhere");
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) faults.push_back("a piece in two cells, one " + cell);
        seen.push_back(p);
        const engine::Vec3 d = p->gameObject->transform.localPosition - play.board->NodeLocalPosition(n->i, n->j);
        if (d.Magnitude() > 0.01f) faults.push_back("the piece of " + cell + " is drawn off it");
      }
      int pieces = 0;
      play.world().ForEachObject([&](const engine::GameObject& o) { pieces += o.name == "Item"; });
      if (pieces != 16) faults.push_back(std::to_string(pieces) + " piece objects");
      std::string all;
      for (const std::string& f : faults) all += f + "\n";
      EXPECT_TRUE(faults.empty()) << all << play.Dump();
    }
  }
}

// A swap that makes no line goes back; pressing the moved piece on its way back and swiping again
// must not cut the swap back short.
TEST(Turn, APieceSwappingBackCannotBeTakenAgain) {
  Level lv = WithRefill({});
  lv.items = {"bgob", "gobg", "obgr", "grrb"};
  for (int frames = 0; frames <= 10; frames += 2) {
    SCOPED_TRACE(frames);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    Item* blue = play.at(0, 0);
    Item* green = play.at(0, 1);
    play.Swipe(0, 0, 0, 1);
    play.Run(0.2);  // the swap is over and the swap back under way
    for (int k = 0; k < frames; ++k) play.Frame();
    const engine::Vec3 at = blue->gameObject->parent()->LocalToWorld(blue->gameObject->transform.localPosition);
    play.Drag(play.world().camera().WorldToScreen(at), {0, 31});
    play.Run(1);
    EXPECT_EQ(play.at(0, 0), blue);
    EXPECT_EQ(play.at(0, 1), green);
    for (Item* p : {blue, green}) {
      const engine::Vec3 d = p->gameObject->transform.localPosition - play.board->NodeLocalPosition(p->node->i, p->node->j);
      EXPECT_LT(d.Magnitude(), 0.01f) << "drawn off its cell";
    }
    EXPECT_EQ(play.board->moveLeft, 20);
  }
}

// The reds of row 4 go and column 0 falls into a blue line with (5, 0). Swiping that blue aside
// before the clearing routine looks again breaks the line up, and the routine ends; the swap goes
// back and the line stands again: it must not be left on the board.
TEST(Turn, ALinePutBackByASwapBackIsCleared) {
  Level lv = WithRefill({});
  lv.items = {"pyop", "opyo", "bopy", "byop", "rrgr", "bgpo"};
  lv.props["target_1"] = "1,500";
  for (int frames = 0; frames <= 40; frames += 2) {
    SCOPED_TRACE(frames);
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    play.Swipe(4, 2, 0, 1);
    for (int k = 0; k < frames; ++k) play.Frame();
    play.Swipe(5, 0, 0, 1);
    play.Run(1);  // both swaps are over and the first clearing has begun
    ASSERT_TRUE(play.RunUntil([&] { return play.board->matching == 0 && !play.board->lockSwap; }, 30));
    EXPECT_TRUE(play.board->GetMatches(FIND_DIRECTION::NONE, 3).empty()) << play.Dump();
  }
}

// The end of a move, by moves left and goals met. A SCORE goal is never counted down, so it
// stands for goals not met; a level without goals has met them.
TEST(Turn, TheEndOfAMoveDecidesByMovesAndGoals) {
  struct Case {
    const char* what;
    const char* moves;
    const char* goal;
    GAME_STATE state;
    bool autoPlay, win, lose, hint;
  } cases[] = {
      {"moves left, goals not met: play on", "5", "1,500", GAME_STATE::WAITING_USER_SWAP, false, false, false, true},
      {"moves left, goals met: the closing auto-play", "5", "", GAME_STATE::OPENING_POPUP, true, false, false, false},
      {"last move, goals met: win", "1", "", GAME_STATE::OPENING_POPUP, false, true, false, false},
      {"last move, goals not met: lose", "1", "1,500", GAME_STATE::OPENING_POPUP, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = WithRefill({});
    lv.items = {"bgbg", "gbgb", "rrgr"};
    lv.props["moves"] = c.moves;
    lv.props["target_1"] = c.goal;
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
    play.board->winPopup = play.AddOpener(PopupPrefabs::WinPopup);
    play.board->losePopup = play.AddOpener(PopupPrefabs::LosePopup);
    // With hints off the search still runs after a move, and leaves what it found in hintItems.
    play.config().showHint = false;
    play.Swipe(2, 2, 0, 1);
    play.Run(0.25);  // the swap
    ASSERT_TRUE(play.RunUntil([&] { return play.board->matching == 0 && !play.board->lockSwap; }, 10));
    EXPECT_EQ(play.board->state, c.state);
    EXPECT_EQ(play.board->IsRoutineRunning("PreWinAutoPlay"), c.autoPlay);
    EXPECT_EQ(play.world().Find("WinPopup(Clone)") != nullptr, c.win);
    EXPECT_EQ(play.Played("UIPopupWin"), c.win ? 1 : 0);
    EXPECT_EQ(play.world().Find("LosePopup(Clone)") != nullptr, c.lose);
    EXPECT_EQ(play.Played("UIPopupLose"), c.lose ? 1 : 0);
    EXPECT_EQ(!play.board->hintItems.empty(), c.hint);
  }
}

// A swipe while the first move is still clearing: two clearing routines, and only the one that
// ends last runs the end of the move.
TEST(Turn, TwoOverlappingClearingRoutinesEndTheMoveOnce) {
  // Columns 0-3 and 5-7 each hold a move; column 4 keeps them apart.
  Level lv = WithRefill({});
  lv.items = {"bgbgobgb", "gbgbpgbg", "rrgrorrg", "gbobpbgr"};
  lv.props["moves"] = "2";
  lv.props["target_1"] = "1,500";
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  play.board->losePopup = play.AddOpener(PopupPrefabs::LosePopup);
  play.Swipe(2, 2, 0, 1);  // reds in row 2, columns 0-2
  play.Run(0.25);
  play.Swipe(3, 7, -1, 0);  // the red below moves up: reds in row 2, columns 5-7
  int most = 0;
  bool loseBeforeLast = false;
  ASSERT_TRUE(play.RunUntil([&] {
    most = std::max(most, play.board->matching);
    if (play.board->matching == 1 && play.world().Find("LosePopup(Clone)")) loseBeforeLast = true;
    return play.board->matching == 0 && play.board->moveLeft == 0 && !play.board->lockSwap;
  }));
  EXPECT_EQ(most, 2);
  EXPECT_FALSE(loseBeforeLast);
  EXPECT_EQ(play.board->state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(play.Played("UIPopupLose"), 1);
  int popups = 0;
  play.world().ForEachObject([&](const engine::GameObject& o) { popups += o.name == "LosePopup(Clone)"; });
  EXPECT_EQ(popups, 1);
}

}  // namespace
