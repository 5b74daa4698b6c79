// The JSON forms of a level file: what Tiled 1.8 saves (tiles and properties as arrays, the
// properties typed by the project or as texts) reads as the same level as the older form, and its
// own faults are named as precisely.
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

// Loads level texts through LevelLoader and checks that the different JSON forms give the same
// level. Describe turns a loaded level into one flat json, so two readings can be compared field
// by field, and DescribeText does the load and the description in one step. ToNewerForm and
// WithProperty derive variants from the fixtures instead of keeping a file for each. The last test
// goes the other way: it damages a good level in one place per case and reads the message of the
// LevelLoadError.
const fs::path kFixtures = fs::path(COOKIE_LEVEL_FIXTURES);

// The loader is a component of an object in tw's world, so the pointer is not owned here and must
// not be used once tw is gone.
struct LoaderWorld {
  testing_support::TestWorld tw;
  LevelLoader* loader;
  LoaderWorld() { loader = tw->CreateObject("LevelLoader")->AddComponent<LevelLoader>(); }
};

// Turns a list of enum or number values into plain ints in the same order, so that the tests can
// compare with literals such as {1, 6}.
template <class E>
std::vector<int> Ints(const std::vector<E>& v) {
  std::vector<int> out;
  for (E e : v) out.push_back(static_cast<int>(e));
  return out;
}

// Every field of the level description.
json Describe(const LevelLoader& l) {
  // The comparisons below see only what is listed here, so a new field of LevelLoader needs a line
  // too, or a form that misreads it goes unnoticed. The four goals are gathered by kind of value:
  // index 2 of "targetTypes" belongs to target 3.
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

// Each call makes its own world, so nothing of an earlier level can linger in the fields. A
// LevelLoadError is not caught here and fails the calling test.
json DescribeText(const std::string& name, const std::string& text) {
  LoaderWorld w;
  w.loader->LoadLevelFromText(name, text);
  return Describe(*w.loader);
}

std::string Read(const fs::path& p) {
  auto text = engine::ReadFile(p);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
  // failure the caller gets an empty text, which json::parse then refuses.
  EXPECT_TRUE(text.has_value()) << p;
  return text.value_or("");
}

// The newer form as Tiled 1.8 writes it: tiles as an array ordered by id, properties as an array
// of typed values.
json ToNewerForm(json older) {
  json tiles = json::array();
  for (auto& [id, tile] : older["tilesets"][0]["tiles"].items()) {
    json t = tile;
    // In the older form the id is the member's key, a text; in the array it has to be a number,
    // and the fault test below expects "3" in quotes to be refused.
    t["id"] = std::stoi(id);
    tiles.push_back(t);
  }
  // The object yields its keys in text order, "1", "10", "2", so the array needs sorting by number
  // to give 1, 2, 10. The fault test relies on these positions when it changes tiles[3] to
  // tiles[6].
  std::sort(tiles.begin(), tiles.end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
  older["tilesets"][0]["tiles"] = tiles;
  json props = json::array();
  for (auto& [name, value] : older["properties"].items())
    props.push_back({{"name", name}, {"type", value.is_number() ? "int" : "string"}, {"value", value}});
  older["properties"] = props;
  // The type now sits in each property's own entry. Erasing by key does nothing if the member is
  // absent.
  older.erase("propertytypes");
  return older;
}

// The same level three ways: the older form, Tiled 1.8's save of it with text properties, and its
// save with the project's types (colours picked by name, weights and goals as objects).
TEST(LevelForms, EveryFormTiledSavesReadsAsTheSameLevel) {
  const json older = DescribeText("older", Read(kFixtures / "both_forms_older.json"));
  // Without this, a fixture that fails to load could be compared with other failed loads and found
  // equal.
  ASSERT_TRUE(older["loaded"].get<bool>());
  // The fixture sets every optional property, so a field the newer reading missed would differ.
  EXPECT_EQ(older["gingerbreadMarkers"], json({1, 4}));
  EXPECT_EQ(older["collectibleCollectNodeMarkers"], json({29}));
  EXPECT_EQ(older["marshmallowMoreThanTarget"], 1);
  for (const char* file : {"both_forms_tiled_1_8.json", "both_forms_typed.json"}) {
    SCOPED_TRACE(file);
    const json newer = DescribeText(file, Read(kFixtures / file));
    // Both sides come from Describe and so have the same keys. That matters because newer is
    // const, and [] on a const json is undefined for a key it lacks.
    for (auto& [field, value] : older.items()) EXPECT_EQ(newer[field], value) << field;
    // The file really is the newer form.
    const json raw = json::parse(Read(kFixtures / file));
    // A fixture saved over in the older form would still pass the comparison above, which would
    // then prove nothing.
    EXPECT_TRUE(raw["tilesets"][0]["tiles"].is_array());
    EXPECT_TRUE(raw["properties"].is_array());
  }
}

// Returns the first entry of that name. If there is none the test is marked as failed and a null
// json comes back, on which the callers' [] gives null again, so the test goes on to its next
// check.
json Property(const json& level, const std::string& name) {
  for (const json& p : level["properties"])
    if (p["name"] == name) return p;
  ADD_FAILURE() << "no property " << name;
  return {};
}

// Works on its own copy and changes only "value"; the entry's type and type name stay. A name that
// is not in the level changes nothing and reports nothing, so check the spelling.
json WithProperty(json level, const std::string& name, const json& value) {
  for (json& p : level["properties"])
    if (p["name"] == name) p["value"] = value;
  return level;
}

// Tiled leaves out a class member still at the project's default and drops the type names when a
// level is saved without the project: both read as the project means them.
TEST(LevelForms, TypedPropertiesReadWithTheProjectsDefaultsAndWithoutItsTypeNames) {
  const json typed = json::parse(Read(kFixtures / "both_forms_typed.json"));
  ASSERT_EQ(Property(typed, "target_1")["propertytype"], "Goal");
  json j = WithProperty(typed, "target_1", {{"type", "cookie"}, {"amount", 12}});  // colour left at blue
  j = WithProperty(j, "target_3", json::object());  // a new goal left at "none"
  // Orange is not among the cookies set on the next line, so its weight must not show up: blue and
  // yellow both get the default, hence {10, 10} below.
  j = WithProperty(j, "cookies_weight", {{"orange", 2}});
  // Neither the space nor the order matters: "yellow, blue" is expected as {1, 6}, blue before
  // yellow.
  j = WithProperty(j, "cookies", "yellow, blue");
  const json d = DescribeText("defaults", j.dump());
  EXPECT_EQ(d["targetTypes"][0], TARGET_TYPE::COOKIE);
  EXPECT_EQ(d["targetColors"][0], 1);
  EXPECT_EQ(d["targetTypes"][2], TARGET_TYPE::NONE);
  EXPECT_EQ(d["targetAmounts"][2], 0);
  EXPECT_EQ(d["usingColors"], json({1, 6}));
  EXPECT_EQ(d["cookieWeight"], json({10, 10}));
  // The counterpart: now orange is the only cookie, and the weight that was left out above is the
  // one that counts.
  const json orangeOnly = DescribeText("weights", WithProperty(WithProperty(j, "cookies", "orange"), "cookies_weight",
                                                               {{"orange", 2}}).dump());
  EXPECT_EQ(orangeOnly["cookieWeight"], json({2}));

  json untyped = typed;
  // Only the type name goes; "type" and "value" stay, so the loader has to know a goal or a weight
  // table by its property.
  for (json& p : untyped["properties"]) p.erase("propertytype");
  const json a = DescribeText("typed", typed.dump());
  const json b = DescribeText("untyped", untyped.dump());
  for (auto& [field, value] : a.items()) EXPECT_EQ(b[field], value) << field;
}

// The shipped levels are kept as Tiled saves them with the project; they read the same when Tiled
// saved them without it (as a headless export does).
TEST(LevelForms, EveryShippedLevelIsTypedAndReadsTheSameWithoutTheTypeNames) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(testing_support::ContentDir() / "Levels")) {
    // Passes over what else lies in the folder, such as the directory with the tile pictures.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    json level = json::parse(Read(entry.path()));
    EXPECT_EQ(Property(level, "target_1")["type"], "class");
    EXPECT_EQ(Property(level, "moves")["type"], "int");
    const json typed = DescribeText("typed", level.dump());
    // Two failed loads could describe the same empty level, so the comparison below only means
    // something once this one has loaded.
    ASSERT_TRUE(typed["loaded"].get<bool>());
    for (json& p : level["properties"]) p.erase("propertytype");
    const json untyped = DescribeText("untyped", level.dump());
    for (auto& [field, value] : typed.items()) EXPECT_EQ(untyped[field], value) << field;
    ++levels;
  }
  // The loop checks nothing if it finds no levels; this floor makes an empty folder fail.
  EXPECT_GE(levels, 6);
}

TEST(LevelForms, NumbersTypedInTheEditorReadLikeTheirText) {
  json newer = ToNewerForm(json::parse(Read(kFixtures / "both_forms_older.json")));
  // Swaps the text for a number, "21" for 21. The new entry is built in full from the old p before
  // it is assigned, so reading p on the right is fine.
  for (json& p : newer["properties"])
    if (p["name"] == "moves" || p["name"] == "cake") p = {{"name", p["name"]}, {"type", "int"}, {"value", std::stoi(p["value"].get<std::string>())}};
  const json d = DescribeText("typed", newer.dump());
  EXPECT_EQ(d["moves"], 21);
  EXPECT_EQ(d["cake"], 4);
}

TEST(LevelForms, FaultsOfTheNewerFormNameTheMemberAndIndex) {
  const json good = ToNewerForm(json::parse(Read(kFixtures / "both_forms_older.json")));
  // Every case starts from a fresh copy of the good level, so its message can only come from the
  // one change made to it.
  auto with = [&](auto change) {
    json j = good;
    change(j);
    return j.dump();
  };
  const json typed = json::parse(Read(kFixtures / "both_forms_typed.json"));
  auto typedWith = [&](const std::string& name, const json& value) { return WithProperty(typed, name, value).dump(); };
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
      // Typed properties name the member at fault.
      {typedWith("cookies", "blue,pink"), {"properties.\"cookies\"[1]", "\"pink\" is not a cookie colour"}},
      {typedWith("target_1", {{"type", "cookies"}, {"amount", 3}}), {"properties.\"target_1\".type", "not a goal type"}},
      {typedWith("target_1", {{"type", "cookie"}, {"amount", 3}, {"colour", "pink"}}),
       {"properties.\"target_1\".colour", "not a cookie colour"}},
      {typedWith("target_1", {{"type", "ice"}, {"amount", 3}, {"count", 3}}), {"properties.\"target_1\".count", "not a member"}},
      {typedWith("target_1", {{"type", "ice"}, {"amount", "many"}}), {"properties.\"target_1\".amount", "not a 32-bit integer"}},
      {typedWith("target_2", {{"type", "collectible"}, {"amount", 2}}), {"properties.\"target_2\"", "a kind 1 to 20"}},
      {typedWith("cookies_weight", {{"pink", 3}}), {"properties.\"cookies_weight\".pink", "not a cookie colour"}},
      {typedWith("cookies", json::array({"blue"})), {"properties.\"cookies\"", "list must be a string"}},
      // The rules of the older form hold in the newer one.
      {with([](json& j) {
         // Numbers are accepted for "moves" and "cake" in the test above, but a list has to be
         // text, in this form as in the older one.
         for (json& p : j["properties"])
           if (p["name"] == "cookies") p["value"] = 111111;
       }),
       {"properties.\"cookies\"", "list must be a string"}},
      {with([](json& j) {
         // The entry is removed altogether, which is a fault. An entry that is there with an empty
         // object reads as the goal "none", as the typed test shows.
         j["properties"].erase(std::remove_if(j["properties"].begin(), j["properties"].end(),
                                              [](const json& p) { return p["name"] == "target_3"; }),
                               j["properties"].end());
       }),
       {"properties.\"target_3\"", "missing"}},
  };
  for (const Case& c : cases) {
    LoaderWorld w;
    std::string message;
    // Only LevelLoadError is caught. Another exception, say one straight from the json library,
    // leaves the test and fails it.
    try {
      w.loader->LoadLevelFromText("Levels/new", c.text);
    } catch (const LevelLoadError& e) {
      message = e.what();
    }
    SCOPED_TRACE(message);
    // An empty message means that nothing was thrown and the broken level was accepted. The first
    // mention is printed because the trace, being the message, is then empty too.
    ASSERT_FALSE(message.empty()) << c.mentions[0];
    EXPECT_FALSE(w.loader->IsLoaded());
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the name given to the load.
    EXPECT_EQ(message.rfind("Levels/new: ", 0), 0u);
    for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << m;
  }
}

}  // namespace
