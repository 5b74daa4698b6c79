// Configure: the resource catalogue, the singleton, the settings file and the lives state at
// pause, resume and quit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/configure.h"
#include "core/settings.h"
#include "engine/log.h"
#include "progress/life.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

// One row of the catalogue test. The three members are filled together in the table, so a wrong
// path can be reported under the name of the accessor that gave it.
struct Entry {
  // Serves as the failure label and, collected in a set, as the key by which the rows are counted,
  // so it has to differ from row to row.
  const char* op;
  // Holds the accessor's result by value, taken when the table is built and compared later in the
  // loop.
  std::string path;
  const char* expected;
};

// Each row is checked twice: its path must equal the spelled-out text, and, unless it names a
// folder, the world's resources must be able to load it. A typing slip made in both the catalogue
// and this table would still fail the second check.
TEST(Configure, TheCatalogueNamesEveryPathAndEachResolvesToContent) {
  // Adding an accessor to the catalogue means adding a row here and raising the total checked
  // after the loop. Two rows may share a path, but not a name.
  const Entry entries[] = {
      {"NodePrefab", Configure::NodePrefab(), "Prefabs/PlayScene/Node"},
      {"LightTilePrefab", Configure::LightTilePrefab(), "Prefabs/PlayScene/TileLayer/LightTile"},
      {"DarkTilePrefab", Configure::DarkTilePrefab(), "Prefabs/PlayScene/TileLayer/DarkTile"},
      {"NoneTilePrefab", Configure::NoneTilePrefab(), "Prefabs/PlayScene/TileLayer/NoneTile"},
      {"TileBorderTop", Configure::TileBorderTop(), "Prefabs/PlayScene/TileLayer/Top/"},
      {"TileBorderBottom", Configure::TileBorderBottom(), "Prefabs/PlayScene/TileLayer/Bottom/"},
      {"TileBorderLeft", Configure::TileBorderLeft(), "Prefabs/PlayScene/TileLayer/Left/"},
      {"TileBorderRight", Configure::TileBorderRight(), "Prefabs/PlayScene/TileLayer/Right/"},
      {"Mask", Configure::Mask(), "Prefabs/PlayScene/Mask"},
      {"Cookie1", Configure::Cookie1(), "Prefabs/Cookies/blue"},
      {"Cookie2", Configure::Cookie2(), "Prefabs/Cookies/green"},
      {"Cookie3", Configure::Cookie3(), "Prefabs/Cookies/orange"},
      {"Cookie4", Configure::Cookie4(), "Prefabs/Cookies/purple"},
      {"Cookie5", Configure::Cookie5(), "Prefabs/Cookies/red"},
      {"Cookie6", Configure::Cookie6(), "Prefabs/Cookies/yellow"},
      {"Cookie1ColumnBreaker", Configure::Cookie1ColumnBreaker(), "Prefabs/Cookies/blue_column_breaker"},
      {"Cookie2ColumnBreaker", Configure::Cookie2ColumnBreaker(), "Prefabs/Cookies/green_column_breaker"},
      {"Cookie3ColumnBreaker", Configure::Cookie3ColumnBreaker(), "Prefabs/Cookies/orange_column_breaker"},
      {"Cookie4ColumnBreaker", Configure::Cookie4ColumnBreaker(), "Prefabs/Cookies/purple_column_breaker"},
      {"Cookie5ColumnBreaker", Configure::Cookie5ColumnBreaker(), "Prefabs/Cookies/red_column_breaker"},
      {"Cookie6ColumnBreaker", Configure::Cookie6ColumnBreaker(), "Prefabs/Cookies/yellow_column_breaker"},
      {"Cookie1RowBreaker", Configure::Cookie1RowBreaker(), "Prefabs/Cookies/blue_row_breaker"},
      {"Cookie2RowBreaker", Configure::Cookie2RowBreaker(), "Prefabs/Cookies/green_row_breaker"},
      {"Cookie3RowBreaker", Configure::Cookie3RowBreaker(), "Prefabs/Cookies/orange_row_breaker"},
      {"Cookie4RowBreaker", Configure::Cookie4RowBreaker(), "Prefabs/Cookies/purple_row_breaker"},
      {"Cookie5RowBreaker", Configure::Cookie5RowBreaker(), "Prefabs/Cookies/red_row_breaker"},
      {"Cookie6RowBreaker", Configure::Cookie6RowBreaker(), "Prefabs/Cookies/yellow_row_breaker"},
      {"Cookie1BombBreaker", Configure::Cookie1BombBreaker(), "Prefabs/Cookies/blue_bomb_breaker"},
      {"Cookie2BombBreaker", Configure::Cookie2BombBreaker(), "Prefabs/Cookies/green_bomb_breaker"},
      {"Cookie3BombBreaker", Configure::Cookie3BombBreaker(), "Prefabs/Cookies/orange_bomb_breaker"},
      {"Cookie4BombBreaker", Configure::Cookie4BombBreaker(), "Prefabs/Cookies/purple_bomb_breaker"},
      {"Cookie5BombBreaker", Configure::Cookie5BombBreaker(), "Prefabs/Cookies/red_bomb_breaker"},
      {"Cookie6BombBreaker", Configure::Cookie6BombBreaker(), "Prefabs/Cookies/yellow_bomb_breaker"},
      {"Cookie1XBreaker", Configure::Cookie1XBreaker(), "Prefabs/Cookies/blue_x_breaker"},
      {"Cookie2XBreaker", Configure::Cookie2XBreaker(), "Prefabs/Cookies/green_x_breaker"},
      {"Cookie3XBreaker", Configure::Cookie3XBreaker(), "Prefabs/Cookies/orange_x_breaker"},
      {"Cookie4XBreaker", Configure::Cookie4XBreaker(), "Prefabs/Cookies/purple_x_breaker"},
      {"Cookie5XBreaker", Configure::Cookie5XBreaker(), "Prefabs/Cookies/red_x_breaker"},
      {"Cookie6XBreaker", Configure::Cookie6XBreaker(), "Prefabs/Cookies/yellow_x_breaker"},
      {"CookieRainbow", Configure::CookieRainbow(), "Prefabs/Cookies/rainbow"},
      {"Marshmallow", Configure::Marshmallow(), "Prefabs/Items/marshmallow"},
      {"Gingerbread1", Configure::Gingerbread1(), "Prefabs/Items/gingerbread_1"},
      {"Gingerbread2", Configure::Gingerbread2(), "Prefabs/Items/gingerbread_2"},
      {"Gingerbread3", Configure::Gingerbread3(), "Prefabs/Items/gingerbread_3"},
      {"Gingerbread4", Configure::Gingerbread4(), "Prefabs/Items/gingerbread_4"},
      {"Gingerbread5", Configure::Gingerbread5(), "Prefabs/Items/gingerbread_5"},
      {"Gingerbread6", Configure::Gingerbread6(), "Prefabs/Items/gingerbread_6"},
      {"GingerbreadGeneric", Configure::GingerbreadGeneric(), "Prefabs/Items/gingerbread_generic"},
      {"Chocolate1", Configure::Chocolate1(), "Prefabs/Items/chocolate_1"},
      {"Chocolate2", Configure::Chocolate2(), "Prefabs/Items/chocolate_2"},
      {"Chocolate3", Configure::Chocolate3(), "Prefabs/Items/chocolate_3"},
      {"Chocolate4", Configure::Chocolate4(), "Prefabs/Items/chocolate_4"},
      {"Chocolate5", Configure::Chocolate5(), "Prefabs/Items/chocolate_5"},
      {"Chocolate6", Configure::Chocolate6(), "Prefabs/Items/chocolate_6"},
      {"RockCandy1", Configure::RockCandy1(), "Prefabs/Items/rock_candy_1"},
      {"RockCandy2", Configure::RockCandy2(), "Prefabs/Items/rock_candy_2"},
      {"RockCandy3", Configure::RockCandy3(), "Prefabs/Items/rock_candy_3"},
      {"RockCandy4", Configure::RockCandy4(), "Prefabs/Items/rock_candy_4"},
      {"RockCandy5", Configure::RockCandy5(), "Prefabs/Items/rock_candy_5"},
      {"RockCandy6", Configure::RockCandy6(), "Prefabs/Items/rock_candy_6"},
      {"RockCandyGeneric", Configure::RockCandyGeneric(), "Prefabs/Items/rock_candy_generic"},
      {"Collectible1", Configure::Collectible1(), "Prefabs/Items/collectible_1"},
      {"Collectible2", Configure::Collectible2(), "Prefabs/Items/collectible_2"},
      {"Collectible3", Configure::Collectible3(), "Prefabs/Items/collectible_3"},
      {"Collectible4", Configure::Collectible4(), "Prefabs/Items/collectible_4"},
      {"Collectible5", Configure::Collectible5(), "Prefabs/Items/collectible_5"},
      {"Collectible6", Configure::Collectible6(), "Prefabs/Items/collectible_6"},
      {"Collectible7", Configure::Collectible7(), "Prefabs/Items/collectible_7"},
      {"Collectible8", Configure::Collectible8(), "Prefabs/Items/collectible_8"},
      {"Collectible9", Configure::Collectible9(), "Prefabs/Items/collectible_9"},
      {"Collectible10", Configure::Collectible10(), "Prefabs/Items/collectible_10"},
      {"Collectible11", Configure::Collectible11(), "Prefabs/Items/collectible_11"},
      {"Collectible12", Configure::Collectible12(), "Prefabs/Items/collectible_12"},
      {"Collectible13", Configure::Collectible13(), "Prefabs/Items/collectible_13"},
      {"Collectible14", Configure::Collectible14(), "Prefabs/Items/collectible_14"},
      {"Collectible15", Configure::Collectible15(), "Prefabs/Items/collectible_15"},
      {"Collectible16", Configure::Collectible16(), "Prefabs/Items/collectible_16"},
      {"Collectible17", Configure::Collectible17(), "Prefabs/Items/collectible_17"},
      {"Collectible18", Configure::Collectible18(), "Prefabs/Items/collectible_18"},
      {"Collectible19", Configure::Collectible19(), "Prefabs/Items/collectible_19"},
      {"Collectible20", Configure::Collectible20(), "Prefabs/Items/collectible_20"},
      {"CollectibleBox", Configure::CollectibleBox(), "Prefabs/Items/collectible_box"},
      {"Ice1", Configure::Ice1(), "Prefabs/Items/ice_1"},
      {"Ice2", Configure::Ice2(), "Prefabs/Items/ice_2"},
      {"Ice3", Configure::Ice3(), "Prefabs/Items/ice_3"},
      {"Cage1", Configure::Cage1(), "Prefabs/Items/cage_1"},
      {"ColumnRowBreaker", Configure::ColumnRowBreaker(), "Prefabs/Items/column_row_breaker"},
      {"GenericBombBreaker", Configure::GenericBombBreaker(), "Prefabs/Items/generic_bomb_breaker"},
      {"GenericXBreaker", Configure::GenericXBreaker(), "Prefabs/Items/generic_x_breaker"},
      {"BlueCookieExplosion", Configure::BlueCookieExplosion(), "Effects/Cookie Explosion (Blue)"},
      {"GreenCookieExplosion", Configure::GreenCookieExplosion(), "Effects/Cookie Explosion (Green)"},
      {"OrangeCookieExplosion", Configure::OrangeCookieExplosion(), "Effects/Cookie Explosion (Orange)"},
      {"PurpleCookieExplosion", Configure::PurpleCookieExplosion(), "Effects/Cookie Explosion (Purple)"},
      {"RedCookieExplosion", Configure::RedCookieExplosion(), "Effects/Cookie Explosion (Red)"},
      {"YellowCookieExplosion", Configure::YellowCookieExplosion(), "Effects/Cookie Explosion (Yellow)"},
      {"BreakerExplosion1", Configure::BreakerExplosion1(), "Effects/Explosion (Blue)"},
      {"BreakerExplosion2", Configure::BreakerExplosion2(), "Effects/Explosion (Green)"},
      {"BreakerExplosion3", Configure::BreakerExplosion3(), "Effects/Explosion (Orange)"},
      {"BreakerExplosion4", Configure::BreakerExplosion4(), "Effects/Explosion (Purple)"},
      {"BreakerExplosion5", Configure::BreakerExplosion5(), "Effects/Explosion (Red)"},
      {"BreakerExplosion6", Configure::BreakerExplosion6(), "Effects/Explosion (Yellow)"},
      {"ColRowBreaker1", Configure::ColRowBreaker1(), "Effects/Striped (Blue)"},
      {"ColRowBreaker2", Configure::ColRowBreaker2(), "Effects/Striped (Green)"},
      {"ColRowBreaker3", Configure::ColRowBreaker3(), "Effects/Striped (Orange)"},
      {"ColRowBreaker4", Configure::ColRowBreaker4(), "Effects/Striped (Purple)"},
      {"ColRowBreaker5", Configure::ColRowBreaker5(), "Effects/Striped (Red)"},
      {"ColRowBreaker6", Configure::ColRowBreaker6(), "Effects/Striped (Yellow)"},
      {"RainbowExplosion", Configure::RainbowExplosion(), "Effects/Rainbow"},
      {"RingExplosion", Configure::RingExplosion(), "Effects/Moves Ring"},
      {"MarshmallowExplosion", Configure::MarshmallowExplosion(), "Effects/Marshmallow Explosion"},
      {"ChocolateExplosion", Configure::ChocolateExplosion(), "Effects/Chocolate Explosion"},
      {"BoosterActive", Configure::BoosterActive(), "Effects/Booster Active"},
      {"StarExplode", Configure::StarExplode(), "Effects/StarExplode"},
      {"ColumnBreakerAnimation1", Configure::ColumnBreakerAnimation1(), "StripeAnim/StripeAnim1"},
      {"ColumnBreakerAnimation2", Configure::ColumnBreakerAnimation2(), "StripeAnim/StripeAnim2"},
      {"ColumnBreakerAnimation3", Configure::ColumnBreakerAnimation3(), "StripeAnim/StripeAnim3"},
      {"ColumnBreakerAnimation4", Configure::ColumnBreakerAnimation4(), "StripeAnim/StripeAnim4"},
      {"ColumnBreakerAnimation5", Configure::ColumnBreakerAnimation5(), "StripeAnim/StripeAnim5"},
      {"ColumnBreakerAnimation6", Configure::ColumnBreakerAnimation6(), "StripeAnim/StripeAnim6"},
      {"BigColumnBreakerAnimation1", Configure::BigColumnBreakerAnimation1(), "StripeAnim/BigStripeAnim1"},
      {"BigColumnBreakerAnimation2", Configure::BigColumnBreakerAnimation2(), "StripeAnim/BigStripeAnim2"},
      {"BigColumnBreakerAnimation3", Configure::BigColumnBreakerAnimation3(), "StripeAnim/BigStripeAnim3"},
      {"BigColumnBreakerAnimation4", Configure::BigColumnBreakerAnimation4(), "StripeAnim/BigStripeAnim4"},
      {"BigColumnBreakerAnimation5", Configure::BigColumnBreakerAnimation5(), "StripeAnim/BigStripeAnim5"},
      {"BigColumnBreakerAnimation6", Configure::BigColumnBreakerAnimation6(), "StripeAnim/BigStripeAnim6"},
      {"StarGold", Configure::StarGold(), "Prefabs/PlayScene/UI/StarGold"},
      {"ProgressGoldStar", Configure::ProgressGoldStar(), "Prefabs/PlayScene/UI/StarGold"},
      {"LoadingImage", Configure::LoadingImage(), "Prefabs/MapScene/Loading Image"},
      {"Bg", Configure::Bg(), "Prefabs/MapScene/bg"},
  };
  // The paths can only be resolved through a world's resources, so one is set up before the loop
  // and shared by the rows.
  TestWorld w;
  engine::LogCapture log;
  // A set rather than a counter: a row pasted twice under the same name is counted once, and the
  // total then comes out short.
  std::set<std::string> ops;
  for (const Entry& e : entries) {
    // The checks in this loop are EXPECT, not ASSERT, so a single run reports each wrong row
    // instead of stopping at the first.
    EXPECT_EQ(e.path, e.expected) << e.op;
    ops.insert(e.op);
    const std::string p = e.path;
    // The four TileBorder paths end in a slash, so there is no single asset behind them to load.
    // The skip comes after the name has been recorded, so these rows still count towards the
    // total.
    if (p.back() == '/') continue;  // border folders; their pieces are checked with the board
    bool found = false;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // "Effects/Rainbow" goes to LoadEffect, while "Prefabs/Cookies/rainbow" and
    // "StripeAnim/StripeAnim1" go to LoadTemplate.
    if (p.rfind("Effects/", 0) == 0) found = w->resources().LoadEffect(p) != nullptr;
    else found = w->resources().LoadTemplate(p) != nullptr;
    EXPECT_TRUE(found) << e.op << " -> " << p;
  }
  // The table has 129 distinct names, and the one added stands for the accessor that takes an
  // argument and so has no row: 129 + 1 = 130.
  EXPECT_EQ(ops.size() + 1, 130u);  // with Cake(name)
  // Cake joins its argument to a fixed folder, so only the joining is checked here, not whether
  // the result loads. An empty name is accepted and gives the bare folder.
  EXPECT_EQ(Configure::Cake("3"), "Cakes/3");
  EXPECT_EQ(Configure::Cake(""), "Cakes/");
  // Two names for one path. This is why the rows are counted by name: counted by path, this pair
  // would come out as one.
  EXPECT_EQ(Configure::ProgressGoldStar(), Configure::StarGold());
}

// Puts a Configure on a new object in the given world and fills it from that world's settings. The
// caller gets a plain pointer to the component and must not delete it.
Configure* MakeConfigure(engine::World& world, const std::string& name = "Configure") {
  auto* c = world.CreateObject(name)->AddComponent<Configure>();
  // The settings are applied before the pointer is handed back, so a value the caller assigns
  // afterwards, such as maxLife = 7, is not overwritten by them.
  ApplyConfigureSettings(*c, Settings::Of(world));
  return c;
}

// Both scenes build a Configure of their own. Loading the second while the first is in force must
// leave the first one untouched and only one in the world.
TEST(Configure, ALaterDuplicateRemovesItselfAndTheFirstStaysInForce) {
  TestWorld w;
  // The scenes use 7 and 2 so that the surviving maxLife tells which Configure won. Neither equals
  // the built-in 5, so a fallback to the defaults would show too.
  w->RegisterScene("A", [](engine::World& world) { MakeConfigure(world)->maxLife = 7; });
  w->RegisterScene("B", [](engine::World& world) { MakeConfigure(world)->maxLife = 2; });
  w->LoadSceneNow("A");
  // Taken right after the immediate load and before B is requested. The later comparison is by
  // address, so an equal copy put in its place would not pass.
  Configure* first = Configure::instance;
  w->LoadScene("B");
  // LoadScene, unlike LoadSceneNow above, is followed by a short run of the world, which gives the
  // load and the duplicate's removal time to happen before anything is checked.
  w.Run(0.1);
  EXPECT_EQ(Configure::instance, first);
  EXPECT_EQ(Configure::instance->maxLife, 7);
  int count = 0;
  // The comparison adds 0 or 1 per object. The instance check alone would not notice a second
  // Configure left on some object, but this count would.
  w->ForEachObject([&](const engine::GameObject& o) { count += o.GetComponent<Configure>() != nullptr; });
  EXPECT_EQ(count, 1);
}

// Three sources of values are told apart here: a world's settings, the built-in values used when
// the text cannot be parsed, and the bare field values of a Configure to which no settings were
// applied.
TEST(Configure, SettingsComeFromTheFileWithBuiltInDefaultsBehind) {
  TestWorld w;
  Configure* c = MakeConfigure(*w);
  EXPECT_FLOAT_EQ(c->swapTime, 0.2f);
  EXPECT_FLOAT_EQ(c->dropTime, 0.1f);
  EXPECT_TRUE(c->checkSwap);
  EXPECT_TRUE(c->showHint);
  EXPECT_EQ(c->plusMoves, 5);
  // A malformed file is logged; the built-in values stand in.
  engine::LogCapture log;
  // The text stops right after a key, so it is not valid JSON. The second argument is the name
  // under which the log line refers to the source.
  const Settings broken = Settings::FromText("{\"Configure\": {\"swapTime\": ", "test");
  EXPECT_TRUE(log.Contains("Malformed settings test"));
  // A plain local object with no world behind it is enough, since ApplyConfigureSettings takes
  // just the Configure and the settings.
  Configure fresh;
  ApplyConfigureSettings(fresh, broken);
  // A bare Configure has 0 here, so 0.2 can only have been written by ApplyConfigureSettings from
  // its built-in values. The maxLevel check below cannot show this, as that field already starts
  // at 1000.
  EXPECT_FLOAT_EQ(fresh.swapTime, 0.2f);
  EXPECT_EQ(fresh.maxLevel, 1000);
  EXPECT_GT(fresh.maxLife, 0);
  // A new Configure starts from zero but for the two fields with values of their own.
  Configure blank;
  // This object is never passed to ApplyConfigureSettings, so it shows the starting values
  // themselves.
  EXPECT_EQ(blank.swapTime, 0.f);
  EXPECT_EQ(blank.maxLevel, 1000);
  EXPECT_EQ(blank.plusMoves, 5);
}

// Each case puts something different at the path of settings.json and expects the built-in values
// plus a log line that gives the reason. Only a file that really is absent may be reported as
// absent.
TEST(Configure, ASettingsFileThatIsThereButCannotBeReadIsNamedAsSuch) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // Receives the full path of settings.json, which does not exist yet, and creates the obstacle
    // there. The missing case does nothing.
    std::function<void(const fs::path&)> make;
    // The part of the log line that gives the reason. Empty means that the file is absent and the
    // other message is expected.
    std::string said;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is not a regular file"},
      {"too large", [](const fs::path& f) {
         // The stream is a temporary, closed at the end of this statement, so the file exists with
         // its two bytes before it is resized.
         std::ofstream(f) << "{}";
         // 64u << 20 is 67,108,864 bytes, or 64 MB, and the extra byte makes this the smallest
         // size over the limit.
         fs::resize_file(f, (64u << 20) + 1);  // sparse: nothing is written
       }, "is larger than 64 MB"},
      {"missing", [](const fs::path&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New folders for each case, so nothing carries over from the one before. They are declared
    // ahead of the world and are therefore destroyed after it.
    testing_support::TempDir content, data;
    // Has to come before Settings::Of below, which must find the obstacle already in place.
    c.make(content.path() / "settings.json");
    engine::WorldConfig config;
    config.contentDir = content.path();
    config.dataDir = data.path();
    // The world is built by hand rather than through TestWorld so that its content folder is the
    // temporary one. The config is moved from and not used again.
    engine::World world(std::move(config));
    // Capture starts once the world exists, so the expected line has to come from reading the
    // settings, not from building the world.
    engine::LogCapture log;
    Configure fresh;
    ApplyConfigureSettings(fresh, Settings::Of(world));
    EXPECT_FLOAT_EQ(fresh.swapTime, 0.2f) << "the built-in values";
    if (c.said.empty()) {
      EXPECT_TRUE(log.Contains("No settings file in " + content.path().string())) << testing::PrintToString(log.lines());
    } else {
      // The whole line is matched, path and reason included, for example "The settings file
      // <folder>/settings.json is a folder; using built-in defaults".
      EXPECT_TRUE(log.Contains("The settings file " + (content.path() / "settings.json").string() + " " + c.said +
                               "; using built-in defaults"))
          << testing::PrintToString(log.lines());
      EXPECT_FALSE(log.Contains("No settings file"));
    }
  }
}

// Settings are judged one by one: a bad value falls back alone, and the good values beside it in
// the same text are still taken.
TEST(Configure, ASettingOutOfItsRangeFallsBackToTheBuiltInValueWithOneLogLine) {
  engine::LogCapture log;
  // The bad values fail in different ways: too large, negative, text where a number belongs, and
  // 19000000000000000000, which exceeds even an unsigned 64-bit integer (about 1.8e19). Only
  // destroyTime and skipLevelCost are acceptable.
  const Settings s = Settings::FromText(
      R"({"Configure": {"swapTime": 1e30, "dropTime": -1, "hintDelay": "soon", "destroyTime": 0.35,)"
      R"( "maxLife": 1e30, "keepPlayingCost": -5, "maxLevel": 19000000000000000000, "skipLevelCost": 175}})",
      "test");
  Configure c;
  ApplyConfigureSettings(c, s);
  // The field was 0 before the call, so 0.2 shows that the rejected value was replaced and not
  // merely skipped.
  EXPECT_FLOAT_EQ(c.swapTime, 0.2f);
  EXPECT_FLOAT_EQ(c.dropTime, 0.1f);
  EXPECT_FLOAT_EQ(c.hintDelay, 4.f);
  EXPECT_FLOAT_EQ(c.destroyTime, 0.35f) << "a value in range is taken";
  // 1e30 does not fit an integer field, so it has to be rejected before any conversion.
  EXPECT_EQ(c.maxLife, 5);
  EXPECT_EQ(c.keepPlayingCost, 60);
  EXPECT_EQ(c.maxLevel, 1000);
  EXPECT_EQ(c.skipLevelCost, 175);
  // The six rejected keys, written as section and name joined by a dot, the form in which the log
  // has to name them.
  for (const char* key : {"Configure.swapTime", "Configure.dropTime", "Configure.hintDelay", "Configure.maxLife",
                          "Configure.keepPlayingCost", "Configure.maxLevel"})
    EXPECT_TRUE(log.Contains(key)) << key;
  // Read again: no second line for the same value.
  const size_t lines = log.lines().size();
  // The same Settings object is applied a second time. The values are rejected again, but the
  // number of log lines must not grow.
  ApplyConfigureSettings(c, s);
  EXPECT_EQ(log.lines().size(), lines);
}

// Follows the lives through the stored preferences: written on pause, left alone on a resume
// without a life bar, read back on a resume with one, and written once more on quitting.
TEST(Configure, PauseWritesTheLivesAndResumeOnTheMapReadsThemBack) {
  TestWorld w;
  // The clock is fixed so that the exit time written on pause can be compared as exact text.
  w->clock().UseFixed(engine::ToTicks({2026, 12, 23, 10, 0, 0}));
  Configure* c = MakeConfigure(*w);
  c->life = 3;
  c->timer = 42.5f;
  w->SetApplicationPaused(true);
  // Read straight after the pause, with no frame run in between, so the write has to happen within
  // the call itself.
  EXPECT_EQ(w->prefs().GetInt("string_life"), 3);
  EXPECT_FLOAT_EQ(w->prefs().GetFloat("string_timer"), 42.5f);
  // The date is stored as text with the month first: 23 December 2026 becomes 12/23/2026.
  EXPECT_EQ(w->prefs().GetString("string_exit_date_time"), "12/23/2026 10:00:00");
  // Flushed: a fresh store on the same file sees them.
  EXPECT_EQ(engine::KeyValueStore(w->dataDir() / "prefs.json").GetInt("string_life"), 3);

  // Resuming in the play scene reloads nothing.
  c->life = 1;
  // Memory now holds 1 and the store 3, so a life count that is still 1 proves that nothing was
  // read back.
  w->SetApplicationPaused(false);
  EXPECT_EQ(c->life, 1);

  // On the map (an object named "LifeBar") the paused state comes back and the bar recounts.
  auto* bar = w->CreateObject("LifeBar")->AddComponent<Life>();
  // Set to true beforehand so that the change to false on resuming can be seen.
  bar->runTimer = true;
  // The world was already resumed above, and there is no new pause in between, so the test relies
  // on this second call being acted on as well.
  w->SetApplicationPaused(false);
  // The stored 3 replaces the 1 held in memory: on the map the saved state wins over changes made
  // since the pause.
  EXPECT_EQ(c->life, 3);
  EXPECT_FLOAT_EQ(c->timer, 42.5f);
  EXPECT_EQ(c->exitDateTime, "12/23/2026 10:00:00");
  EXPECT_FALSE(bar->runTimer);

  // Quitting writes the state as well.
  c->life = 5;
  // Life is 5 here while the store still has the 3 from the pause, so finding 5 in the file shows
  // that quitting did the writing.
  w->Quit();
  EXPECT_EQ(engine::KeyValueStore(w->dataDir() / "prefs.json").GetInt("string_life"), 5);
}

}  // namespace
