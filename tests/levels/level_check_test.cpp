// The level checker: each broken fixture fails with a message naming its file, member and fault;
// the numbering of a content folder is checked against "maxLevel"; the shipped levels pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/sim/level_check.h"
#include "engine/files.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the level checker on single fixture files and on whole content folders, and compares the
// faults it returns. CheckLevelFile judges one file; CheckLevels takes a folder root and adds the
// rules between files, such as the numbering and the shared tile names. The folder tests build
// their input with Content: its constructor makes the directories and settings, Good() supplies a
// level and writes its pictures, Write() saves it, and only then does the check run.
const fs::path kFixtures = fs::path(COOKIE_LEVEL_FIXTURES);

// Puts each fault on its own line; an empty list gives an empty text. A fault reads "file: place:
// message", so the folder tests can pin down all three parts with one search.
std::string All(const std::vector<sim::LevelFault>& faults) {
  std::string text;
  for (const auto& f : faults) text += f.Text() + "\n";
  return text;
}

TEST(LevelCheck, TheGoodFixturePasses) {
  const auto faults = sim::CheckLevelFile(kFixtures / "good.json");
  EXPECT_TRUE(faults.empty()) << All(faults);
}

// The place is compared whole, but the message only has to contain the listed pieces, so the
// wording around them may change.
TEST(LevelCheck, EachBrokenFixtureFailsWithAClearMessage) {
  struct Case {
    const char* fixture;
    const char* where;
    std::vector<const char*> mentions;
  } cases[] = {
      {"cookie_colour_not_used", "properties.\"target_1\"", {"yellow cookies", "does not use"}},
      {"marshmallow_none_can_appear", "properties.\"target_1\"", {"6 marshmallows", "only 1", "no more can appear"}},
      {"ice_goal_too_large", "properties.\"target_1\"", {"5 ice layers", "board has 4"}},
      {"cage_goal_too_large", "properties.\"target_1\"", {"4 cages", "board has 3"}},
      {"score_slot_with_amount", "properties.\"target_2\"", {"SCORE goal with an amount of 5000", "never be completed"}},
      {"unknown_goal_type", "properties.\"target_2\"", {"amount of 5 without a known goal type"}},
      {"collectible_never_appears", "properties.\"target_1\"", {"collectible_max_on_board", "no more can appear"}},
      {"collectible_never_collected", "properties.\"target_1\"", {"can never be collected"}},
      {"collectible_without_kind", "properties.\"target_1\"", {"collectible goal needs a kind 1 to 20"}},
      {"gingerbread_without_markers", "properties.\"target_1\"", {"gingerbread goal without markers"}},
      {"fixed_run_of_three", "layers \"item_layer\"[11] (row 2, column 1)", {"fixed red pieces in a row of three"}},
      {"rainbow_without_room", "properties.\"target_1\"", {"no five cells in a line"}},
      {"no_goal", "properties.\"target_1\"", {"won before a move"}},
      {"layer_too_short", "layers[1] \"ice_layer\" data", {"24 entries", "5 x 5 = 25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string file = std::string(c.fixture) + ".json";
    const auto faults = sim::CheckLevelFile(kFixtures / "broken" / file);
    // ASSERT, because faults[0] is read next and an empty list has none. It leaves the whole test,
    // so the cases after a failing one do not run.
    ASSERT_EQ(faults.size(), 1u) << All(faults);  // one fault each, so no check fires by accident
    EXPECT_EQ(faults[0].file, file);
    EXPECT_EQ(faults[0].where, c.where);
    for (const char* m : c.mentions) EXPECT_NE(faults[0].fault.find(m), std::string::npos) << m << "\n" << All(faults);
  }
}

// Both texts are good.json cut before its last brace, with one more member added: {"a":1} would
// become {"a":1,"extra":1e400}. A double ends near 1.8e308, and the second text opens 80000 arrays
// inside each other. Each must come back as one fault placed at "(file)", not as an exception.
TEST(LevelCheck, ANumberBeyondADoubleOrDeepNestingIsListedAsAFaultOfItsFile) {
  const std::string good = engine::ReadFile(kFixtures / "good.json").value();
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    std::string text;
    const char* mention;
  } cases[] = {
      {"overflow.json", good.substr(0, good.rfind('}')) + ",\"extra\":1e400}", "number overflow"},
      {"deep.json", good.substr(0, good.rfind('}')) + ",\"extra\":" + std::string(80000, '[') + std::string(80000, ']') + "}",
       "nested deeper"},
  };
  for (const auto& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the checker reads it.
    std::ofstream(dir.path() / c.name) << c.text;
    const auto faults = sim::CheckLevelFile(dir.path() / c.name);
    ASSERT_EQ(faults.size(), 1u) << All(faults);
    EXPECT_EQ(faults[0].file, c.name);
    EXPECT_EQ(faults[0].where, "(file)");
    EXPECT_NE(faults[0].fault.find(c.mention), std::string::npos) << All(faults);
  }
}

// A content folder in a temporary directory, with the pictures the checker looks for.
struct Content {
  testing_support::TempDir dir;
  // Must stay below dir: members are initialised in the order they are declared, and this one
  // reads dir.path().
  fs::path root = dir.path();
  // Makes pictures for cake 1 only, so a level that names another cake is at fault. The tileset
  // directory has to exist before Good() runs, as an ofstream creates no directories.
  Content(int maxLevel) {
    fs::create_directories(root / "Levels" / "tileset");
    fs::create_directories(root / "Cakes");
    for (int k = 1; k <= 4; ++k) std::ofstream(root / "Cakes" / ("cake_1_" + std::to_string(k) + ".svg")) << "<svg/>";
    // The doubled inner braces make an object, {"maxLevel": 2}; with one pair fewer the json
    // library would build the array ["maxLevel", 2].
    std::ofstream(root / "settings.json") << json{{"Configure", {{"maxLevel", maxLevel}}}}.dump();
  }
  // The good fixture, its pictures next to it as a shipped level has them.
  json Good() {
    json level = json::parse(engine::ReadFile(kFixtures / "good.json").value());
    for (auto& [id, tile] : level["tilesets"][0]["tiles"].items()) {
      // Only the part after the last slash is kept: "a/b/x.png" becomes "tileset/x.png". Without a
      // slash rfind gives npos, npos + 1 wraps to 0, and the whole name stays.
      const std::string image = tile["image"];
      tile["image"] = "tileset/" + image.substr(image.rfind('/') + 1);
      std::ofstream(root / "Levels" / tile["image"].get<std::string>()) << "png";
    }
    return level;
  }
  void Write(const std::string& name, const json& level) { std::ofstream(root / "Levels" / name) << level.dump(); }
};

TEST(LevelCheck, AContentFolderWithAllLevelsAndTheirPicturesPasses) {
  Content c(2);
  // Level 400 is needed besides 1 to maxLevel and is not held to be above it, although 7.json is
  // in a folder with maxLevel 3.
  for (const char* name : {"1.json", "2.json", "400.json"}) c.Write(name, c.Good());
  const auto faults = sim::CheckLevels(c.root);
  EXPECT_TRUE(faults.empty()) << All(faults);
}

// An installed game carries no editor pictures at all: that is no fault. One picture missing
// from a folder that has the others is.
TEST(LevelCheck, ContentWithoutTheEditorsPicturesPassesButNotWithOneMissing) {
  Content c(1);
  for (const char* name : {"1.json", "400.json"}) c.Write(name, c.Good());
  const fs::path tileset = c.root / "Levels" / "tileset";
  // Has to follow the calls of Good(), since each of them writes the pictures again.
  fs::remove(tileset / "dark_tile.png");
  const std::string oneMissing = All(sim::CheckLevels(c.root));
  EXPECT_NE(oneMissing.find("\"tileset/dark_tile.png\" does not exist"), std::string::npos) << oneMissing;
  fs::remove_all(tileset);
  const auto faults = sim::CheckLevels(c.root);
  EXPECT_TRUE(faults.empty()) << All(faults);
}

TEST(LevelCheck, TheNumberingTheTilesetAndThePicturesOfAFolder) {
  Content c(3);
  const json good = c.Good();
  c.Write("1.json", good);
  json renamed = good;  // id 2 is the light tile everywhere else
  // This picture does exist in the folder, so the one fault is that id 2 has another name than in
  // 1.json.
  renamed["tilesets"][0]["tiles"]["2"]["image"] = "tileset/dark_tile.png";
  c.Write("3.json", renamed);
  c.Write("7.json", good);
  c.Write("notes.json", good);
  json noPicture = good;
  noPicture["tilesets"][0]["tiles"]["3"]["image"] = "tileset/old/dark_tile.png";
  noPicture["properties"]["cake"] = "2";
  c.Write("400.json", noPicture);
  const auto faults = sim::CheckLevels(c.root);
  const std::string text = All(faults);
  for (const char* expected : {
           "Levels/2.json: (file): missing: the numbering has a gap below \"maxLevel\" 3",
           "Levels/7.json: (file): level 7 is above \"maxLevel\" 3",
           "Levels/notes.json: (file): the name is not a level number",
           "Levels/3.json: tilesets[0].tiles[\"2\"]: tile id 2 is \"dark_tile\" here but \"light_tile\" in Levels/1.json",
           "Levels/400.json: tilesets[0].tiles[\"3\"].image: \"tileset/old/dark_tile.png\" does not exist",
           "Levels/400.json: properties.\"cake\": the picture Cakes/cake_2_1.svg is missing",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // Five single faults (2, 7, notes, the tile of 3, the tile picture of 400) and four cake
  // pictures make 9. The exact count also catches a fault nobody listed above.
  EXPECT_EQ(faults.size(), 9u) << text;  // the four missing cake pictures count one by one
}

TEST(LevelCheck, LevelFourHundredAndMaxLevelMustBeThere) {
  Content c(1);
  c.Write("1.json", c.Good());
  // Replaces the constructor's settings with a Configure that lacks maxLevel. The check must still
  // go on to the levels, as both faults are expected from one run.
  std::ofstream(c.root / "settings.json") << R"({"Configure": {"swapTime": 0.2}})";
  const std::string text = All(sim::CheckLevels(c.root));
  EXPECT_NE(text.find("settings.json: Configure.maxLevel: missing"), std::string::npos) << text;
  EXPECT_NE(text.find("Levels/400.json: (file): missing: the board plays level 400"), std::string::npos) << text;
}

TEST(LevelCheck, TheShippedLevelsPass) {
  const auto faults = sim::CheckLevels(testing_support::ContentDir());
  EXPECT_TRUE(faults.empty()) << All(faults);
}

}  // namespace
