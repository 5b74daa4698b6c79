// The simulator's session: scripted swipes through the pointer path, settle, dump, the invariant
// checks and the script reader.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/board_idle.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_script.h"
#include "app/sim/sim_session.h"
#include "app/sim/state_dump.h"
#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "gameplay/booster.h"
#include "tests/game/board_fixture.h"
#include "tests/support/test_world.h"

using testing_support::TempDir;

namespace {

struct LevelFile {
  TempDir dir;
  std::filesystem::path path;
  explicit LevelFile(const board_test::Level& lv) : path(dir.path() / "7.json") {
    std::ofstream(path) << board_test::LevelJson(lv);
  }
};

sim::SessionOptions Options(const LevelFile& f, const TempDir& data, bool invariants = true) {
  sim::SessionOptions o;
  o.contentDir = testing_support::ContentDir();
  o.dataDir = data.path();
  o.levelFile = f.path;
  o.checkInvariants = invariants;
  return o;
}

board_test::Level SmallLevel() {
  board_test::Level lv;
  lv.items = {"rbry", "brbg", "gygb", "ybgo"};
  lv.props["target_1"] = "2,200,1";  // far from met: the level goes on
  return lv;
}

TEST(SimSession, ASwipeThatMatchesSpendsAMoveAndAMissSwapsBack) {
  LevelFile f(SmallLevel());
  TempDir data;
  sim::Session s(Options(f, data));
  s.Settle();
  ASSERT_TRUE(s.IsIdle());
  auto before = nlohmann::json::parse(s.Dump());
  EXPECT_EQ(before["moveLeft"], 20);
  // (0, 0) right: r and b change places, nothing lines up: back they go, no move spent.
  s.Swipe(0, 0, 0, 1);
  s.Settle();
  auto missed = nlohmann::json::parse(s.Dump());
  EXPECT_EQ(missed["moveLeft"], 20);
  EXPECT_EQ(missed["items"], before["items"]);
  // (0, 1) down: the red from (1, 1) completes r r r on the top row.
  s.Swipe(0, 1, 1, 0);
  s.Settle();
  auto after = nlohmann::json::parse(s.Dump());
  EXPECT_EQ(after["moveLeft"], 19);
  EXPECT_GT(after["score"].get<int>(), 0);
  EXPECT_EQ(after["state"], "WAITING_USER_SWAP");
  EXPECT_EQ(s.movesUsed(), 1);
}

// A booster's sweep runs as a routine of the board with swaps locked: settle waits for all of it.
TEST(SimSession, SettleWaitsForARowBoosterToFinish) {
  TempDir dir, data;
  sim::SessionOptions o;
  o.contentDir = testing_support::ContentDir();
  o.dataDir = data.path();
  o.levelFile = dir.path() / "12.json";  // the row booster's first level
  o.checkInvariants = true;
  std::ofstream(o.levelFile) << board_test::LevelJson(SmallLevel());
  sim::Session s(o);
  s.Settle();
  // The session keeps the game's saved data, as the window does.
  GameData* stock = GameData::instance;
  ASSERT_NE(stock, nullptr);
  stock->rowBreaker = 1;
  ASSERT_NE(Booster::instance, nullptr);
  Booster::instance->RowBoosterClick();
  ASSERT_EQ(s.board().booster, BOOSTER_TYPE::ROW_BREAKER);
  std::vector<engine::Handle<Item>> row;
  for (int j = 0; j < 4; ++j) row.emplace_back(s.board().GetNode(1, j)->item.get());
  s.Tap(1, 0);
  EXPECT_FALSE(s.IsIdle());
  s.Settle();
  EXPECT_TRUE(s.IsIdle());
  EXPECT_FALSE(s.board().IsRoutineRunning("DestroyRowBooster"));
  for (const auto& piece : row) EXPECT_FALSE(piece) << "the whole row has gone";
  for (int j = 0; j < 4; ++j) EXPECT_NE(s.board().GetNode(1, j)->item.get(), nullptr) << "refilled";
  EXPECT_EQ(s.movesUsed(), 0);
  EXPECT_EQ(stock->rowBreaker, 0);
}

// The window keeps the screen lit while this holds: in a level, with no dialog over the board.
TEST(SimSession, ALevelIsBeingPlayedOnlyWithNoDialogOverIt) {
  LevelFile f(SmallLevel());
  TempDir data;
  sim::Session s(Options(f, data));
  s.Settle();
  ASSERT_TRUE(s.OpenPopups().empty());
  EXPECT_TRUE(sim::LevelBeingPlayed(s.world()));
  s.Click("SettingsButton");
  ASSERT_FALSE(s.OpenPopups().empty());
  EXPECT_FALSE(sim::LevelBeingPlayed(s.world())) << "the settings are open";
  s.EnterMap();
  s.Wait(1);
  EXPECT_FALSE(sim::LevelBeingPlayed(s.world())) << "on the map";
}

TEST(SimSession, DumpListsTheBoardRowByRowInTheDocumentedShape) {
  board_test::Level lv = SmallLevel();
  lv.items[3][3] = '-';
  lv.tiles = {"....", "....", "....", "...#"};
  lv.ice = {"1...", "....", "....", "...."};
  LevelFile f(lv);
  TempDir data;
  sim::Session s(Options(f, data));
  s.StepFrame();  // the board builds its grid on its first frame
  const std::string text = s.Dump();
  EXPECT_EQ(text.rfind("{\"frame\":", 0), 0u) << text;
  const auto d = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {"frame", "time",    "state", "moveLeft", "score", "dropTime", "targetsLeft",
                                             "rows",  "columns", "tiles", "items",    "ice",   "cage",     "popups"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(d["rows"], 4);
  EXPECT_EQ(d["items"][0][0], static_cast<int>(ITEM_TYPE::COOKIE_5));
  EXPECT_TRUE(d["items"][3][3].is_null());
  EXPECT_EQ(d["tiles"][3][3], 0);
  EXPECT_EQ(d["ice"][0][0], 1);
  EXPECT_EQ(d["targetsLeft"].size(), 4u);
}

TEST(SimSession, TheInvariantCheckCatchesAPieceThatForgotItsCell) {
  LevelFile f(SmallLevel());
  TempDir data;
  sim::Session s(Options(f, data));
  s.Settle();
  Item* piece = s.board().GetNode(0, 0)->item.get();
  piece->node = s.board().GetNode(1, 1);  // a broken link, as a faulty swap would leave it
  try {
    s.StepFrame();
    FAIL() << "no violation reported";
  } catch (const sim::InvariantViolation& e) {
    EXPECT_NE(std::string(e.what()).find("does not point back"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"frame\":"), std::string::npos);  // with a dump
  }
}

// Colour (i + j) mod 3 in every cell: no swap lines up three, whatever the size.
void MakeDead(Board& b) {
  for (Node* n : b.nodes)
    if (Item* p = n->item.get()) {
      p->color = (n->i + n->j) % 3 + 1;
      p->ChangeSpriteAndType(p->color);
    }
}

TEST(SimSession, TheInvariantCheckCatchesAWaitingBoardWithoutAMove) {
  LevelFile f(SmallLevel());
  TempDir data;
  sim::Session s(Options(f, data));
  s.Settle();
  ASSERT_EQ(s.board().checkHintCall, 0);  // the hint check has found its move
  MakeDead(s.board());                    // as a search that took a bounced swap for a move would leave it
  try {
    s.StepFrame();
    FAIL() << "no violation reported";
  } catch (const sim::InvariantViolation& e) {
    EXPECT_NE(std::string(e.what()).find("no swap on it would be kept"), std::string::npos) << e.what();
  }
}

// The swipes the board keeps, found from the pieces alone.
TEST(SimSession, AnAcceptedSwapIsALineOrASpecialPair) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    bool checkSwap;
    std::optional<std::array<int, 4>> swap;
  } cases[] = {
      {"a colour move: the red at (1, 2) up", {"rrb", "gbr"}, true, std::array{0, 2, 1, 0}},
      {"a rainbow and a cookie", {"*bg", "gbo", "bog"}, true, std::array{0, 0, 0, 1}},
      {"two breakers", {"bVg", "oHb", "bog"}, true, std::array{0, 1, 1, 0}},
      {"a rainbow beside marshmallows only", {"*mb", "mgo", "bog"}, true, std::nullopt},
      {"no line anywhere", {"bgo", "gob", "obg"}, true, std::nullopt},
      {"no line, but every swap stays", {"bgo", "gob", "obg"}, false, std::array{0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board_test::Level lv;
    lv.items = c.items;
    lv.legend = {{'*', "rainbow"}, {'m', "marshmallow"}, {'V', "green_column_breaker"}, {'H', "orange_row_breaker"}};
    board_test::Play play(lv, 1, false);
    play.config().checkSwap = c.checkSwap;
    const auto found = sim::AcceptedSwap(*play.board);
    ASSERT_EQ(found.has_value(), c.swap.has_value());
    if (found) {
      EXPECT_EQ((std::array{found->row, found->column, found->dRow, found->dColumn}), *c.swap);
    }
  }
}

TEST(SimSession, OneSeedReplaysTheSameGame) {
  auto play = [](uint64_t seed) {
    board_test::Level lv;
    lv.items = {"......", "......", "......", "......", "......", "......"};
    lv.props["target_1"] = "2,200,1";
    LevelFile f(lv);
    TempDir data;
    sim::SessionOptions o = Options(f, data);
    o.seed = seed;
    sim::Session s(o);
    engine::Random bot(seed);
    s.Settle();
    for (int k = 0; k < 5 && !s.LevelEnded(); ++k) {
      auto m = sim::ChooseMove(s.board(), bot);
      if (!m) break;
      s.Swipe(m->row, m->column, m->dRow, m->dColumn);
      s.Settle();
    }
    return s.Dump();
  };
  EXPECT_EQ(play(11), play(11));
  EXPECT_NE(play(11), play(12));
}

// A 20 x 20 board of four colours: random refills and the special pieces they line up used to keep
// the closing auto-play cascading for ever, so the win never came. The bot plays it to the end.
TEST(SimSession, AWideBoardOfFourColoursEndsWithTheWin) {
  board_test::Level lv;
  lv.items.assign(20, std::string(20, '.'));
  lv.props = {{"cookies", "1,1,1,1,0,0"}, {"cookies_weight", "1,1,1,1,0,0"}, {"target_1", "2,10,1"}, {"moves", "30"}};
  LevelFile f(lv);
  TempDir data;
  sim::Session s(Options(f, data));
  engine::Random bot(1);
  s.Settle();
  while (!s.LevelEnded()) {
    auto m = sim::ChooseMove(s.board(), bot);
    ASSERT_TRUE(m) << "a board this wide always has a move";
    s.Swipe(m->row, m->column, m->dRow, m->dColumn);
    s.Settle();  // gives up after 600 s of game time
  }
  EXPECT_TRUE(s.Won());
  EXPECT_NE(s.world().Find("WinPopup(Clone)"), nullptr);
  EXPECT_GT(s.board().refillWaves, Board::quietRefillAfter) << "the closing cascade went quiet";
}

// The bot gives up on a run that cannot go on rather than playing it for ever, and says so: a
// board that takes no touch (as while a popup holds them), so its swipes do nothing, and one that
// never comes to rest (swaps locked for good).
TEST(SimSession, TheBotReportsARunThatCannotGoOnAsStuck) {
  const std::pair<const char*, std::function<void(sim::Session&)>> cases[] = {
      {"swipes do nothing", [](sim::Session&) { Configure::instance->touchIsSwallowed = true; }},
      {"never at rest", [](sim::Session& s) { s.board().lockSwap = true; }},
  };
  for (const auto& [what, block] : cases) {
    LevelFile f(SmallLevel());
    TempDir data;
    sim::Session s(Options(f, data, false));
    s.Settle();
    block(s);
    EXPECT_EQ(sim::Autoplay(s, 1), "stuck") << what;
    EXPECT_FALSE(s.LevelEnded()) << what;
    EXPECT_EQ(s.movesUsed(), 0) << what;
  }
}

// Once the refill has gone quiet, the cookies it brings make no line where they land.
TEST(SimSession, AQuietRefillBringsCookiesThatMakeNoLine) {
  board_test::Level lv;
  lv.items.assign(8, std::string(8, '.'));
  lv.props = {{"cookies", "1,1,1,1,0,0"}, {"cookies_weight", "1,1,1,1,0,0"}};
  int noisy = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    for (bool quiet : {false, true}) {
      board_test::Play play(lv, seed, false);
      Board& b = *play.board;
      for (Node* n : b.nodes) {
        n->item->gameObject->Destroy();
        n->item.reset();
      }
      b.refillWaves = quiet ? Board::quietRefillAfter + 1 : 0;
      b.GenerateNewItems(false, engine::Vec3::Zero());
      const bool lines = !b.GetMatches(FIND_DIRECTION::NONE, 3).empty();
      if (quiet) {
        EXPECT_FALSE(lines) << "seed " << seed << "\n" << play.Dump();
      }
      noisy += !quiet && lines;
    }
  }
  EXPECT_GE(noisy, 8) << "a plain refill of 64 cells in four colours nearly always lines some up";
}

TEST(SimScript, ReadsEveryCommandAndNamesTheLineOfAFault) {
  std::istringstream ok(
      "# comment\nswipe 2 3 left\n\n tap 0 1 # trailing\nwait 1.5\nsettle\ndump\nmap\nclick Level 12 \nautoplay\n");
  const auto c = sim::ParseScript(ok, "ok.txt");
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[5].kind, sim::Command::Kind::Map);
  EXPECT_EQ(c[6].kind, sim::Command::Kind::Click);
  EXPECT_EQ(c[6].name, "Level 12") << "a name may hold spaces";
  EXPECT_EQ(c[7].kind, sim::Command::Kind::Autoplay);
  EXPECT_EQ(c[0].kind, sim::Command::Kind::Swipe);
  EXPECT_EQ(c[0].dColumn, -1);
  EXPECT_EQ(c[1].kind, sim::Command::Kind::Tap);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_DOUBLE_EQ(c[2].seconds, 1.5);
  const std::pair<const char*, const char*> bad[] = {
      {"swipe 1 2 sideways", "bad direction 'sideways' (up, down, left or right)"}, {"swipe 1", "missing column"},
      {"tap x 1", "bad row 'x'"},                         {"wait -1", "seconds '-1' must be a number from 0 to 3600"},
      {"wait 1e300", "seconds '1e300' must be a number from 0 to 3600"},
      {"wait 100000000", "seconds '100000000' must be a number from 0 to 3600"},
      {"wait nan", "seconds 'nan' must be a number from 0 to 3600"},
      {"jump 1 1", "unknown command 'jump'"},             {"dump now", "unexpected 'now'"},
      {"click", "missing object name"},                   {"map 2", "unexpected '2'"}};
  for (const auto& [line, message] : bad) {
    std::istringstream in(std::string("settle\n") + line + "\n");
    try {
      sim::ParseScript(in, "s.txt");
      ADD_FAILURE() << line;
    } catch (const sim::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("s.txt:2: ") + message);
    }
  }
}

}  // namespace
