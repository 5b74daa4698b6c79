// The end of a level: praise after long cascades, the closing auto-play that spends the moves
// left, the recorded result, the win popup with its stars and the lose popup's four choices.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/balances.h"
#include "core/game_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "gameplay/play_scene_display.h"
#include "gameplay/ui_lose_popup.h"
#include "gameplay/ui_top.h"
#include "scenes/install_game.h"
#include "tests/game/board_fixture.h"
#include "tests/game/saved_states.h"
#include "tests/game/ui_tap.h"

using board_test::Level;
using board_test::Play;
using ui_tap::FindUnder;

namespace {

// The play scene with its display, the real dialogs and the player's progress.
struct EndPlay : Play {
  GameData* data = nullptr;
  // Raised by the Map scene registered in the constructor, which does nothing else, so a test can
  // tell that the level was left and that it was left only once.
  int mapLoads = 0;

  // The progress, the dialogs and the Map scene are set up before the display is built, and the
  // settings are written before RunUntilInput plays the board up to its first swap. A test body
  // therefore starts with a board at rest and these prices, rates and limits in force.
  explicit EndPlay(const Level& lv, uint64_t seed = 1) : Play(lv, seed, false) {
    data = world().CreateObject("GameData")->AddComponent<GameData>();
    RegisterGameDialogs(world());
    world().RegisterScene("Map", [this](engine::World&) { ++mapLoads; });
    BuildPlaySceneDisplay(world(), *board);
    Configure& c = config();
    // Rates far apart, so a score tells which rate paid each piece.
    c.scoreItem = 7;
    c.finishedScoreItem = 1000;
    c.bonus1Star = 10;
    c.bonus2Star = 20;
    c.bonus3Star = 40;
    c.keepPlayingCost = 90;
    c.skipLevelCost = 200;
    c.maxLevel = 5;
    c.maxLife = 5;
    c.life = 3;
    c.encouragingPopup = 100;  // no praise unless a test asks for it
    RunUntilInput();
  }

  engine::GameObject* Find(const std::string& name) { return world().Find(name); }
  // Counts praise clips played so far, including those whose popup has already closed; CountPraise
  // counts only the popups on show now.
  int Praised() { return Played("amazing") + Played("excellent") + Played("great"); }
};

// Reds to swap in the bottom row; no new piece is red.
Level RedsToSwap(const char* moves, const char* goal) {
  // Swapping columns 2 and 3 of the bottom row turns r r g r into r r r g, one match of exactly
  // three reds. The fifth weight is 0, so no red falls in later, and the goal "2,3,5" is met by
  // that single swap.
  Level lv;
  lv.items = {"bgbgbg", "gbgbgb", "bgbgbg", "gbgbgb", "rrgrbg"};
  lv.props = {{"moves", moves}, {"target_1", goal}, {"cookies", "1,1,1,1,1,1"}, {"cookies_weight", "1,1,1,1,0,1"},
              {"score_1_star", "1000"}, {"score_2_star", "2000"}, {"score_3_star", "3000"}};
  return lv;
}

// Closed at the top (no new pieces): after the reds go only the green and the blue are plain
// cookies; the rest are marshmallows and a rainbow of blue or green.
Level FewCookies(const char* moves) {
  // Swapping columns 2 and 3 of the bottom row lines up three reds, which meets the goal "2,3,5".
  // Marshmallows fill most of the other cells, so what the auto-play can turn into breakers is
  // known in advance.
  Level lv;
  lv.tiles = {"#####", ".....", ".....", "....."};
  lv.items = {"-----", "mmmmR", "mmmmb", "rrgrm"};
  lv.legend = {{'m', "marshmallow"}, {'R', "rainbow"}};
  lv.props = {{"moves", moves}, {"target_1", "2,3,5"}, {"cookies", "1,1,0,0,0,0"}};
  return lv;
}

bool IsPraise(const std::string& name) {
  return name == "AmazingPopup(Clone)" || name == "ExcellentPopup(Clone)" || name == "GreatPopup(Clone)";
}

int CountPraise(engine::World& w) {
  // Each object adds 0 or 1, and an inactive popup adds nothing.
  int n = 0;
  w.ForEachObject([&](const engine::GameObject& o) { n += IsPraise(o.name) && o.activeInHierarchy(); });
  return n;
}

// ---------------------------------------------------------------------------------------------
// The closing auto-play

TEST(LevelEnd, MovesLeftAtTheGoalBecomeBreakersThatAllFireBeforeTheWin) {
  // Five moves, one of them spent by the swap that meets the goal, leave four for the auto-play.
  // The run is recorded as it goes, and the checks come after the win popup appears.
  EndPlay play(RedsToSwap("5", "2,3,5"));
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  Board& b = *play.board;
  play.Swipe(4, 2, 0, 1);

  // Each history starts with the present value and grows only when the value changes, so the
  // expected lists below hold every step once.
  std::vector<int> moves{b.moveLeft}, shown{play.board->UITop->moves};
  std::vector<GAME_STATE> states{b.state};
  int flights = 0, scoreAtAutoPlay = -1;
  bool completedSeen = false, completedGoneBeforeFlights = true;
  double lastBusyAt = 0, winAt = -1;
  engine::GameObject* star = nullptr;
  std::vector<std::pair<double, engine::Vec3>> path;
  // The star is expected to leave from the moves text, so the position of that text is kept to
  // compare with the start of the path.
  const engine::Vec3 movesAt = static_cast<UITop*>(b.UITop)->movesText->gameObject->position();
  // The condition doubles as a recorder: it notes what changed each time it is asked, and ends the
  // run only when the win popup exists. The limit of 60 leaves room for the whole auto-play.
  ASSERT_TRUE(play.RunUntil([&] {
    if (b.moveLeft != moves.back()) moves.push_back(b.moveLeft);
    if (b.UITop->moves != shown.back()) shown.push_back(b.UITop->moves);
    if (b.state != states.back()) states.push_back(b.state);
    // The -1 keeps the first score seen in this state. The state can be entered again after a
    // clearing, and a later score would leave out points already paid.
    if (b.state == GAME_STATE::PRE_WIN_AUTO_PLAYING && scoreAtAutoPlay < 0) scoreAtAutoPlay = b.score;
    if (play.Find("CompletedPopup(Clone)")) completedSeen = true;
    engine::GameObject* now = play.Find("StarGold(Clone)");
    // A different object means a new flight. The pointer is updated below even when no star is
    // found, so a new star that happened to get the old address after a gap would still count.
    if (now && now != star) {
      ++flights;
      if (play.Find("CompletedPopup(Clone)")) completedGoneBeforeFlights = false;
    }
    star = now;
    // Only the first flight is sampled; later stars head for other cookies and would mix their
    // paths into this one.
    if (flights == 1 && now) path.emplace_back(play.world().time(), now->position());
    // Remembers the last moment at which anything was being cleared, falling or matched, so the
    // still time before the win can be measured from it.
    if (b.destroyingItems > 0 || b.droppingItems > 0 || b.matching > 0) lastBusyAt = play.world().time();
    if (play.Find("WinPopup(Clone)")) {
      winAt = play.world().time();
      return true;
    }
    return false;
  }, 60)) << "state " << static_cast<int>(b.state) << " moves " << b.moveLeft << " specials "
          << b.GetAllSpecialItems().size() << " destroying " << b.destroyingItems << " dropping " << b.droppingItems
          << " matching " << b.matching << " routines " << b.destroyingRoutines << "\n"
          << play.Dump();

  // The board's counter and the one on screen must both pass through every number; a drop of two
  // at once, or a display that lags and then jumps, would leave a gap in the list.
  EXPECT_EQ(moves, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  // 5 moves less the one spent on the swap.
  EXPECT_EQ(flights, 4);
  EXPECT_TRUE(completedSeen);
  EXPECT_TRUE(completedGoneBeforeFlights);
  EXPECT_EQ(play.Played("UIPopupCompleted"), 1);
  // The next checks index into the list, so a short list has to stop the test here.
  ASSERT_GE(states.size(), 4u);
  // The "goals complete" banner comes first, then the auto-play, and the last state belongs to the
  // win popup.
  EXPECT_EQ(states[1], GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(states[2], GAME_STATE::PRE_WIN_AUTO_PLAYING);
  EXPECT_EQ(states.back(), GAME_STATE::OPENING_POPUP);

  // Every special piece has gone off, the board is still, and it stayed still for 2 s (plus the
  // 0.2 s in which the last clearing routine lets go of the input).
  EXPECT_TRUE(b.GetAllSpecialItems().empty());
  EXPECT_EQ(b.destroyingItems, 0);
  EXPECT_EQ(b.droppingItems, 0);
  EXPECT_GE(winAt - lastBusyAt, 2.0);
  EXPECT_LT(winAt - lastBusyAt, 2.4);
  EXPECT_EQ(play.Played("UIPopupWin"), 1);

  // Every piece of the auto-play paid the closing rate.
  ASSERT_GE(scoreAtAutoPlay, 0);
  EXPECT_GT(b.score, scoreAtAutoPlay);
  // A single piece paid at the normal 7 would leave a remainder: 3 pieces at 1000 and one at 7
  // make 3007, which is 7 over.
  EXPECT_EQ((b.score - scoreAtAutoPlay) % 1000, 0) << b.score << " from " << scoreAtAutoPlay;
  // The record must include the auto-play's points, not only the score at the moment the goals
  // were met.
  EXPECT_EQ(play.data->GetLevelScore(1), b.score);

  // The first gold star: from the moves counter to its cookie in 0.2 s, bulging up and right.
  ASSERT_GE(path.size(), 10u);
  const engine::Vec3 p0 = path.front().second, p1 = path.back().second;
  EXPECT_NEAR(p0.x, movesAt.x, 1e-3);
  EXPECT_NEAR(p0.y, movesAt.y, 1e-3);
  // The end is seen on a frame, so the measured time may be off by one frame, 1/60 s.
  EXPECT_NEAR(path.back().first - path.front().first, 0.2, 1.0 / 60 + 1e-6);
  float biggest = 0;
  for (const auto& [at, p] : path) {
    // Share of the flight done, held at 1 because the last sample may come slightly after 0.2 s.
    const float t = std::min(1.f, static_cast<float>((at - path.front().first) / 0.2));
    const engine::Vec3 line = p0 + (p1 - p0) * t;
    // The offset from the straight line is the sine of half a turn: 0 at both ends and 1 unit at
    // the middle (t = 0.5), the same to the right as upwards.
    const float bulge = std::sin(3.14159265f * t);
    EXPECT_NEAR(p.x - line.x, bulge, 1e-3);
    EXPECT_NEAR(p.y - line.y, bulge, 1e-3);
    biggest = std::max(biggest, p.y - line.y);
  }
  // A frame need not fall on the exact middle, where the offset reaches 1, so slightly less is
  // accepted.
  EXPECT_GT(biggest, 0.95f);
}

// With the last move there is nothing to spend; with fewer plain cookies than moves, the rest of
// the moves stay on the counter. A rainbow among them clears its colour at the closing rate too.
TEST(LevelEnd, TheAutoPlaySpendsOnlyTheMovesItHasCookiesFor) {
  // In the first case the swap takes the only move, so the counter is at 0 and no auto-play
  // starts. In the second, 4 - 1 = 3 moves meet 2 plain cookies: two flights, and 3 - 2 = 1 move
  // stays on the counter.
  struct Case {
    const char* what;
    const char* moves;
    int flights, movesAtWin;
    bool autoPlay;
  } cases[] = {
      {"goals met with the last move", "1", 0, 0, false},
      {"3 moves left, 2 plain cookies", "4", 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndPlay play(FewCookies(c.moves));
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Board& b = *play.board;
    play.Swipe(3, 2, 0, 1);
    int flights = 0, scoreAtAutoPlay = -1;
    bool completedSeen = false, colourCleared = false;
    engine::GameObject* star = nullptr;
    ASSERT_TRUE(play.RunUntil([&] {
      if (b.state == GAME_STATE::PRE_WIN_AUTO_PLAYING && scoreAtAutoPlay < 0) scoreAtAutoPlay = b.score;
      // The remembered earlier state tells a colour clearing begun in the auto-play from one made
      // by the player's own move.
      if (b.state == GAME_STATE::DESTROYING_ITEMS && b.stateBeforeDestroying == GAME_STATE::PRE_WIN_AUTO_PLAYING)
        colourCleared = true;
      if (play.Find("CompletedPopup(Clone)")) completedSeen = true;
      engine::GameObject* now = play.Find("StarGold(Clone)");
      if (now && now != star) ++flights;
      star = now;
      return play.Find("WinPopup(Clone)") != nullptr;
    }, 60)) << play.Dump();
    EXPECT_EQ(flights, c.flights);
    // The banner belongs to the auto-play: with no moves to spend, the win popup comes without it.
    EXPECT_EQ(completedSeen, c.autoPlay);
    EXPECT_EQ(b.moveLeft, c.movesAtWin);
    // The text on screen has to agree with the board, also when a move is left over.
    EXPECT_EQ(static_cast<UITop*>(b.UITop)->movesText->text, std::to_string(c.movesAtWin));
    EXPECT_EQ(play.Played("UIPopupWin"), 1);
    EXPECT_EQ(play.data->GetLevelScore(1), b.score);
    if (c.autoPlay) {
      EXPECT_TRUE(colourCleared) << "the rainbow went off during the auto-play";
      EXPECT_TRUE(b.GetAllSpecialItems().empty());
      EXPECT_GT(b.score, scoreAtAutoPlay);
      EXPECT_EQ((b.score - scoreAtAutoPlay) % 1000, 0) << b.score << " from " << scoreAtAutoPlay;
    } else {
      // Still at its starting value, so the auto-play state was not seen at any point.
      EXPECT_EQ(scoreAtAutoPlay, -1);
      EXPECT_GT(b.score, 0);
      EXPECT_EQ(b.score % 7, 0) << "only the normal rate";
      // One piece at the closing rate would already bring 1000.
      EXPECT_LT(b.score, 1000);
    }
  }
}

// No swap is made here, so the three reds are still on the board and count as plain cookies along
// with the green and the blue.
TEST(LevelEnd, GetRandomItemsDrawsDistinctPlainCookiesAsFarAsThereAreAny) {
  EndPlay play(FewCookies("4"));
  Board& b = *play.board;
  const std::vector<Item*> two = b.GetRandomItems(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  for (Item* p : two) EXPECT_TRUE(p->IsCookie());
  // Five plain cookies (three reds, a green, a blue): asking for more gives all five, once each.
  const std::vector<Item*> all = b.GetRandomItems(10);
  EXPECT_EQ(all.size(), 5u);
  // Putting the pointers in a set drops repeats; five left means no cookie was drawn twice.
  EXPECT_EQ(std::set<Item*>(all.begin(), all.end()).size(), 5u);
  EXPECT_TRUE(b.GetRandomItems(0).empty());
  const std::vector<Item*> specials = b.GetAllSpecialItems();
  // Marshmallows are neither plain cookies nor special pieces, so the rainbow is the only special
  // one.
  ASSERT_EQ(specials.size(), 1u);
  EXPECT_EQ(specials[0]->type, ITEM_TYPE::COOKIE_RAINBOW);
}

// ---------------------------------------------------------------------------------------------
// Praise

// Column 0, closed at the top: the swap clears g g g, the fall joins o o o, then y y y. Apart
// from it, in the bottom corner, a move still to make, so the board is not dead afterwards.
Level ThreePasses() {
  Level lv;
  // Column 0 reads y o g g o g o y y p from row 1 down. Swapping rows 5 and 6 makes g g g in rows
  // 3 to 5; the o above then drops by three onto the two in rows 6 and 7; when those go, the y
  // drops onto the two in rows 8 and 9. The spare move is in column 4: swapping its two cells
  // makes b b b in the bottom row.
  lv.items = {"-----", "y----", "o----", "g----", "g----", "o----", "g----", "o----", "y----", "y-opb", "p-bbo"};
  lv.tiles = {"#####"};
  // Rows 1 to 8 are open only in column 0, so nothing beside it can join a match.
  for (int k = 1; k < 9; ++k) lv.tiles.push_back(".####");
  lv.tiles.push_back(".#...");
  lv.tiles.push_back(".#...");
  lv.props = {{"target_1", "1,500"}};
  return lv;
}

TEST(LevelEnd, AMoveOfAsManyPassesAsTheSettingEarnsOnePraise) {
  // The same three-pass move is tried with the setting equal to the number of passes and one above
  // it: 3 reaches 3 and earns praise, 3 does not reach 4.
  for (int setting : {3, 4}) {
    SCOPED_TRACE(setting);
    EndPlay play(ThreePasses());
    play.config().encouragingPopup = setting;
    Board& b = *play.board;
    play.Swipe(5, 0, 1, 0);
    // Nothing matching, one move spent and the input free again together mean that the whole
    // cascade is over; any one alone may hold earlier.
    ASSERT_TRUE(play.RunUntil([&] { return b.matching == 0 && b.moveLeft == 19 && !b.lockSwap; }));
    EXPECT_EQ(b.dropTime, 3);
    const int expected = setting <= 3 ? 1 : 0;
    EXPECT_EQ(CountPraise(play.world()), expected);
    EXPECT_EQ(play.Praised(), expected);
    EXPECT_EQ(b.showingInspiringPopup, expected == 1);
    play.Run(1.7);  // shown for a second, then closed
    EXPECT_EQ(CountPraise(play.world()), 0);
    // The flag may outlast the popup for a moment, so it is only required to be clear after this
    // further wait.
    play.Run(0.4);
    EXPECT_FALSE(b.showingInspiringPopup);
  }
}

// First checks that two requests at once queue up, then repeats single requests until every word
// has come up, comparing popup and clip each time.
TEST(LevelEnd, PraiseComesOneAtATimeEachWithItsOwnWord) {
  EndPlay play(ThreePasses());
  Board& b = *play.board;
  // Two at once: the second waits until the first has gone.
  b.ShowInspiringPopup();
  b.ShowInspiringPopup();
  // Both clips are counted straight after the calls: only the popups wait for each other, not the
  // sounds.
  EXPECT_EQ(play.Praised(), 2);
  play.Run(0.5);
  EXPECT_EQ(CountPraise(play.world()), 1);
  play.Run(1.4);
  EXPECT_EQ(CountPraise(play.world()), 0);
  // 2.2 s after the two calls the second popup is on show, having started only after the first
  // closed.
  play.Run(0.3);
  EXPECT_EQ(CountPraise(play.world()), 1);
  play.Run(2.0);
  EXPECT_FALSE(b.showingInspiringPopup);

  // Each word opens its own popup, plays its own clip, and that popup is the one closed.
  const std::pair<const char*, const char*> words[] = {
      {"AmazingPopup(Clone)", "amazing"}, {"ExcellentPopup(Clone)", "excellent"}, {"GreatPopup(Clone)", "great"}};
  std::set<std::string> seen;
  // Fifteen rounds leave room for each of the three words to turn up at least once, which the set
  // checks at the end.
  for (int k = 0; k < 15; ++k) {
    // Clip counts run on from earlier rounds, so only the difference tells what this round played.
    std::map<std::string, int> before;
    for (auto [popup, clip] : words) before[clip] = play.Played(clip);
    b.ShowInspiringPopup();
    play.Run(0.5);
    int open = 0;
    for (auto [popup, clip] : words) {
      const bool shown = play.Find(popup) != nullptr;
      open += shown;
      // Ties each clip to its own popup: the one shown must have played once and the other two not
      // at all.
      EXPECT_EQ(play.Played(clip) - before[clip], shown ? 1 : 0) << popup;
      if (shown) seen.insert(popup);
    }
    EXPECT_EQ(open, 1);
    play.Run(1.6);
    EXPECT_EQ(CountPraise(play.world()), 0);
  }
  EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// The result

TEST(LevelEnd, SaveLevelInfoRecordsStarsBestScoreNextLevelAndBonus) {
  EndPlay play(RedsToSwap("20", "1,500"));
  Board& b = *play.board;
  GameData& data = *play.data;
  // The score alone decides the stars, with steps at 1000, 2000 and 3000, and the stars decide the
  // bonus of 10, 20 or 40. The next level opens only when the newest one is finished and is below
  // the maximum of 5: level 3 of 3 opens 4, while level 2 replayed with 4 open changes nothing.
  struct Case {
    const char* what;
    int level, opened, score;
    int stars, openedAfter, bonus;
  } cases[] = {
      {"999: no star, no coins, yet the next level opens", 1, 1, 999, 0, 2, 0},
      {"1000: one star", 1, 1, 1000, 1, 2, 10},
      {"1999", 1, 1, 1999, 1, 2, 10},
      {"2000: two", 2, 2, 2000, 2, 3, 20},
      {"2999", 2, 2, 2999, 2, 3, 20},
      {"3000: three", 3, 3, 3000, 3, 4, 40},
      {"an older level replayed: nothing new opens, the bonus is paid", 2, 4, 3000, 3, 4, 40},
      {"the last level opens nothing further", 5, 5, 2500, 2, 5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records keep the best result, so one left from the previous case would hide a lower score.
    data.levelStatistics.clear();
    data.SaveOpendedLevel(c.opened);
    data.SavePlayerCoin(100);
    play.loader().level = c.level;
    b.score = c.score;
    const int savesBefore = data.savesWritten();
    b.SaveLevelInfo();
    // One write holds the result, the opened level and the bonus together.
    EXPECT_EQ(data.savesWritten() - savesBefore, 1);
    // The file, decoded, must equal what would be prepared for saving now; a value changed after
    // the write would show up as a difference.
    EXPECT_EQ(DecodeBinaryFormatterString(engine::ReadFile(data.DataFilePath()).value_or("")), data.PrepareGameData());
    EXPECT_EQ(b.star, c.stars);
    EXPECT_EQ(data.GetLevelScore(c.level), c.score);
    EXPECT_EQ(data.GetLevelStar(c.level), c.stars);
    EXPECT_EQ(data.GetOpendedLevel(), c.openedAfter);
    EXPECT_EQ(data.GetPlayerCoin(), 100 + c.bonus);
  }

  // A weaker result keeps the best score and stars but still pays its own bonus.
  data.levelStatistics.clear();
  // The board's star stands for this play and the stored star for the best one. 1200 points make
  // one star, so 10 coins are paid while 5000 points and three stars stay on record.
  data.SaveLevelStatistics(1, 5000, 3);
  data.SavePlayerCoin(0);
  play.loader().level = 1;
  b.score = 1200;
  b.SaveLevelInfo();
  EXPECT_EQ(b.star, 1);
  EXPECT_EQ(data.GetLevelScore(1), 5000);
  EXPECT_EQ(data.GetLevelStar(1), 3);
  EXPECT_EQ(data.GetPlayerCoin(), 10);
}

// What a restart would read: the data file's progress and the lives in the store's file.
struct OnDisk {
  int opened, coins, score, stars, life;
};
// Reads the files again instead of asking the live objects, so a value changed in memory but not
// yet written is noticed.
OnDisk ReadDisk(EndPlay& play, int level) {
  engine::World& w = play.world();
  const std::string file = (w.dataDir() / "cookie.dat").string();
  const auto json = nlohmann::json::parse(DecodeBinaryFormatterString(engine::ReadFile(file).value_or("")).value_or("{}"));
  // A missing entry shows as -1 for coins and life, which tells it apart from a real balance of 0.
  // A level without a record keeps score and stars at 0.
  OnDisk d{json.value("opened_level", 0), json.value("player_coin", -1), 0, 0,
           engine::KeyValueStore(w.prefs().file()).GetInt(Configure::stringLife, -1)};
  for (const auto& e : json.value("level_statistics", nlohmann::json::array()))
    if (e.value("level_number", 0) == level) d.score = e.value("level_score", 0), d.stars = e.value("level_star", 0);
  return d;
}

// Goals met with moves left and a star already earned by the move that met them.
struct EarlyWin : EndPlay {
  EarlyWin() : EndPlay(RedsToSwap("5", "2,3,5")) {
    config().scoreItem = 400;  // the three reds: 1200, one star
    // Writes the life count of 3 to disk first, so the later reading of 4 shows the win's own
    // save.
    config().SaveLifeInfo();
  }
  // A failed ASSERT leaves only this function and not the test that called it.
  void MeetTheGoals() {
    Swipe(4, 2, 0, 1);
    ASSERT_TRUE(RunUntil([&] { return board->autoPlaying(); }));
  }
};

// Compares the files at two moments: as soon as the auto-play starts, and after the scene is left
// in the middle of it.
TEST(LevelEnd, TheWinIsOnRecordTheMomentTheGoalsAreMetAndLeavingDuringTheAutoPlayKeepsIt) {
  EarlyWin play;
  play.MeetTheGoals();
  const OnDisk met = ReadDisk(play, 1);
  EXPECT_EQ(met.opened, 2) << "the next level is open";
  EXPECT_EQ(met.score, play.board->score);
  EXPECT_EQ(met.stars, 1);
  EXPECT_EQ(met.coins, 10) << "the bonus of the stars earned so far";
  EXPECT_EQ(met.life, 4) << "the life spent comes back with the win";

  play.Run(3);  // well into the auto-play
  ASSERT_TRUE(play.board->autoPlaying());
  play.world().LoadScene("Map");  // Escape, Map
  play.Run(0.1);
  ASSERT_EQ(play.mapLoads, 1);
  EXPECT_FALSE(play.world().hurry);
  const OnDisk left = ReadDisk(play, 1);
  EXPECT_EQ(left.opened, 2);
  // The score on disk stays the one written when the goals were met, since the auto-play did not
  // reach its end.
  EXPECT_EQ(left.score, met.score);
  EXPECT_EQ(left.coins, 10);
  // A second life for the same win would show as 5, which the maximum of 5 would still allow.
  EXPECT_EQ(left.life, 4) << "given once";
}

// Plays the same win twice, once watched to its end and once cut short by a tap, and expects the
// same score and the same files. Both use the same level and the default seed, so their random
// choices can be compared.
TEST(LevelEnd, ATapDuringTheAutoPlaySkipsToItsEndWithTheScoreItWouldHaveGiven) {
  int score = 0;
  OnDisk a{};
  {
    EarlyWin watched;
    watched.MeetTheGoals();
    ASSERT_TRUE(watched.RunUntil([&] { return watched.Find("WinPopup(Clone)") != nullptr; }, 60));
    score = watched.board->score;
    a = ReadDisk(watched, 1);
  }

  EarlyWin skipped;
  skipped.MeetTheGoals();
  skipped.Run(2.5);  // the "Goals complete!" banner has gone, cookies are turning into breakers
  ASSERT_TRUE(skipped.board->autoPlaying());
  ASSERT_EQ(skipped.Find("WinPopup(Clone)"), nullptr);
  // Frames and sounds are counted from here, so what happens during the tap can be told from what
  // came before.
  const uint64_t before = skipped.world().frameCount();
  const size_t sounds = skipped.tw.audio->played().size();
  // Press and release each get a frame of their own, so the input is seen going down and coming
  // up.
  skipped.world().input().Press(skipped.ScreenOf(2, 2));
  skipped.Frame();
  skipped.world().input().Release(skipped.ScreenOf(2, 2));
  skipped.Frame();
  EXPECT_NE(skipped.Find("WinPopup(Clone)"), nullptr) << "the end at once";
  EXPECT_FALSE(skipped.world().hurry);
  // The test asks for only two frames, yet the world has counted more than 60: the rest of the
  // auto-play ran inside them, which is why the score matches.
  EXPECT_GT(skipped.world().frameCount() - before, 60u) << "played out, not cut short";

  EXPECT_EQ(skipped.board->score, score);
  EXPECT_EQ(skipped.board->star, 3);
  const OnDisk b = ReadDisk(skipped, 1);
  EXPECT_EQ(b.score, score) << "the auto-play's score is added to the record";
  EXPECT_EQ(b.stars, 3);
  // 10 coins were paid for the first star when the goals were met, so the end adds only 30; paying
  // the full bonus again would give 50.
  EXPECT_EQ(b.coins, 40) << "the three-star bonus in all, paid once";
  // Compares the five values in one go: opened level, coins, score, stars and life.
  EXPECT_EQ(std::tie(a.opened, a.coins, a.score, a.stars, a.life), std::tie(b.opened, b.coins, b.score, b.stars, b.life));
  EXPECT_EQ(skipped.Played("UIPopupWin"), 1);
  EXPECT_LE(skipped.tw.audio->played().size() - sounds, 2u) << "the frames hurried through make no sound";
}

TEST(LevelEnd, TheStarsTheAutoPlayAddsOnABalanceAtTheTopLeaveItThere) {
  EarlyWin play;
  // 5 below the limit, the first star's 10 coins already reach past it, and the two later stars
  // meet a balance that is full.
  play.data->SavePlayerCoin(kMaxBalance - 5);
  play.MeetTheGoals();
  EXPECT_EQ(ReadDisk(play, 1).coins, kMaxBalance) << "the first star's bonus, saturated";
  ASSERT_TRUE(play.RunUntil([&] { return play.Find("WinPopup(Clone)") != nullptr; }, 60));
  ASSERT_EQ(play.board->star, 3) << "the auto-play earned two stars more";
  EXPECT_EQ(play.data->playerCoin, kMaxBalance);
  EXPECT_EQ(ReadDisk(play, 1).coins, kMaxBalance);
}

// Every recorded write is taken as a point at which the game might stop, and a start from there
// must find one of the allowed states: all of a payment or none of it, not coins taken without
// what they paid for.
TEST(LevelEnd, TheWinAndTheLosePopupsPaymentsAreFoundWholeAfterEveryFileTheyWrite) {
  {
    SCOPED_TRACE("a win with moves left");
    EarlyWin play;
    const engine::Ticks since = play.world().Now();
    // The state before the win is allowed too, as a stop before the first write leaves exactly
    // that.
    std::set<std::string> allowed{saved_states::SeenLive(play.world(), since)};
    // Created before the goals are met, so the first write of the win is already recorded.
    saved_states::Recorder recorder(play.world());
    play.MeetTheGoals();
    allowed.insert(saved_states::SeenLive(play.world(), since));  // recorded, the auto-play to come
    ASSERT_TRUE(play.RunUntil([&] { return play.Find("WinPopup(Clone)") != nullptr; }, 60));
    // Runs on past the popup's opening so that writes made while it is up are recorded as well.
    play.Run(4);
    allowed.insert(saved_states::SeenLive(play.world(), since));
    // Before the goals, at the goals and after the auto-play must be three different states; equal
    // ones would merge in the set and make the check weaker.
    EXPECT_EQ(allowed.size(), 3u);
    saved_states::ExpectEachStartFindsAWholeState(recorder, since, allowed);
  }
  for (const char* button : {"SkipButton", "KeepPlayingButton"}) {
    SCOPED_TRACE(button);
    EndPlay play(RedsToSwap("1", "1,500"));
    // Enough for either button, at 200 or 90 coins, so each tap leads to a payment.
    play.data->SavePlayerCoin(1000);
    play.config().SaveLifeInfo();
    play.Swipe(4, 2, 0, 1);
    ASSERT_TRUE(play.RunUntil([&] { return play.Find("LosePopup(Clone)") != nullptr; }));
    play.Run(0.6);
    const engine::Ticks since = play.world().Now();
    const std::string before = saved_states::SeenLive(play.world(), since);
    saved_states::Recorder recorder(play.world());
    ui_tap::Tap(play.world(), FindUnder(play.Find("LosePopup(Clone)"), button));
    play.Run(1.2);
    const std::string after = saved_states::SeenLive(play.world(), since);
    // Without a change the two allowed states would be one, and the check would say nothing about
    // the payment.
    ASSERT_NE(after, before);
    saved_states::ExpectEachStartFindsAWholeState(recorder, since, {before, after});
  }
}

// ---------------------------------------------------------------------------------------------
// The win popup

TEST(WinPopup, ShowsTheResultGivesTheLifeBackAndBringsInTheStarsOneByOne) {
  // Each case sets the score directly and records the win without playing. Lives go up by one to
  // at most 5 (3 to 4, 4 to 5, 5 stays 5), and on level 5, the last, the button no longer offers a
  // next level.
  struct Case {
    int score, stars;
    int level, life, lifeAfter;
    const char* bonus;
    const char* button;
  } cases[] = {
      {500, 0, 1, 3, 4, "You won a reward : + +0", "Next level"},
      {1500, 1, 2, 4, 5, "10", "Next level"},
      {2500, 2, 3, 5, 5, "20", "Next level"},
      {3500, 3, 5, 5, 5, "40", "Great!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    EndPlay play(RedsToSwap("20", "1,500"));
    Board& b = *play.board;
    play.loader().level = c.level;
    play.data->SaveOpendedLevel(c.level);
    play.config().life = c.life;
    b.score = c.score;
    // The capture has to exist before RecordWin, whose message it looks for.
    engine::LogCapture log;
    b.RecordWin(false);
    ASSERT_EQ(b.star, c.stars);
    EXPECT_TRUE(log.Contains("Win popup add 1 life"));
    EXPECT_EQ(play.config().life, c.lifeAfter) << "given back with the win";
    EXPECT_EQ(play.world().prefs().GetInt(Configure::stringLife), c.lifeAfter) << "and saved with it";

    engine::GameObject* popup = b.winPopup->OpenPopup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* stars[3] = {FindUnder(popup, "star1"), FindUnder(popup, "star2"), FindUnder(popup, "star3")};
    for (auto* s : stars) ASSERT_NE(s, nullptr);
    double shownAt[3] = {-1, -1, -1};
    const double t0 = play.world().time();
    // Four seconds, well past the third star at 1.0 + 2 * 0.5 = 2.0 s, so a star that should stay
    // hidden has time to show itself.
    for (int frame = 0; frame < 4 * 60; ++frame) {
      play.Frame();
      for (int k = 0; k < 3; ++k)
        if (shownAt[k] < 0 && stars[k]->activeSelf()) shownAt[k] = play.world().time() - t0;
    }
    // Recording gives the life and the popup only shows the result; a second gift would be visible
    // in the first case, as 5 instead of 4.
    EXPECT_EQ(play.config().life, c.lifeAfter) << "the popup gives nothing more";

    auto text = [&](const char* name) { return FindUnder(popup, name)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("levelText"), "Level " + std::to_string(c.level));
    EXPECT_EQ(text("scoreText"), std::to_string(c.score));
    EXPECT_EQ(text("bonusText"), c.bonus);
    EXPECT_EQ(FindUnder(popup, "BonusCoin")->activeSelf(), c.stars > 0) << "a coin only beside an amount";
    EXPECT_EQ(text("buttonText"), c.button);

    // The first star after 1 s, the next ones half a second apart; the others never show.
    for (int k = 0; k < 3; ++k) {
      if (k < c.stars) {
        // A frame and a half of tolerance, as a star can only be noticed on a frame.
        EXPECT_NEAR(shownAt[k], 1.0 + 0.5 * k, 1.5 / 60) << "star " << k + 1;
        EXPECT_NE(FindUnder(stars[k], "StarExplode"), nullptr) << "its burst hangs under the star";
      } else {
        EXPECT_LT(shownAt[k], 0) << "star " << k + 1;
      }
      EXPECT_EQ(play.Played("star" + std::to_string(k + 1)), k < c.stars ? 1 : 0);
    }
  }
}

TEST(WinPopup, NextLevelOpensTheNextLevelsPopupOnTheMapAndMapOnlyGoesBack) {
  // autoPopup carries the choice to the map: the number of the level whose popup is to open there,
  // or 0 for none. Next on level 2 leaves 3.
  struct Case {
    const char* button;
    int level;
    int autoPopup;
  } cases[] = {
      {"NextButton", 2, 3},
      {"NextButton", 5, 0},  // the last level has no next one
      {"MapButton", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.level));
    EndPlay play(RedsToSwap("20", "1,500"));
    play.loader().level = c.level;
    play.data->SaveOpendedLevel(c.level);
    engine::GameObject* popup = play.board->winPopup->OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Gives the popup time to open before it is tapped.
    play.Run(0.6);
    ui_tap::Tap(play.world(), FindUnder(popup, c.button));
    // A second tap, on either button, during the fade changes nothing.
    ui_tap::Tap(play.world(), FindUnder(popup, std::string(c.button) == "NextButton" ? "MapButton" : "NextButton"));
    play.Run(1.0);
    // Exactly one load, so the second tap neither loaded the map again nor replaced the first
    // choice.
    EXPECT_EQ(play.mapLoads, 1);
    EXPECT_EQ(play.config().autoPopup, c.autoPopup);
  }
}

// ---------------------------------------------------------------------------------------------
// The lose popup

TEST(LosePopup, LeaveReplaySkipOrKeepPlaying) {
  // The prices are 200 for skipping and 90 for keeping on, and the cases without the coins are one
  // short of them, 199 and 89. Replay leaves autoPopup at this level, 1, while a skip records the
  // level, opens the next one and leaves 2.
  struct Case {
    const char* what;
    const char* button;
    int coins;
    int coinsAfter;
    bool toMap, recorded, stillOpen;
    int autoPopup, openedAfter, movesAfter;
  } cases[] = {
      {"leave", "ExitButton", 1000, 1000, true, false, false, 0, 1, 0},
      {"replay", "ReplayButton", 1000, 1000, true, false, false, 1, 1, 0},
      {"skip", "SkipButton", 1000, 800, true, true, false, 2, 2, 0},
      {"skip without the coins", "SkipButton", 199, 199, false, false, true, 0, 1, 0},
      {"keep playing", "KeepPlayingButton", 1000, 910, false, false, false, 0, 1, 5},
      {"keep playing without the coins", "KeepPlayingButton", 89, 89, false, false, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndPlay play(RedsToSwap("1", "1,500"));
    play.config().plusMoves = 7;  // keep playing gives five whatever the start booster gives
    play.data->SavePlayerCoin(c.coins);
    Board& b = *play.board;
    // The level has one move, and this swap spends it without meeting the goal.
    play.Swipe(4, 2, 0, 1);
    ASSERT_TRUE(play.RunUntil([&] { return play.Find("LosePopup(Clone)") != nullptr; }));
    engine::GameObject* popup = play.Find("LosePopup(Clone)");
    play.Run(0.6);
    EXPECT_EQ(FindUnder(popup, "keepCost")->GetComponent<engine::Text>()->text, "90");
    EXPECT_EQ(FindUnder(popup, "skipCost")->GetComponent<engine::Text>()->text, "200");
    EXPECT_EQ(FindUnder(popup, "coinText")->GetComponent<engine::Text>()->text, std::to_string(c.coins));
    ui_tap::Tap(play.world(), FindUnder(popup, c.button));
    play.Run(0.2);
    // Keeping on is the only choice here that leaves moves on the counter, so this column also
    // tells whether play goes on.
    const bool keptPlaying = c.movesAfter > 0;
    // The board is looked at only for choices that stay in the scene; the others are on their way
    // to the map.
    if (!c.toMap) {
      EXPECT_EQ(b.moveLeft, c.movesAfter);
      // A refused payment leaves the popup open and the board still waiting behind it.
      EXPECT_EQ(b.state, keptPlaying ? GAME_STATE::WAITING_USER_SWAP : GAME_STATE::OPENING_POPUP);
      if (keptPlaying) {
        EXPECT_EQ(static_cast<UITop*>(b.UITop)->movesText->text, "5");
      }
    }
    play.Run(1.0);
    EXPECT_EQ(play.mapLoads, c.toMap ? 1 : 0);
    EXPECT_EQ(play.data->GetPlayerCoin(), c.coinsAfter);
    EXPECT_EQ(play.data->levelStatistics.empty(), !c.recorded);
    EXPECT_EQ(play.data->GetOpendedLevel(), c.openedAfter);
    EXPECT_EQ(play.config().autoPopup, c.autoPopup);
    EXPECT_EQ(play.config().life, 3) << "losing neither spends nor gives a life";
    // The paying sound must go with a change of the balance, so a refused payment stays without
    // it.
    EXPECT_EQ(play.Played("coinPay"), c.coinsAfter != c.coins ? 1 : 0);
    if (!c.toMap) {
      EXPECT_EQ(play.Find("LosePopup(Clone)") != nullptr, c.stillOpen);
    }
    if (keptPlaying) {
      // Play goes on: the next swipe is taken.
      play.Swipe(0, 0, 0, 1);
      play.Run(0.5);
      // The losing move was the first swap; a second one shows that the board takes input again.
      EXPECT_EQ(play.Played("swap"), 2);
    }
  }
}

// Skipping a level won before would take the coins and change nothing.
TEST(LosePopup, SkipIsOfferedOnlyOnALevelNotWonBefore) {
  // A level counts as won if a later one is open or if it has a record of its own. The record is
  // needed for the last level, which opens nothing after it.
  struct Case {
    const char* what;
    int opened;
    bool recorded;
    bool offered;
  } cases[] = {
      {"the newest level", 1, false, true},
      {"a level a later one was opened by", 2, false, false},
      {"the last level, won: it stays the newest", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndPlay play(RedsToSwap("1", "1,500"));
    play.data->SavePlayerCoin(1000);
    play.data->SaveOpendedLevel(c.opened);
    if (c.recorded) play.data->SaveLevelStatistics(1, 1500, 1);
    play.Swipe(4, 2, 0, 1);
    ASSERT_TRUE(play.RunUntil([&] { return play.Find("LosePopup(Clone)") != nullptr; }));
    engine::GameObject* popup = play.Find("LosePopup(Clone)");
    play.Run(0.6);
    EXPECT_EQ(FindUnder(popup, "SkipButton")->activeInHierarchy(), c.offered);
    // Calls the handler directly, past the hidden button, so the refusal must come from the
    // handler as well and not only from the button being out of sight.
    popup->GetComponent<UILosePopup>()->SkipButtonClick();
    play.Run(1.0);
    // Offered, the skip costs 200 and leads to the map; otherwise neither the coins nor the scene
    // change.
    EXPECT_EQ(play.data->GetPlayerCoin(), c.offered ? 800 : 1000);
    EXPECT_EQ(play.mapLoads, c.offered ? 1 : 0);
  }
}

// Out of moves, the popup says what is left of each goal: the count still to clear under its
// picture, a tick for a goal met.
TEST(LosePopup, ShowsWhatIsLeftOfEachGoal) {
  // One goal that the swap meets and one that it cannot, so a single popup has to show both forms.
  Level lv = RedsToSwap("1", "2,3,5");
  lv.props["target_2"] = "2,40,1";  // far more blues than one move clears
  EndPlay play(lv);
  play.Swipe(4, 2, 0, 1);
  ASSERT_TRUE(play.RunUntil([&] { return play.Find("LosePopup(Clone)") != nullptr; }));
  play.Run(0.6);
  engine::GameObject* goals = FindUnder(play.Find("LosePopup(Clone)"), "GoalsLeft");
  ASSERT_NE(goals, nullptr);
  EXPECT_EQ(play.board->target1Left, 0) << "the reds were cleared";
  // The number expected below is read from the board, so this makes sure that it is a real
  // remainder and not 0.
  ASSERT_GT(play.board->target2Left, 0);
  for (const char* picture : {"Goal1", "Goal2"}) {
    engine::GameObject* o = FindUnder(goals, picture);
    ASSERT_NE(o, nullptr) << picture;
    // Both goals keep a cookie picture, whether met or not; only what goes with it differs.
    EXPECT_NE(o->GetComponent<engine::Image>()->sprite.find("Cookies"), std::string::npos) << picture;
  }
  EXPECT_NE(FindUnder(goals, "Goal1Tick"), nullptr);
  // The tick takes the place of the number, so a goal already met does not show a 0 as well.
  EXPECT_EQ(FindUnder(goals, "Goal1Left"), nullptr);
  engine::GameObject* left = FindUnder(goals, "Goal2Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetComponent<engine::Text>()->text, std::to_string(play.board->target2Left));
  EXPECT_EQ(FindUnder(goals, "Goal3"), nullptr) << "an unused slot shows nothing";
}

}  // namespace
