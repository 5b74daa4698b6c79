// The bot's boosters: the rules that pick one on a board, and runs that go through the buttons a
// player taps, with the stocks and the record of a win checked in the saved data.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/sim/booster_choice.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_session.h"
#include "board/board.h"
#include "core/configure.h"
#include "gameplay/booster.h"
#include "board/goals.h"
#include "core/game_data.h"
#include "tests/game/board_fixture.h"
#include "tests/support/test_world.h"

using testing_support::TempDir;

namespace {

using B = BOOSTER_TYPE;

// Four colours with no line of three: column j of row i is "bgop"[(j + 2i) % 4], but for a blue
// at (0, 3) that leaves the board one move (the orange above it down). Blue stands at both ends of
// rows 2 and 4, three times in row 0 and in the middle of rows 1 and 3.
board_test::Level Pattern() {
  board_test::Level lv;
  lv.items = {"bgobb", "opbgo", "bgopb", "opbgo", "bgopb"};
  return lv;
}

struct RuleCase {
  const char* name;
  std::map<int, std::string> rows;  // rows of items replaced
  std::vector<std::string> ice, cages;
  std::string goal;  // target_1
  std::set<B> held;
  B booster;  // NONE: no booster
  int row, column;
  int row2 = 0, column2 = 0;  // the oven's second piece
};

TEST(BoosterChoice, APlayersRulesPickTheBoosterAndThePiece) {
  const std::set<B> all = {B::SINGLE_BREAKER, B::ROW_BREAKER, B::COLUMN_BREAKER, B::RAINBOW_BREAKER};
  const RuleCase cases[] = {
      {"the hammer on the one red a goal of one red needs", {{2, "bgrpb"}}, {}, {}, "2,1,5", all, B::SINGLE_BREAKER, 2, 2},
      {"the hammer on the last cage", {}, {}, {".....", ".c..."}, "9,1", all, B::SINGLE_BREAKER, 1, 1},
      {"without a hammer the row holding all that is left", {{2, "bgrpb"}}, {}, {}, "2,1,5", {B::ROW_BREAKER},
       B::ROW_BREAKER, 2, 0},
      {"the row over five ice", {}, {".....", ".....", ".....", ".....", "11111"}, {}, "4,5", all, B::ROW_BREAKER, 4, 0},
      {"the column over five cages", {}, {}, {".c...", ".c...", ".c...", ".c...", ".c..."}, "9,5", all,
       B::COLUMN_BREAKER, 0, 1},
      {"the rainbow on blue, nine of a goal of six", {}, {}, {}, "2,6,1", all, B::RAINBOW_BREAKER, 0, 0},
      {"the first line holding the three blues a goal of three needs", {}, {}, {}, "2,3,1",
       {B::ROW_BREAKER, B::COLUMN_BREAKER}, B::ROW_BREAKER, 0, 0},
      {"three blues of two hundred are not worth a line", {}, {}, {}, "2,200,1", {B::ROW_BREAKER, B::COLUMN_BREAKER},
       B::NONE, 0, 0},
      {"nothing held, nothing used", {{2, "bgrpb"}}, {}, {}, "2,1,5", {}, B::NONE, 0, 0},
      // Two blues under ice at the foot: the first blue of the board goes to the orange beside them.
      {"the oven brings a blue to the two on ice", {{4, "bbopb"}}, {".....", ".....", ".....", ".....", "111.."}, {},
       "4,3", {B::OVEN_BREAKER}, B::OVEN_BREAKER, 0, 0, 4, 2},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    board_test::Level lv = Pattern();
    for (const auto& [i, items] : c.rows) lv.items[static_cast<size_t>(i)] = items;
    lv.ice = c.ice;
    lv.cages = c.cages;
    lv.props["target_1"] = c.goal;
    TempDir dir, data;
    sim::SessionOptions o;
    o.contentDir = testing_support::ContentDir();
    o.dataDir = data.path();
    o.levelFile = dir.path() / "25.json";
    std::ofstream(o.levelFile) << board_test::LevelJson(lv);
    sim::Session s(o);
    s.Settle();
    const auto use = sim::ChooseBooster(s.board(), c.held);
    if (c.booster == B::NONE) {
      EXPECT_FALSE(use) << sim::BoosterName(use->booster) << " at " << use->row << "," << use->column;
      continue;
    }
    ASSERT_TRUE(use);
    EXPECT_EQ(sim::BoosterName(use->booster), sim::BoosterName(c.booster));
    EXPECT_EQ(std::make_pair(use->row, use->column), std::make_pair(c.row, c.column));
    if (c.booster == B::OVEN_BREAKER)
      EXPECT_EQ(std::make_pair(use->row2, use->column2), std::make_pair(c.row2, c.column2));
  }
}

int StockOf(B t) {
  const GameData& d = *GameData::instance;
  switch (t) {
    case B::SINGLE_BREAKER: return d.singleBreaker;
    case B::ROW_BREAKER: return d.rowBreaker;
    case B::COLUMN_BREAKER: return d.columnBreaker;
    case B::RAINBOW_BREAKER: return d.rainbowBreaker;
    case B::OVEN_BREAKER: return d.ovenBreaker;
    case B::BEGIN_FIVE_MOVES: return d.beginFiveMoves;
    case B::BEGIN_RAINBOW_BREAKER: return d.beginRainbow;
    case B::BEGIN_BOMB_BREAKER: return d.beginBombBreaker;
    default: return -1;
  }
}

constexpr B kEvery[] = {B::SINGLE_BREAKER, B::COLUMN_BREAKER,   B::ROW_BREAKER,          B::RAINBOW_BREAKER,
                        B::OVEN_BREAKER,   B::BEGIN_FIVE_MOVES, B::BEGIN_RAINBOW_BREAKER, B::BEGIN_BOMB_BREAKER};

struct BoostedRun {
  std::string result;
  std::vector<B> used;
  int movesUsed = 0, moves = 0, score = 0, stars = 0;
  std::map<B, int> stockAtEnd;  // in the saved data, read again after the run
  std::vector<B> recommended;
  int openedLevel = 0, coins = 0, levelStar = 0, levelScore = 0, life = 0, maxLife = 0, starBonus = 0;
};

// One boosted run of a shipped level on a fresh player holding `stock` of each booster, then the
// saved data as a new start of the game reads it.
BoostedRun PlayBoosted(int level, uint64_t seed, int stock) {
  TempDir data;
  sim::SessionOptions o;
  o.contentDir = testing_support::ContentDir();
  o.dataDir = data.path();
  o.level = level;
  o.seed = seed;
  o.checkInvariants = true;
  BoostedRun run;
  {
    sim::BoosterHand hand;
    auto session = hand.Start(o, true, {stock});
    run.result = sim::Autoplay(*session, seed, &hand);
    run.used = hand.used();
    run.movesUsed = session->movesUsed();
    run.score = session->board().score;
    run.stars = session->Stars();
    session->Quit();
  }
  sim::SessionOptions again;
  again.contentDir = o.contentDir;
  again.dataDir = o.dataDir;
  sim::Session map(again);
  const GameData& d = *GameData::instance;
  for (B t : kEvery) run.stockAtEnd[t] = StockOf(t);
  run.openedLevel = d.GetOpendedLevel();
  run.coins = d.GetPlayerCoin();
  run.levelStar = d.GetLevelStar(level);
  run.levelScore = d.GetLevelScore(level);
  run.life = Configure::instance->life;
  run.maxLife = Configure::instance->maxLife;
  run.starBonus = goals::StarBonus(run.stars);
  run.recommended = sim::RecommendedBoosters(level);
  return run;
}

bool Offered(B t, int level, const std::vector<B>& recommended) {
  if (t >= B::BEGIN_FIVE_MOVES) return std::find(recommended.begin(), recommended.end(), t) != recommended.end();
  return Booster::FirstLevel(t) <= level;
}

// Every booster used is one the level offers (a start booster only where recommended) and was
// held; each stock is lower by its uses, as spent through the bar and the level popup, and saved.
TEST(BoosterBot, UsesOnlyWhatTheLevelOffersAndThePlayerHoldsAndSpendsItAsAPlayer) {
  struct Case {
    int level, stock;
    std::vector<B> mustUse;  // at least these
  };
  const Case cases[] = {
      {4, 1, {B::BEGIN_FIVE_MOVES}},  // before the bar: the five moves chosen in the popup, nothing else
      {6, 1, {B::BEGIN_RAINBOW_BREAKER}},
      {12, 1, {B::ROW_BREAKER}},  // the frozen bottom row
      {12, 0, {}},                // nothing held: nothing tapped
      {15, 0, {}},
      {15, 2, {B::COLUMN_BREAKER}},
      {25, 1, {}},  // every bar booster offered, the oven's two taps among them
  };
  for (const Case& c : cases) {
    for (uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " stock " + std::to_string(c.stock) + " seed " +
                   std::to_string(seed));
      const BoostedRun run = PlayBoosted(c.level, seed, c.stock);
      ASSERT_NE(run.result, "stuck");
      std::map<B, int> uses;
      for (B t : run.used) {
        ++uses[t];
        EXPECT_TRUE(Offered(t, c.level, run.recommended)) << sim::BoosterName(t);
      }
      for (B t : c.mustUse) EXPECT_GE(uses[t], 1) << sim::BoosterName(t);
      for (B t : kEvery) {
        EXPECT_LE(uses[t], c.stock) << sim::BoosterName(t);
        EXPECT_EQ(run.stockAtEnd.at(t), c.stock - uses[t]) << sim::BoosterName(t);
      }
      if (c.stock == 0) {
        EXPECT_TRUE(run.used.empty());
      }
    }
  }
}

TEST(BoosterBot, TheFiveMovesChosenInThePopupAreFiveMoreMovesPlayed) {
  const int plainMoves = [] {
    TempDir data;
    sim::SessionOptions o;
    o.contentDir = testing_support::ContentDir();
    o.dataDir = data.path();
    o.level = 4;
    sim::Session s(o);
    sim::Autoplay(s, 1);
    return s.movesUsed();
  }();
  const BoostedRun boosted = PlayBoosted(4, 1, 1);
  EXPECT_EQ(boosted.movesUsed, plainMoves + 5) << "every run plays all its moves";
}

// A level won with boosters is on record as any win: its stars and score, the next level opened,
// the star bonus paid, the life spent on Play given back.
TEST(BoosterBot, AWinWithABoosterIsRecordedAsAPlayersWin) {
  int wins = 0;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const BoostedRun run = PlayBoosted(12, seed, 1);
    if (run.result != "win") continue;
    ++wins;
    ASSERT_FALSE(run.used.empty());
    EXPECT_EQ(run.levelStar, run.stars);
    EXPECT_EQ(run.levelScore, run.score);
    EXPECT_EQ(run.openedLevel, 13);
    EXPECT_EQ(run.coins, run.starBonus);
    EXPECT_EQ(run.life, run.maxLife);
  }
  EXPECT_GE(wins, 1) << "the row booster wins level 12 on most seeds";
}

}  // namespace
