// The two JSON forms of a level file: what Tiled 1.8 saves (tiles and properties as arrays) reads
// as the same level as the older form the game ships, and its own faults are named as precisely.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/object.h"
#include "level/level_loader.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Loads level text through LevelLoader and turns the resulting fields into one JSON object, so
// that two readings can be compared field by field. The newer form comes from a fixture saved by
// the editor, or from ToNewerForm, which rewrites an older file so that every shipped level can be
// tried both ways. The last test damages a converted level in one place at a time and checks that
// the loader's exception names that place.
const fs::path kFixtures = fs::path(COOKIE_LEVEL_FIXTURES);

// Every load gets a world and loader of its own, so values left by an earlier level cannot hide a
// field that the next reading missed.
struct LoaderWorld {
  testing_support::TestWorld tw;
  LevelLoader* loader;
  LoaderWorld() { loader = tw->CreateObject("LevelLoader")->AddComponent<LevelLoader>(); }
};

// The cast is explicit because scoped enum values do not convert to int by themselves; the results
// compare and print as plain numbers.
template <class E>
std::vector<int> Ints(const std::vector<E>& v) {
  std::vector<int> out;
  for (E e : v) out.push_back(static_cast<int>(e));
  return out;
}

// Every field of the level description.
json Describe(const LevelLoader& l) {
  // Every inner list is a pair that starts with a string, so nlohmann builds an object from it and
  // the tests can report a difference by field name. A field added to the loader is compared only
  // once it is listed here as well.
  return {{"loaded", l.IsLoaded()},
          {"column", l.column},
          {"row", l.row},
          {"moves", l.moves},
          {"tileLayerData", Ints(l.tileLayerData)},
          {"iceLayerData", Ints(l.iceLayerData)},
          {"itemLayerData", Ints(l.itemLayerData)},
          {"cageLayerData", Ints(l.cageLayerData)},
          {"names", l.names},
          {"usingCookies", Ints(l.usingCookies)},
          {"usingColors", l.usingColors},
          {"cookieWeight", l.cookieWeight},
          {"usingGingerbreads", Ints(l.usingGingerbreads)},
          {"gingerbreadWeight", l.gingerbreadWeight},
          {"gingerbreadMarkers", l.gingerbreadMarkers},
          {"maxGingerbread", l.maxGingerbread},
          {"targetTypes", {l.target1Type, l.target2Type, l.target3Type, l.target4Type}},
          {"targetAmounts", {l.target1Amount, l.target2Amount, l.target3Amount, l.target4Amount}},
          {"targetColors", {l.target1Color, l.target2Color, l.target3Color, l.target4Color}},
          {"stars", {l.score1Star, l.score2Star, l.score3Star}},
          {"targetText", l.targetText},
          {"collectibleCollectColumnMarkers", l.collectibleCollectColumnMarkers},
          {"collectibleCollectNodeMarkers", l.collectibleCollectNodeMarkers},
          {"collectibleGenerateMarkers", l.collectibleGenerateMarkers},
          {"collectibleMaxOnBoard", l.collectibleMaxOnBoard},
          {"marshmallowMoreThanTarget", l.marshmallowMoreThanTarget},
          {"cake", l.cake}};
}

// A LevelLoadError is not caught here: a text that should load but does not ends the calling test
// with the loader's message.
json DescribeText(const std::string& name, const std::string& text) {
  LoaderWorld w;
  w.loader->LoadLevelFromText(name, text);
  return Describe(*w.loader);
}

std::string Read(const fs::path& p) {
  auto text = engine::ReadFile(p);
  // EXPECT, since gtest's ASSERT macros work only in functions returning void. An unreadable file
  // is recorded as a failure and the caller carries on with an empty text.
  EXPECT_TRUE(text.has_value()) << p;
  return text.value_or("");
}

// The newer form as Tiled 1.8 writes it: tiles as an array ordered by id, properties as an array
// of typed values.
json ToNewerForm(json older) {
  // older is taken by value, so the caller's document stays as it was. The new arrays are built
  // aside and put in place only after the loops over the old members have ended.
  json tiles = json::array();
  for (auto& [id, tile] : older["tilesets"][0]["tiles"].items()) {
    json t = tile;
    t["id"] = std::stoi(id);
    tiles.push_back(t);
  }
  // The old keys are strings and are visited in text order, where "10" comes before "2". Sorting
  // by the numeric id restores the order by number.
  std::sort(tiles.begin(), tiles.end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
  older["tilesets"][0]["tiles"] = tiles;
  json props = json::array();
  for (auto& [name, value] : older["properties"].items())
    props.push_back({{"name", name}, {"type", value.is_number() ? "int" : "string"}, {"value", value}});
  older["properties"] = props;
  // The older form keeps property types in this separate table, while here each property carries
  // its own. Erasing a key that is absent does nothing.
  older.erase("propertytypes");
  return older;
}

TEST(LevelForms, AFileSavedByTiled18ReadsAsTheSameLevelAsItsOlderForm) {
  const json older = DescribeText("older", Read(kFixtures / "both_forms_older.json"));
  const json newer = DescribeText("newer", Read(kFixtures / "both_forms_tiled_1_8.json"));
  // Two levels that both failed to load could also agree in every field, so the comparison counts
  // only once this one has loaded.
  ASSERT_TRUE(older["loaded"].get<bool>());
  // The fixture sets every optional property, so a field the newer reading missed would differ.
  EXPECT_EQ(older["gingerbreadMarkers"], json({1, 4}));
  EXPECT_EQ(older["collectibleCollectNodeMarkers"], json({29}));
  EXPECT_EQ(older["marshmallowMoreThanTarget"], 1);
  // Both objects come from Describe and have the same keys, so looking up each field in the const
  // newer object is valid.
  for (auto& [field, value] : older.items()) EXPECT_EQ(newer[field], value) << field;
  // The export really is the newer form.
  const json raw = json::parse(Read(kFixtures / "both_forms_tiled_1_8.json"));
  EXPECT_TRUE(raw["tilesets"][0]["tiles"].is_array());
  EXPECT_TRUE(raw["properties"].is_array());
}

TEST(LevelForms, EveryShippedLevelReadsTheSameInTheNewerForm) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(testing_support::ContentDir() / "Levels")) {
    // The folder holds more than level files, such as the tile pictures.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = Read(entry.path());
    const json older = DescribeText("older", text);
    // Written back to text so that the converted level goes through the same parsing as a file
    // from disk.
    const json newer = DescribeText("newer", ToNewerForm(json::parse(text)).dump());
    for (auto& [field, value] : older.items()) EXPECT_EQ(newer[field], value) << field;
    ++levels;
  }
  // Without this the test would pass on a folder with no levels, having compared nothing.
  EXPECT_GE(levels, 6);
}

TEST(LevelForms, NumbersTypedInTheEditorReadLikeTheirText) {
  json newer = ToNewerForm(json::parse(Read(kFixtures / "both_forms_older.json")));
  // The older form stores these values as text. Here "21" becomes the number 21 with type int, and
  // the loader must read the same moves from it.
  for (json& p : newer["properties"])
    if (p["name"] == "moves" || p["name"] == "cake") p = {{"name", p["name"]}, {"type", "int"}, {"value", std::stoi(p["value"].get<std::string>())}};
  const json d = DescribeText("typed", newer.dump());
  EXPECT_EQ(d["moves"], 21);
  EXPECT_EQ(d["cake"], 4);
}

TEST(LevelForms, FaultsOfTheNewerFormNameTheMemberAndIndex) {
  const json good = ToNewerForm(json::parse(Read(kFixtures / "both_forms_older.json")));
  // Applies one change to a fresh copy of the good level, so cases do not affect each other and
  // each text has a single fault to report.
  auto with = [&](auto change) {
    json j = good;
    change(j);
    return j.dump();
  };
  // A fault in the id itself is placed by array position, as in tiles[3]. Once the id has been
  // read the tile is named by it, as in tiles["6"].
  struct Case {
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {with([](json& j) { j["tilesets"][0]["tiles"][3].erase("id"); }), {"tilesets[0].tiles[3].id", "missing"}},
      {with([](json& j) { j["tilesets"][0]["tiles"][3]["id"] = "3"; }), {"tilesets[0].tiles[3].id", "tile id"}},
      {with([](json& j) { j["tilesets"][0]["tiles"][4]["id"] = 3; }), {"tilesets[0].tiles[4].id", "given twice"}},
      {with([](json& j) { j["tilesets"][0]["tiles"][5] = 7; }), {"tilesets[0].tiles[5]", "expected an object"}},
      {with([](json& j) { j["tilesets"][0]["tiles"][6].erase("image"); }), {"tilesets[0].tiles[\"6\"].image", "missing"}},
      {with([](json& j) { j["tilesets"][0] = {{"firstgid", 1}, {"source", "cookies.tsj"}}; }),
       {"tilesets[0].source", "embed"}},
      {with([](json& j) { j["tilesets"][0] = {{"firstgid", 1}, {"image", "sheet.png"}, {"columns", 8}}; }),
       {"tilesets[0].image", "one picture"}},
      {with([](json& j) { j["properties"][2].erase("value"); }), {"properties[2].value", "missing"}},
      {with([](json& j) { j["properties"][2].erase("name"); }), {"properties[2].name", "missing"}},
      {with([](json& j) { j["properties"][2] = "moves"; }), {"properties[2]", "expected an object"}},
      {with([](json& j) { j["properties"].push_back({{"name", "moves"}, {"type", "int"}, {"value", 9}}); }),
       {"\"moves\" is given twice"}},
      // The rules of the older form hold in the newer one.
      {with([](json& j) {
         // A number is accepted for moves but not here: cookies is a list separated by commas,
         // which a bare number cannot express.
         for (json& p : j["properties"])
           if (p["name"] == "cookies") p["value"] = 111111;
       }),
       {"properties.\"cookies\"", "list must be a string"}},
      {with([](json& j) {
         // remove_if only shifts the kept properties forward; the outer erase then cuts off the
         // tail, so target_3 is gone entirely.
         j["properties"].erase(std::remove_if(j["properties"].begin(), j["properties"].end(),
                                              [](const json& p) { return p["name"] == "target_3"; }),
                               j["properties"].end());
       }),
       {"properties.\"target_3\"", "missing"}},
  };
  for (const Case& c : cases) {
    LoaderWorld w;
    // Stays empty when nothing is thrown, which the assertion below reports as a fault that was
    // not noticed. An exception of another type is not caught and fails the test.
    std::string message;
    try {
      w.loader->LoadLevelFromText("Levels/new", c.text);
    } catch (const LevelLoadError& e) {
      message = e.what();
    }
    SCOPED_TRACE(message);
    ASSERT_FALSE(message.empty()) << c.mentions[0];
    EXPECT_FALSE(w.loader->IsLoaded());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message opens with the name given to the loader.
    EXPECT_EQ(message.rfind("Levels/new: ", 0), 0u);
    for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << m;
  }
}

}  // namespace
