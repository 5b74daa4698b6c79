// The level file: cookies and weights, goals, properties, tile names, the shared tileset, every
// fault of a broken file, and the shipped levels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "tests/game/board_fixture.h"

using board_test::Gid;
using board_test::Level;
using board_test::LevelJson;
using T = ITEM_TYPE;

namespace {

// A world with only the loader, for loads that build no board.
struct LoaderWorld {
  // The loader component sits on an object created in tw, so the loader pointer is good just as
  // long as this LoaderWorld. Tests that load twice through one LoaderWorld also check that the
  // second load replaces the results of the first.
  testing_support::TestWorld tw;
  LevelLoader* loader;
  LoaderWorld() { loader = tw->CreateObject("LevelLoader")->AddComponent<LevelLoader>(); }
  void Load(const std::string& text) { loader->LoadLevelFromText("Levels/test", text); }
};

// A 3 x 3 level, one letter per cell, so item cell 0 is the "b" (blue) of "bgo". LevelJson fills
// in the other properties, such as "moves" of "20" and six enabled cookies, and an entry in props
// takes the place of the default with the same key.
Level Small(std::map<std::string, std::string> props = {}) {
  Level lv;
  lv.items = {"bgo", "gob", "obg"};
  lv.props = std::move(props);
  return lv;
}

// The message of the error a text raises, "" when it loads.
std::string FaultOf(const std::string& text) {
  // Each text gets a fresh world, so nothing read from an earlier text can hide or cause a fault.
  // An exception of another type is not caught here and fails the calling test.
  LoaderWorld w;
  try {
    w.Load(text);
  } catch (const LevelLoadError& e) {
    EXPECT_FALSE(w.loader->IsLoaded());
    return e.what();
  }
  return "";
}

// Swaps the first occurrence alone. A pattern that is not found fails the test instead of quietly
// handing back an unbroken level, which matters because callers rely on the exact spacing and
// order LevelJson writes. The check is an EXPECT because a gtest ASSERT cannot be used in a
// function that returns a value.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(LevelLoader, CookieFlagsAndWeightsSelectColoursAndDrawByWeight) {
  LoaderWorld w;
  // Flags and weights are matched by position: positions 0 and 2 are on, giving colours 1 and 3
  // with weights 10 and 20. The weights of 5 belong to disabled colours and are dropped, so
  // cookieWeight runs parallel to usingCookies and not to the six colours.
  w.Load(LevelJson(Small({{"cookies", "1,0,1,0,0,0"}, {"cookies_weight", "10,5,20,5,5,5"}})));
  EXPECT_EQ(w.loader->usingCookies, (std::vector<T>{T::COOKIE_1, T::COOKIE_3}));
  EXPECT_EQ(w.loader->usingColors, (std::vector<int>{1, 3}));
  EXPECT_EQ(w.loader->cookieWeight, (std::vector<int>{10, 20}));
  int orange = 0;
  const int draws = 3000;
  for (int k = 0; k < draws; ++k) {
    const T t = w.loader->RandomCookie();
    ASSERT_TRUE(t == T::COOKIE_1 || t == T::COOKIE_3);
    orange += t == T::COOKIE_3;
  }
  // Colour 3 has 20 of the total weight 30, hence 2/3. With 3000 draws the standard deviation of
  // the share is about 0.0086, so the 0.03 margin is roughly 3.5 deviations: wide enough for
  // chance, yet far from the 1/2 that unweighted draws would give.
  EXPECT_NEAR(orange / double(draws), 2.0 / 3.0, 0.03);

  // A colour with weight 0 stays a level colour but never comes up at random.
  w.Load(LevelJson(Small({{"cookies", "1,1,0,0,0,0"}, {"cookies_weight", "0,4,1,1,1,1"}})));
  // The same loader held colours 1 and 3 a moment ago, so this also shows that a load replaces the
  // lists and does not append to them.
  EXPECT_EQ(w.loader->usingColors, (std::vector<int>{1, 2}));
  for (int k = 0; k < 200; ++k) ASSERT_EQ(w.loader->RandomColor(), 2);
}

TEST(LevelLoader, GoalSlots) {
  // A slot reads as type, amount, colour, with spaces around each number ignored. The colour
  // counts when there are exactly three numbers: "2,30,4" gives 4, but "2,30,4,1" gives 0. A lone
  // type sets no goal at all, while a type outside the known ones, as in "14,5", becomes NONE and
  // still keeps its amount.
  struct Case {
    const char* text;
    TARGET_TYPE type;
    int amount, color;
  } cases[] = {
      {"2,30", TARGET_TYPE::COOKIE, 30, 0},   {"2,30,4", TARGET_TYPE::COOKIE, 30, 4},
      {"2,30,4,1", TARGET_TYPE::COOKIE, 30, 0}, {"2", TARGET_TYPE::NONE, 0, 0},
      {"14,5", TARGET_TYPE::NONE, 5, 0},      {"", TARGET_TYPE::NONE, 0, 0},
      {" 5 , 3 , 12 ", TARGET_TYPE::COLLECTIBLE, 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LoaderWorld w;
    w.Load(LevelJson(Small({{"target_3", c.text}})));
    EXPECT_EQ(w.loader->target3Type, c.type);
    EXPECT_EQ(w.loader->target3Amount, c.amount);
    EXPECT_EQ(w.loader->target3Color, c.color);
  }
}

TEST(LevelLoader, OptionalPropertiesAndLists) {
  LoaderWorld w;
  // "gingerbread" of "" counts as absent, so its weights are not needed.
  std::string text = LevelJson(Small({{"gingerbread", ""},
                                      {"gingerbread_max_on_board", ""},
                                      {"collectible_generate_marker", "1,,3, "},
                                      {"collectible_max_on_board", " 4 "}}));
  // Blank entries of a list are skipped and not read as 0, so "1,,3, " yields just 1 and 3.
  w.Load(text);
  EXPECT_TRUE(w.loader->usingGingerbreads.empty());
  EXPECT_EQ(w.loader->maxGingerbread, 0);
  EXPECT_EQ(w.loader->collectibleGenerateMarkers, (std::vector<int>{1, 3}));
  EXPECT_EQ(w.loader->collectibleMaxOnBoard, 4);

  w.Load(LevelJson(Small({{"gingerbread", "0,1,1,0,0,0"}, {"gingerbread_weight", "9,2,7,0,0,0"},
                          {"gingerbread_generate_marker", "0,2"}, {"marshmallow_more_than_target", "3"}})));
  // Gingerbread flags work like the cookie flags: positions 1 and 2 are on, so kinds 2 and 3 keep
  // weights 2 and 7, and the 9 of the disabled first kind is dropped. The marker list is
  // different, since its numbers are taken as values: "0,2" stays 0 and 2.
  EXPECT_EQ(w.loader->usingGingerbreads, (std::vector<T>{T::GINGERBREAD_2, T::GINGERBREAD_3}));
  EXPECT_EQ(w.loader->gingerbreadWeight, (std::vector<int>{2, 7}));
  EXPECT_EQ(w.loader->gingerbreadMarkers, (std::vector<int>{0, 2}));
  EXPECT_EQ(w.loader->marshmallowMoreThanTarget, 3);

  // Scalars may be JSON numbers; width and height too.
  text = Replace(LevelJson(Small()), "\"moves\":\"20\"", "\"moves\":17");
  // The two forms are swapped from what LevelJson writes: moves turns from a string into a number,
  // width from a number into a string.
  text = Replace(text, "\"width\":3", "\"width\":\"3\"");
  w.Load(text);
  EXPECT_EQ(w.loader->moves, 17);
  EXPECT_EQ(w.loader->column, 3);
  EXPECT_TRUE(w.loader->IsLoaded());
}

TEST(LevelLoader, TileNamesAreCutFromTheImagePathAndTheFirstNameOfAnIdStays) {
  LoaderWorld w;
  // Id 2 is "light_tile" through a path with folders and two dots.
  std::string text = Replace(LevelJson(Small()), "\"2\":{\"image\":\"tiles/light_tile.png\"}",
                             "\"2\":{\"image\":\"a/b/light_tile.old.png\"}");
  w.Load(text);
  // The name is what lies between the last slash and the first dot after it, so
  // "a/b/light_tile.old.png" gives "light_tile" and not "light_tile.old".
  EXPECT_EQ(w.loader->names.at("2"), "light_tile");
  // A number in a layer is one more than the tileset key: key "2" is found through layer value 3.
  // Layer value 0 is an empty cell. This is why the tests here write Gid(name) - 1 when they need
  // the key.
  EXPECT_EQ(w.loader->DataToTileType(3), TILE_TYPE::LIGHT_TILE);
  EXPECT_EQ(w.loader->DataToTileType(0), TILE_TYPE::NONE);

  // A second file calls id 10 ("blue") red: the first name is kept, so its cells stay blue.
  const int blue = Gid("blue");
  text = Replace(LevelJson(Small()), "\"" + std::to_string(blue - 1) + "\":{\"image\":\"tiles/blue.png\"}",
                 "\"" + std::to_string(blue - 1) + "\":{\"image\":\"tiles/red.png\"}");
  w.Load(text);
  EXPECT_EQ(w.loader->itemLayerData[0], T::COOKIE_1);

  // Names outside a conversion's table give that layer's NONE.
  EXPECT_EQ(w.loader->DataToIceType(blue), ICE_TYPE::NONE);
  EXPECT_EQ(w.loader->DataToCageType(blue), CAGE_TYPE::NONE);
  EXPECT_EQ(w.loader->DataToItemType(Gid("light_tile")), T::NONE);
}

// The tiles are read in the order the file lists them: a broken tile stops the table there, and
// the names listed above it are already recorded ("9" before "10", though "10" sorts first).
TEST(LevelLoader, TileNamesAreRecordedInFileOrderUpToABrokenTile) {
  LoaderWorld w;
  const std::string text =
      "{\"width\":1,\"height\":1,\"tilesets\":[{\"tiles\":{\"9\":{\"image\":\"t/light_tile.png\"},"
      "\"10\":{\"picture\":\"t/dark_tile.png\"}}}],\"layers\":[],\"properties\":{}}";
  // The text has no usable layers or properties, which does not matter because tile "10" has no
  // "image" member and the load stops at the tileset.
  EXPECT_THROW(w.Load(text), LevelLoadError);
  EXPECT_EQ(w.loader->names.count("9"), 1u);
  EXPECT_EQ(w.loader->names.count("10"), 0u);
}

TEST(LevelLoader, EveryItemNameOfTheSharedTilesetConverts) {
  LoaderWorld w;
  w.Load(LevelJson(Small()));
  int items = 0;
  for (const std::string& name : board_test::TileNames()) {
    const T t = w.loader->DataToItemType(Gid(name));
    // Names that belong to other layers, such as "light_tile", convert to NONE and are passed
    // over. A lost item name would be passed over in the same way, so the exact count after the
    // loop is what catches it; a new item name in the tileset has to raise that count.
    if (t == T::NONE) continue;
    ++items;
    EXPECT_EQ(LevelLoader::ItemTypeFromName(name), t);
  }
  EXPECT_EQ(items, 73);
  EXPECT_EQ(w.loader->DataToItemType(Gid("random_item")), T::COOKIE_RAMDOM);
  EXPECT_EQ(w.loader->DataToItemType(Gid("yellow_x_breaker")), T::COOKIE_6_X_BREAKER);
  EXPECT_EQ(w.loader->DataToItemType(Gid("purple_rock_candy")), T::ROCK_CANDY_4);
  EXPECT_EQ(w.loader->DataToItemType(Gid("chocolate_6")), T::CHOCOLATE_6_LAYER);
  EXPECT_EQ(w.loader->DataToItemType(Gid("collectible_20")), T::COLLECTIBLE_20);
  EXPECT_EQ(LevelLoader::ItemTypeFromName("Blue"), T::NONE);  // exact and case-sensitive
}

TEST(LevelLoader, LayersOfOtherNamesAreSkippedAndARepeatedLayerIsRefused) {
  LoaderWorld w;
  std::string text = LevelJson(Small());
  const size_t item = text.find("{\"name\":\"item_layer\"");
  // Cuts the whole item layer object out of the text. Stopping at the first closing brace is
  // enough because a layer here holds a name and a flat list, with no nested object.
  const std::string itemLayer = text.substr(item, text.find('}', item) - item + 1);
  // The "objects" layer has one entry where a 3 x 3 level needs nine, so the load passes only if
  // the size of a skipped layer is not checked.
  w.Load(Replace(text, itemLayer, itemLayer + ",{\"name\":\"objects\",\"data\":[1]}"));
  EXPECT_EQ(w.loader->itemLayerData.size(), 9u);
  EXPECT_EQ(w.loader->tileLayerData.size(), 9u);
  // The copy goes right behind the original, at index 2, so the message has to point to index 3,
  // the repeat.
  const std::string twice = FaultOf(Replace(text, itemLayer, itemLayer + "," + itemLayer));
  EXPECT_NE(twice.find("layers[3].name: a second layer named \"item_layer\""), std::string::npos) << twice;
}

TEST(LevelLoader, EveryFaultStopsTheLoadWithFileMemberAndIndex) {
  const std::string good = LevelJson(Small());
  // The exact text of the ice layer in the good level, which the cases swap for a damaged one.
  const std::string dataOf = "{\"name\":\"ice_layer\",\"data\":[0,0,0,0,0,0,0,0,0]}";
  // Each case damages the good text and lists fragments that must all appear in the message. With
  // 500 in the eighth ice cell, for example, the message must name layers[1] and data[7], both
  // counted from 0. The "score_1_star" case puts a new value in front and leaves the old one to an
  // unused key "x", so the text remains valid JSON.
  struct Case {
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {"{\"width\":", {"Levels/test", "not JSON"}},
      {"[1,2]", {"Levels/test", "not a JSON object"}},
      {Replace(good, "\"width\":3,", ""), {"width", "missing"}},
      {Replace(good, "\"width\":3", "\"width\":\"3a\""), {"width", "3a"}},
      {Replace(good, "\"width\":3", "\"width\":true"), {"width", "boolean"}},
      {Replace(good, "\"height\":3", "\"height\":0"), {"height", "outside 1 to 20"}},
      {Replace(good, "\"height\":3", "\"height\":21"), {"height", "outside 1 to 20"}},
      {Replace(good, "\"tilesets\":[{", "\"tilesetz\":[{"), {"tilesets", "missing"}},
      {Replace(good, "\"5\":{\"image\":\"tiles/ice_2.png\"}", "\"5\":{\"picture\":\"x\"}"),
       {"tilesets[0].tiles[\"5\"].image", "missing"}},
      {Replace(good, dataOf, "{\"name\":\"ice_layer\"}"), {"layers[1].data", "missing"}},
      {Replace(good, dataOf, "{\"name\":\"ice_layer\",\"data\":[0,0,0,0,0,0,0,0]}"),
       {"layers[1] \"ice_layer\" data", "8 entries", "3 x 3 = 9"}},
      {Replace(good, dataOf, "{\"name\":\"ice_layer\",\"data\":[0,0,0,0,0,0,0,500,0]}"),
       {"layers[1] \"ice_layer\" data[7]", "tile id 500 has no tileset entry"}},
      {Replace(good, dataOf, "{\"name\":\"ice_layer\",\"data\":[0,0,0,0,0,\"x\",0,0,0]}"),
       {"layers[1] \"ice_layer\" data[5]", "whole number"}},
      {Replace(good, dataOf, "{\"name\":\"ice_layerz\",\"data\":[0,0,0,0,0,0,0,0,0]}"),
       {"layers", "no layer named \"ice_layer\""}},
      {Replace(good, "\"cookies\":\"1,1,1,1,1,1\",", ""), {"properties.\"cookies\"", "missing"}},
      {Replace(good, "\"cookies\":\"1,1,1,1,1,1\"", "\"cookies\":111111"), {"properties.\"cookies\"", "list must be a string"}},
      {Replace(good, "\"cookies\":\"1,1,1,1,1,1\"", "\"cookies\":\"1,1,one,1,1,1\""), {"properties.\"cookies\"[2]", "one"}},
      {Replace(good, "\"cookies_weight\":\"1,1,1,1,1,1\"", "\"cookies_weight\":\"1,1,1\""),
       {"properties.\"cookies_weight\"", "3 entries, fewer than the 6"}},
      {Replace(good, "\"cookies_weight\":\"1,1,1,1,1,1\"", "\"cookies_weight\":\"0,0,0,0,0,0\""),
       {"properties.\"cookies\"", "no cookie colour is enabled with a positive weight"}},
      {Replace(good, "\"cookies\":\"1,1,1,1,1,1\"", "\"cookies\":\"0,0,0,0,0,0\""),
       {"properties.\"cookies\"", "no cookie colour"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":\"12x\""), {"properties.\"moves\"", "12x"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":\"4294967296\""), {"properties.\"moves\"", "32-bit"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":\"0\""), {"properties.\"moves\"", "at least 1"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":-5"), {"properties.\"moves\"", "-5 moves"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":1e400"), {"Levels/test: (file)", "number overflow"}},
      {Replace(good, "\"moves\":\"20\"", "\"moves\":\"20\",\"deep\":" + std::string(80000, '[') + std::string(80000, ']')),
       {"Levels/test: (file)", "nested deeper"}},
      {Replace(good, "\"score_1_star\":", "\"score_1_star\":\"-2147483648\",\"x\":"), {"properties.\"score_1_star\"", "below 0"}},
      {Replace(good, "\"target_2\":\"\"", "\"target_2\":2"), {"properties.\"target_2\"", "a target must be a string"}},
      {Replace(good, "\"target_2\":\"\"", "\"target_2\":\"2,x\""), {"properties.\"target_2\"[1]", "x"}},
      {Replace(good, "\"target_4\":\"\",", ""), {"properties.\"target_4\"", "missing"}},
      // A collectible goal names its kind 1 to 20, as the level checker asks: without one the
      // refill would leave holes in the board.
      {Replace(good, "\"target_2\":\"\"", "\"target_2\":\"5,2\""), {"properties.\"target_2\"", "kind 1 to 20"}},
      {Replace(good, "\"target_2\":\"\"", "\"target_2\":\"5,2,0\""), {"properties.\"target_2\"", "kind 1 to 20"}},
      {Replace(good, "\"target_2\":\"\"", "\"target_2\":\"5,2,25\""), {"properties.\"target_2\"", "kind 1 to 20"}},
      {Replace(good, "\"cake\":\"1\"", "\"gingerbread\":\"1,0,0,0,0,0\",\"cake\":\"1\""),
       {"properties.\"gingerbread_weight\"", "missing"}},
  };
  for (const Case& c : cases) {
    const std::string message = FaultOf(c.text);
    SCOPED_TRACE(message);
    // An empty message means the damaged level loaded. The printed text is cut to 200 characters
    // because the nesting case alone holds 160000 brackets.
    ASSERT_FALSE(message.empty()) << c.text.substr(0, 200);
    for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << m;
  }
}

TEST(LevelLoader, AFailedLoadKeepsWhatWasReadBeforeTheFault) {
  LoaderWorld w;
  // Gives target 1 a cookie goal first, so that the NONE checked at the end can come only from the
  // failed load clearing it.
  w.Load(LevelJson(Small({{"target_1", "2,5,1"}})));
  ASSERT_EQ(w.loader->target1Type, TARGET_TYPE::COOKIE);
  // The moves are read after the layers and cookies but before the goals, so a fault here splits
  // the load between them.
  const std::string broken = Replace(LevelJson(Small()), "\"moves\":\"20\"", "\"moves\":\"many\"");
  EXPECT_THROW(w.Load(broken), LevelLoadError);
  EXPECT_FALSE(w.loader->IsLoaded());
  EXPECT_EQ(w.loader->itemLayerData.size(), 9u);     // the layers came before the fault
  EXPECT_EQ(w.loader->usingCookies.size(), 6u);      // so did the cookies
  EXPECT_EQ(w.loader->target1Type, TARGET_TYPE::NONE);  // cleared, and the goals came after it
}

TEST(LevelLoader, AMissingLevelIsLoggedAndChangesNothing) {
  LoaderWorld w;
  // 33 differs from the default of 20, so finding it again below proves that these are still the
  // values of this load.
  w.Load(LevelJson(Small({{"moves", "33"}})));
  engine::LogCapture log;
  w.loader->level = 999;  // no such file
  w.loader->LoadLevel(false);
  EXPECT_TRUE(log.Contains("Can not load level data: issues with json files"));
  EXPECT_TRUE(w.loader->IsLoaded());
  EXPECT_EQ(w.loader->moves, 33);
  EXPECT_EQ(w.loader->itemLayerData.size(), 9u);
}

TEST(LevelLoader, ASecondLoaderRemovesItself) {
  LoaderWorld w;
  engine::GameObject* second = w.tw->CreateObject("LevelLoader");
  second->AddComponent<LevelLoader>();
  // The extra loader is gone by the end of one step; the checks below depend on that step having
  // run.
  w.tw->Step(1.0 / 60);
  EXPECT_EQ(LevelLoader::instance, w.loader);
  EXPECT_EQ(w.tw->Find("LevelLoader"), w.loader->gameObject);
  int loaders = 0;
  // Counts by name, because both objects are called "LevelLoader" and Find returns just one of
  // them.
  w.tw->ForEachObject([&](const engine::GameObject& o) { loaders += o.name == "LevelLoader"; });
  EXPECT_EQ(loaders, 1);
}

// The shipped levels, 1 to "maxLevel" and 400: each loads, builds a board and settles without a run
// on it; all of them use one tileset numbering; between them they have holes and pass-through gaps.
TEST(LevelLoader, ShippedLevelsLoadBuildAndShareOneTileset) {
  std::vector<int> levels;
  {
    // This world exists only to read "maxLevel" from the settings, and it is gone before the
    // per-level worlds are made.
    testing_support::TestWorld tw;
    board_test::MakeBoardSingletons(*tw);
    for (int n = 1; n <= Configure::instance->maxLevel; ++n) levels.push_back(n);
    levels.push_back(400);
  }
  // The list includes level 400, so more than 6 entries means "maxLevel" is at least 6. Without
  // this guard a bad setting would leave the loop below almost nothing to check.
  ASSERT_GT(levels.size(), 6u) << "\"maxLevel\" of the settings file names the last shipped level";
  std::map<std::string, std::string> firstNames;
  int withHoles = 0, withGaps = 0;
  for (int n : levels) {
    SCOPED_TRACE(n);
    testing_support::TestWorld tw;
    board_test::MakeBoardSingletons(*tw);
    LevelLoader& l = *LevelLoader::instance;
    l.level = n;
    ASSERT_NO_THROW(l.LoadLevel(false));
    ASSERT_TRUE(l.IsLoaded());
    for (const auto& [id, name] : l.names) {
      // emplace leaves an existing entry alone, so the first level that uses an id fixes its name
      // and each later level is compared with that.
      auto [it, fresh] = firstNames.emplace(id, name);
      EXPECT_EQ(it->second, name) << "id " << id;
    }
    // Equal sizes together with a match for each listed name mean that the level's table has
    // exactly the shared tileset, with no extra ids.
    EXPECT_EQ(l.names.size(), board_test::TileNames().size());
    for (const auto& name : board_test::TileNames()) EXPECT_EQ(l.names.at(std::to_string(Gid(name) - 1)), name);
    // The level is loaded before the scene is built, and the board is looked at only after one
    // step.
    BuildPlayScene(*tw);
    tw->Step(1.0 / 60);
    Board* board = tw->Find("Board")->GetComponent<Board>();
    ASSERT_TRUE(board->built());
    EXPECT_EQ(board->nodes.size(), static_cast<size_t>(l.row * l.column));
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    // The comparison adds 1 per level with at least one such cell, so these count levels and not
    // cells.
    withHoles += std::count(l.tileLayerData.begin(), l.tileLayerData.end(), TILE_TYPE::NONE) > 0;
    withGaps += std::count(l.tileLayerData.begin(), l.tileLayerData.end(), TILE_TYPE::PASS_THROUGH) > 0;
  }
  EXPECT_GT(withHoles, 0);
  EXPECT_GT(withGaps, 0);
}

TEST(LevelLoader, WithNoLevelChosenTheBoardLoadsLevel400) {
  testing_support::TestWorld tw;
  board_test::MakeBoardSingletons(*tw);
  // Level 0 stands for no choice made, and the board replaces it with 400 as it starts.
  ASSERT_EQ(LevelLoader::instance->level, 0);
  BuildPlayScene(*tw);
  tw->Step(1.0 / 60);
  EXPECT_EQ(LevelLoader::instance->level, 400);
  EXPECT_TRUE(tw->Find("Board")->GetComponent<Board>()->built());
  // A 3 x 3 board would end at index 8, so a node with index 80 shows that a full-size level was
  // loaded.
  EXPECT_NE(tw->Find("Node 80"), nullptr);
}

TEST(LevelLoader, NoBoardIsBuiltFromAFailedLoad) {
  testing_support::TestWorld tw;
  board_test::MakeBoardSingletons(*tw);
  LevelLoader& l = *LevelLoader::instance;
  // The level must not stay 0 here: the board would then load level 400 by itself and be built
  // after all.
  l.level = 3;
  EXPECT_THROW(l.LoadLevelFromText("Levels/3", Replace(LevelJson(Small()), "\"cake\":\"1\"", "\"cake\":\"cake\"")),
               LevelLoadError);
  engine::LogCapture log;
  BuildPlayScene(*tw);
  // Runs longer than the single step after which a good level has its board, so a late build would
  // show up too.
  tw.Run(5);
  Board* board = tw->Find("Board")->GetComponent<Board>();
  EXPECT_FALSE(board->built());
  EXPECT_TRUE(board->nodes.empty());
  EXPECT_EQ(tw->Find("Node 0"), nullptr);
  // With no board the game stays in its first state and does not go on to play on an empty node
  // list.
  EXPECT_EQ(board->state, GAME_STATE::PREPARING_LEVEL);
  EXPECT_TRUE(log.Contains("The board is not built"));
}

}  // namespace
