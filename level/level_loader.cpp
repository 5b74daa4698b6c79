/*
 * Turns a Tiled map in JSON into the typed level data the game plays from, and draws random
 * cookies and gingerbreads by the level's weights. A load clears the old data, checks the board
 * size, reads tile names, then layers, then properties; this order matters because layers need
 * both the size and the names. Newer Tiled forms are first rewritten into the older keyed or
 * comma-separated ones, so one set of checks serves both. A fault in the content throws
 * LevelLoadError with its place, and loaded_ turns true only after the last property has passed.
 */
#include "level/level_loader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>

#include "core/item_names.h"
#include "core/item_rules.h"
#include "core/whole_number.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

// Objects keep the order of the file: the tile table is read in that order.
using json = nlohmann::ordered_json;

namespace {

// Strips spaces and tabs only. For a blank string b runs up to e, the second loop does not start,
// and the result is empty.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A signed 32-bit decimal, surrounding spaces allowed.
std::optional<int32_t> ParseInt32(const std::string& raw) {
  return whole_number::Parse<int32_t>(raw, {.blanks = true, .plus = true});
}

// Gives at least one part: "" yields one empty part, "1,,2" yields three and "1," yields two.
// Empty parts are kept so that a part's index is its true position in the list; callers decide
// whether an empty one is allowed.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(',', start);
    parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// "../cookies/blue_bomb_breaker.png" -> "blue_bomb_breaker"
std::string TileNameFromImage(const std::string& image) {
  const size_t slash = image.find_last_of('/');
  std::string name = slash == std::string::npos ? image : image.substr(slash + 1);
  // Cuts at the first dot of the file name, not the last, so "ice_1.small.png" gives "ice_1". The
  // folder has to be removed first, or the dots of "../" would be found instead.
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

// Reads one file; every fault throws with the file's name, the member and the index.
class FileReader {
 public:
  explicit FileReader(const std::string& file) : file_(file) {}

  // Marked noreturn because callers rely on it: ScalarText has no return after its last call, and
  // the others go on to use a value that Fail has ruled out as bad.
  [[noreturn]] void Fail(const std::string& where, const std::string& fault) const {
    throw LevelLoadError(file_, where, fault);
  }

  // The result refers into `object` and is not a copy, so the object has to outlive every use of
  // it.
  const json& Member(const json& object, const std::string& key, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, "missing");
    return *it;
  }

  // Scalars are read through their text, so "9" and 9 mean the same.
  std::string ScalarText(const json& v, const std::string& where) const {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    // A float keeps its decimal point: 9.5 becomes "9.5" and is then judged by the same integer
    // check as text from the file.
    if (v.is_number_float()) return v.dump();
    Fail(where, std::string("expected a string or a number, found ") + v.type_name());
  }

  int Int(const json& v, const std::string& where) const { return IntText(ScalarText(v, where), where); }

  int IntText(const std::string& text, const std::string& where) const {
    const auto out = ParseInt32(text);
    if (!out) Fail(where, "\"" + text + "\" is not a 32-bit integer");
    return *out;
  }

  std::string ListText(const json& v, const std::string& where) const {
    if (!v.is_string()) Fail(where, std::string("a list must be a string, found ") + v.type_name());
    return v.get<std::string>();
  }

  // Every entry parsed; `skipEmpty` passes over "" entries (marker lists).
  std::vector<int> IntList(const json& v, const std::string& where, bool skipEmpty) const {
    std::vector<int> out;
    const auto parts = Split(ListText(v, where));
    for (size_t k = 0; k < parts.size(); ++k) {
      if (skipEmpty && Trim(parts[k]).empty()) continue;
      // The index counts skipped entries too, so in "3,,x" the fault is reported at [2], where the
      // designer finds it in the file.
      out.push_back(IntText(parts[k], where + "[" + std::to_string(k) + "]"));
    }
    return out;
  }

 private:
  // A reference to the caller's string, so a reader must not outlive it. LoadLevelFromText keeps
  // both within one call.
  const std::string& file_;
};

// The level's typed properties, as a designer picks them in Tiled from the project's types
// (content/Levels/cookie-cascade.tiled-project): colours by name, weights and goals as objects of
// members. Tiled leaves out a member still at its type's default, so the defaults here are the
// project's. Each is turned into the older text the rest of the load reads.
const char* const kGoalTypeWords[14] = {"none", "score", "cookie", "marshmallow", "ice", "collectible",
                                        "column_row_breaker", "bomb_breaker", "x_breaker", "cage", "rainbow",
                                        "gingerbread", "chocolate", "rock_candy"};
constexpr int kDefaultColourWeight = 10;

// "blue,red" (an enum of flags) -> "1,0,0,0,1,0"; a list of numbers stays as it is.
std::string ColourFlagsText(const std::string& text, const FileReader& r, const std::string& where) {
  // Names start with a letter; a list that starts with a number is read as numbers (and its faults
  // named as such).
  const std::string head = Trim(text);
  // Only a lower-case first letter selects reading by name. Empty text goes back unchanged as
  // well, which lets the gingerbread code still recognise an empty list.
  if (head.empty() || head[0] < 'a' || head[0] > 'z') return text;
  int flags[6] = {0, 0, 0, 0, 0, 0};
  const auto parts = Split(text);
  for (size_t k = 0; k < parts.size(); ++k) {
    const int c = item_names::ColourOfWord(Trim(parts[k]));
    if (c == 0) r.Fail(where + "[" + std::to_string(k) + "]", "\"" + Trim(parts[k]) + "\" is not a cookie colour");
    // Colours run from 1 to 6 and flags from index 0. Setting the flag instead of adding to it
    // makes "red,red" the same as "red".
    flags[c - 1] = 1;
  }
  std::string out;
  for (int k = 0; k < 6; ++k) out += (k ? "," : "") + std::to_string(flags[k]);
  return out;
}

// {"blue": 10, "red": 6} -> "10,10,10,10,6,10".
std::string ColourWeightsText(const json& v, const FileReader& r, const std::string& where) {
  // Filled with the default first, so a colour missing from the object keeps weight 10 and an
  // empty object gives six tens. Such a colour is still not drawn unless its flag is on.
  int weights[6] = {kDefaultColourWeight, kDefaultColourWeight, kDefaultColourWeight,
                    kDefaultColourWeight, kDefaultColourWeight, kDefaultColourWeight};
  for (auto it = v.begin(); it != v.end(); ++it) {
    const int c = item_names::ColourOfWord(it.key());
    if (c == 0) r.Fail(where + "." + it.key(), "not a cookie colour");
    weights[c - 1] = r.Int(it.value(), where + "." + it.key());
  }
  std::string out;
  for (int k = 0; k < 6; ++k) out += (k ? "," : "") + std::to_string(weights[k]);
  return out;
}

// {"type": "cookie", "amount": 12, "colour": "red"} -> "2,12,5"; {"type": "collectible",
// "amount": 2, "collectible": 9} -> "5,2,9"; a goal of type "none" (the default) -> "".
std::string GoalText(const json& v, const FileReader& r, const std::string& where) {
  int type = 0;
  if (auto it = v.find("type"); it != v.end()) {
    const std::string word = it->is_string() ? it->get<std::string>() : std::string();
    // An unknown word has to differ from "none", which is index 0, so the search starts from -1.
    // The index found is also the goal's number in the text form. A type that is not a string is
    // searched as an empty word and fails here too.
    type = -1;
    for (int k = 0; k < 14; ++k)
      if (word == kGoalTypeWords[k]) type = k;
    if (type < 0) r.Fail(where + ".type", it->dump() + " is not a goal type");
  }
  // Checked before a goal of type "none" returns, so a misspelt member is reported even when the
  // goal itself would be ignored.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "type" && it.key() != "amount" && it.key() != "colour" && it.key() != "collectible")
      r.Fail(where + "." + it.key(), "not a member of a goal (type, amount, colour, collectible)");
  // Split makes a single field of this empty text, and the target loop skips a slot with fewer
  // than two fields, so the target stays NONE.
  if (type == 0) return "";
  const int amount = v.contains("amount") ? r.Int(v["amount"], where + ".amount") : 0;
  std::string text = std::to_string(type) + "," + std::to_string(amount);
  if (type == static_cast<int>(TARGET_TYPE::COOKIE)) {
    int colour = 1;  // the colour enum's first value
    if (auto it = v.find("colour"); it != v.end()) {
      colour = it->is_string() ? item_names::ColourOfWord(it->get<std::string>()) : 0;
      if (colour == 0) r.Fail(where + ".colour", it->dump() + " is not a cookie colour");
    }
    text += "," + std::to_string(colour);
  } else if (type == static_cast<int>(TARGET_TYPE::COLLECTIBLE)) {
    // A kind left out becomes 0 here, which LoadLevelFromText then rejects as outside 1 to 20. For
    // goals other than cookie and collectible, the colour and kind members are accepted but not
    // written.
    text += "," + std::to_string(v.contains("collectible") ? r.Int(v["collectible"], where + ".collectible") : 0);
  }
  return text;
}

// Tiled 1.2 and later save a tileset's "tiles" as an array of {"id", "image", ...} and the
// properties as an array of {"name", "type", "value"}. Both are turned into the older keyed
// objects here, so the rest of the load reads one form and keeps every rule of it.
json TilesByIdText(const json& tiles, const FileReader& r, const std::string& where) {
  json keyed = json::object();
  for (size_t k = 0; k < tiles.size(); ++k) {
    const std::string at = where + "[" + std::to_string(k) + "]";
    const json& tile = tiles[k];
    if (!tile.is_object()) r.Fail(at, "expected an object");
    const json& id = r.Member(tile, "id", at + ".id");
    if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > INT32_MAX)
      r.Fail(at + ".id", "expected a tile id (a whole number from 0), found " + id.dump());
    // Written as plain decimal because tile names are later looked up by the text of a number: id
    // 4 is stored under "4".
    const std::string key = std::to_string(id.get<int64_t>());
    // Tested before the assignment, which would otherwise silently replace the earlier tile.
    if (keyed.contains(key)) r.Fail(at + ".id", "tile id " + key + " is given twice");
    keyed[key] = tile;
  }
  return keyed;
}

// Only name and value are kept; the "type" that Tiled writes is not read. The value keeps its JSON
// kind, so later code can still tell a string from an object.
json PropertiesByName(const json& props, const FileReader& r) {
  json keyed = json::object();
  for (size_t k = 0; k < props.size(); ++k) {
    const std::string at = "properties[" + std::to_string(k) + "]";
    const json& p = props[k];
    if (!p.is_object()) r.Fail(at, "expected an object with \"name\" and \"value\"");
    const json& name = r.Member(p, "name", at + ".name");
    if (!name.is_string()) r.Fail(at + ".name", "expected a string");
    const json& value = r.Member(p, "value", at + ".value");
    const std::string key = name.get<std::string>();
    if (keyed.contains(key)) r.Fail(at, "property \"" + key + "\" is given twice");
    keyed[key] = value;
  }
  return keyed;
}

// Tile names: the first name seen for an id stays, so every level shares one numbering.
void ReadTileNames(const json& root, const FileReader& r, std::map<std::string, std::string>& names) {
  const json& tilesets = r.Member(root, "tilesets", "tilesets");
  if (!tilesets.is_array() || tilesets.empty() || !tilesets[0].is_object())
    r.Fail("tilesets", "expected an array whose first element is an object");
  // This case and the next are tested before Member looks for "tiles", so the designer is told
  // what to change in Tiled instead of just reading "missing".
  if (!tilesets[0].contains("tiles") && tilesets[0].contains("source"))
    r.Fail("tilesets[0].source", "the tileset is kept in another file; embed it in the map (Tiled: Embed Tileset)");
  if (!tilesets[0].contains("tiles") && tilesets[0].contains("image"))
    r.Fail("tilesets[0].image", "a tileset cut from one picture has no tile names; use a collection of images, one per tile");
  const json& tilesMember = r.Member(tilesets[0], "tiles", "tilesets[0].tiles");
  const json tiles = tilesMember.is_array() ? TilesByIdText(tilesMember, r, "tilesets[0].tiles") : tilesMember;
  if (!tiles.is_object()) r.Fail("tilesets[0].tiles", std::string("expected an object keyed by tile id, found ") + tiles.type_name());
  for (auto it = tiles.begin(); it != tiles.end(); ++it) {
    const std::string where = "tilesets[0].tiles[\"" + it.key() + "\"]";
    if (!it.value().is_object()) r.Fail(where, "expected an object");
    const json& image = r.Member(it.value(), "image", where + ".image");
    if (!image.is_string()) r.Fail(where + ".image", "expected a string");
    if (!names.count(it.key())) names[it.key()] = TileNameFromImage(image.get<std::string>());
  }
}

// The four layers, in file order, into the loader's layer data.
void ReadLayers(const json& root, const FileReader& r, LevelLoader& level) {
  const json& layers = r.Member(root, "layers", "layers");
  if (!layers.is_array()) r.Fail("layers", std::string("expected an array, found ") + layers.type_name());
  const std::array<std::string, 4> layerNames{"tile_layer", "ice_layer", "item_layer", "cage_layer"};
  std::set<std::string> seen;
  // The caller has already limited both sides to 1 to maxBoardSide. Each layer must have exactly
  // this many entries, which keeps the four layer lists the same length, with one index meaning
  // the same cell in all of them.
  const size_t cells = static_cast<size_t>(level.column) * static_cast<size_t>(level.row);
  for (size_t li = 0; li < layers.size(); ++li) {
    const std::string where = "layers[" + std::to_string(li) + "]";
    const json& layer = layers[li];
    if (!layer.is_object()) r.Fail(where, "expected an object");
    const json& nameValue = r.Member(layer, "name", where + ".name");
    const json& data = r.Member(layer, "data", where + ".data");
    if (!nameValue.is_string()) r.Fail(where + ".name", "expected a string");
    const std::string layerName = nameValue.get<std::string>();
    // Layers with other names are passed over, but only after their name and data members have
    // been found.
    if (std::find(layerNames.begin(), layerNames.end(), layerName) == layerNames.end()) continue;
    // A second layer of a name would give the board twice its cells.
    if (!seen.insert(layerName).second) r.Fail(where + ".name", "a second layer named \"" + layerName + "\"");
    const std::string dataWhere = where + " \"" + layerName + "\" data";
    if (!data.is_array()) r.Fail(dataWhere, std::string("expected an array, found ") + data.type_name());
    if (data.size() != cells)
      r.Fail(dataWhere, std::to_string(data.size()) + " entries, width x height is " + std::to_string(level.column) +
                            " x " + std::to_string(level.row) + " = " + std::to_string(cells));
    for (size_t k = 0; k < data.size(); ++k) {
      const std::string at = dataWhere + "[" + std::to_string(k) + "]";
      const json& v = data[k];
      int key = 0;
      if (v.is_number_integer()) {
        const int64_t wide = v.get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) r.Fail(at, "tile id " + v.dump() + " is out of range");
        key = static_cast<int>(wide);
      } else {
        r.Fail(at, std::string("expected a whole number, found ") + (v.is_number() ? v.dump() : v.type_name()));
      }
      // Map data holds tile id plus one, with 0 for an empty cell: key 5 needs an entry under "4".
      // A known tile that does not belong to the layer's kind passes this test and is turned into
      // NONE by the conversion below.
      if (key != 0 && (key < 0 || !level.names.count(std::to_string(key - 1))))
        r.Fail(at, "tile id " + std::to_string(key) + " has no tileset entry");
      if (layerName == "tile_layer") level.tileLayerData.push_back(level.DataToTileType(key));
      else if (layerName == "ice_layer") level.iceLayerData.push_back(level.DataToIceType(key));
      else if (layerName == "item_layer") level.itemLayerData.push_back(level.DataToItemType(key));
      else level.cageLayerData.push_back(level.DataToCageType(key));
    }
  }
  // Together with the duplicate test above, this ensures each of the four layers was read exactly
  // once.
  for (const std::string& layerName : layerNames)
    if (!seen.count(layerName)) r.Fail("layers", "no layer named \"" + layerName + "\"");
}

}  // namespace

// The first loader to wake becomes the shared instance; a later one destroys its own object and
// leaves the instance as it is. The loader's object is kept across scene changes, so other scenes
// can read the chosen level.
void LevelLoader::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else {
    gameObject->Destroy();
  }
  world().DontDestroyOnLoad(gameObject);
}

void LevelLoader::OnDestroy() {
  // Only the loader that holds the instance clears it, so the end of a duplicate does not take the
  // pointer away from the one in use.
  if (instance == this) instance = nullptr;
}

// Lists and optional values must go back to empty or 0, since the load appends to the lists and
// leaves absent options untouched. The tile names are kept on purpose of the shared numbering, and
// required values such as moves and the star scores are simply overwritten by a complete load.
void LevelLoader::Clear() {
  tileLayerData.clear();
  iceLayerData.clear();
  itemLayerData.clear();
  cageLayerData.clear();
  usingCookies.clear();
  usingColors.clear();
  cookieWeight.clear();
  usingGingerbreads.clear();
  gingerbreadWeight.clear();
  gingerbreadMarkers.clear();
  collectibleCollectColumnMarkers.clear();
  collectibleCollectNodeMarkers.clear();
  collectibleGenerateMarkers.clear();
  target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
  target1Amount = target2Amount = target3Amount = target4Amount = 0;
  target1Color = target2Color = target3Color = target4Color = 0;
  maxGingerbread = 0;
  collectibleMaxOnBoard = 0;
  marshmallowMoreThanTarget = 0;
  loaded_ = false;
}

void LevelLoader::LoadLevel(bool debug) {
  // This changes the level member itself, so everything that shows the level number sees 400 as
  // well.
  if (debug) level = 400;
  const std::string path = "Levels/" + std::to_string(level);
  auto text = world().resources().LoadText(path);
  if (!text) {
    engine::Log::Error("Can not load level data: issues with json files");
    // Leaves before Clear, so the data of the level loaded earlier, and its loaded_ flag, stay as
    // they were. A file that is found but faulty behaves differently: it throws after the old data
    // is gone.
    return;
  }
  LoadLevelFromText(path, *text);
}

void LevelLoader::LoadLevelFromText(const std::string& name, const std::string& text) {
  Clear();
  FileReader r(name);
  json root;
  try {
    root = engine::ParseOrderedJson(text);
  } catch (const engine::JsonReadError& e) {
    // Parse errors are turned into the loader's own error type, so a caller has one exception to
    // handle for bad level text.
    r.Fail("(file)", std::string("not JSON: ") + e.what());
  }
  if (!root.is_object()) r.Fail("(file)", "the top level is not a JSON object");

  column = r.Int(r.Member(root, "width", "width"), "width");
  row = r.Int(r.Member(root, "height", "height"), "height");
  if (column < 1 || column > maxBoardSide) r.Fail("width", std::to_string(column) + " is outside 1 to " + std::to_string(maxBoardSide));
  if (row < 1 || row > maxBoardSide) r.Fail("height", std::to_string(row) + " is outside 1 to " + std::to_string(maxBoardSide));

  ReadTileNames(root, r, names);
  ReadLayers(root, r, *this);

  // Properties, in the order of the level format.
  const json& propsMember = r.Member(root, "properties", "properties");
  // A local copy that lives to the end of the load; the references and pointers handed out by
  // `required` and `optional` point into it.
  const json props = propsMember.is_array() ? PropertiesByName(propsMember, r) : propsMember;
  if (!props.is_object()) r.Fail("properties", std::string("expected an object of name to value, found ") + props.type_name());
  auto key = [](const std::string& k) { return "properties.\"" + k + "\""; };
  auto required = [&](const std::string& k) -> const json& { return r.Member(props, k, key(k)); };
  auto optional = [&](const std::string& k) -> const json* {
    auto it = props.find(k);
    return it == props.end() ? nullptr : &*it;
  };
  // An optional integer: absent or "" leaves the field as Clear() left it.
  auto optionalInt = [&](const std::string& k, int& field) {
    if (const json* v = optional(k)) {
      const std::string text = r.ScalarText(*v, key(k));
      if (!Trim(text).empty()) field = r.IntText(text, key(k));
    }
  };

  // Colours picked by name and weights set per colour read as their older lists.
  auto colourFlags = [&](const json& v, const std::string& k) {
    return json(ColourFlagsText(r.ListText(v, key(k)), r, key(k)));
  };
  // Anything but an object passes through unchanged, and the list reader then checks that it is a
  // string.
  auto colourWeights = [&](const json& v, const std::string& k) {
    return v.is_object() ? json(ColourWeightsText(v, r, key(k))) : v;
  };
  // The flags "1,0,0,0,1,0" enable colours 1 and 5, whose item types are 4 * 1 - 1 = 3 and 4 * 5 -
  // 1 = 19. Only the value 1 enables a colour, and entries after the sixth are parsed but not
  // used.
  const std::vector<int> cookieFlags = r.IntList(colourFlags(required("cookies"), "cookies"), key("cookies"), false);
  for (size_t k = 0; k < cookieFlags.size() && k < 6; ++k)
    if (cookieFlags[k] == 1) {
      usingCookies.push_back(item_rules::Type(4 * static_cast<int>(k + 1) - 1));
      usingColors.push_back(static_cast<int>(k + 1));
    }
  const std::vector<int> cookieWeights =
      r.IntList(colourWeights(required("cookies_weight"), "cookies_weight"), key("cookies_weight"), false);
  // Has to come before the loop below, which reads cookieWeights at the index of each flag.
  if (cookieWeights.size() < cookieFlags.size())
    r.Fail(key("cookies_weight"), std::to_string(cookieWeights.size()) + " entries, fewer than the " +
                                     std::to_string(cookieFlags.size()) + " of \"cookies\"");
  bool anyWeight = false;
  // Uses the same filter as the loop that filled usingCookies, so both lists stay parallel: entry
  // k of cookieWeight belongs to entry k of usingCookies. WeightedDraw depends on this pairing.
  for (size_t k = 0; k < cookieFlags.size() && k < 6; ++k)
    if (cookieFlags[k] == 1) {
      cookieWeight.push_back(cookieWeights[k]);
      anyWeight |= cookieWeights[k] > 0;
    }
  // Ensures that RandomCookie has something to draw; with every enabled weight at 0 or below it
  // could only return NONE.
  if (!anyWeight) r.Fail(key("cookies"), "no cookie colour is enabled with a positive weight");

  // Gingerbread is optional: an absent or empty list skips the block and leaves both of its lists
  // empty. Once the list has text, the weight property must exist, though an empty weight text
  // still turns gingerbread off.
  if (const json* g = optional("gingerbread"); g && !r.ListText(*g, key("gingerbread")).empty()) {
    const json gw = colourWeights(required("gingerbread_weight"), "gingerbread_weight");
    if (!r.ListText(gw, key("gingerbread_weight")).empty()) {
      const std::vector<int> flags = r.IntList(colourFlags(*g, "gingerbread"), key("gingerbread"), false);
      for (size_t k = 0; k < flags.size() && k < 6; ++k)
        if (flags[k] == 1) usingGingerbreads.push_back(item_rules::Type(29 + static_cast<int>(k)));
      const std::vector<int> weights = r.IntList(gw, key("gingerbread_weight"), false);
      if (weights.size() < flags.size())
        r.Fail(key("gingerbread_weight"), std::to_string(weights.size()) + " entries, fewer than the " +
                                             std::to_string(flags.size()) + " of \"gingerbread\"");
      for (size_t k = 0; k < flags.size() && k < 6; ++k)
        if (flags[k] == 1) gingerbreadWeight.push_back(weights[k]);
    }
  }
  optionalInt("gingerbread_max_on_board", maxGingerbread);
  if (const json* v = optional("gingerbread_generate_marker"))
    gingerbreadMarkers = r.IntList(*v, key("gingerbread_generate_marker"), true);

  moves = r.Int(required("moves"), key("moves"));
  // A level without a move could never be played and never end.
  if (moves < 1) r.Fail(key("moves"), std::to_string(moves) + " moves; a level needs at least 1");

  // Holds references to the loader's own fields, so one loop can fill all four targets and writing
  // to a slot writes to the level.
  struct Slot {
    const char* key;
    TARGET_TYPE& type;
    int& amount;
    int& color;
  };
  const Slot slots[4] = {{"target_1", target1Type, target1Amount, target1Color},
                         {"target_2", target2Type, target2Amount, target2Color},
                         {"target_3", target3Type, target3Amount, target3Color},
                         {"target_4", target4Type, target4Amount, target4Color}};
  for (const Slot& s : slots) {
    const json& given = required(s.key);
    const json v = given.is_object() ? json(GoalText(given, r, key(s.key))) : given;
    if (!v.is_string()) r.Fail(key(s.key), std::string("a target must be a string or a goal, found ") + v.type_name());
    const auto fields = Split(v.get<std::string>());
    // The property itself is required, but an unused target may be "" or a single field; its type,
    // amount and colour then stay as Clear set them.
    if (fields.size() < 2) continue;
    // A red cookie goal of 12 arrives as "2,12,5" and gives type 2, amount 12 and colour 5. A type
    // number outside 1 to 13 becomes NONE instead of failing, and the third field is read only
    // when there are exactly three.
    s.type = DataToTargetType(r.IntText(fields[0], key(s.key) + "[0]"));
    s.amount = r.IntText(fields[1], key(s.key) + "[1]");
    if (fields.size() == 3) s.color = r.IntText(fields[2], key(s.key) + "[2]");
    // The refill draws collectibles of the goal's kind: without one it would leave cells empty
    // for good, so no board is built from such a file.
    if (s.type == TARGET_TYPE::COLLECTIBLE && (s.color < 1 || s.color > 20))
      r.Fail(key(s.key), "a collectible goal needs a kind 1 to 20 as its third field");
  }

  score1Star = r.Int(required("score_1_star"), key("score_1_star"));
  score2Star = r.Int(required("score_2_star"), key("score_2_star"));
  score3Star = r.Int(required("score_3_star"), key("score_3_star"));
  for (const auto& [k, v] : {std::pair{"score_1_star", score1Star}, {"score_2_star", score2Star}, {"score_3_star", score3Star}})
    if (v < 0) r.Fail(key(k), std::to_string(v) + " is below 0; a star score is a score to reach");
  cake = r.Int(required("cake"), key("cake"));
  targetText = r.ScalarText(required("target_text"), key("target_text"));
  if (const json* v = optional("collectible_collect_marker"))
    collectibleCollectColumnMarkers = r.IntList(*v, key("collectible_collect_marker"), true);
  if (const json* v = optional("collectible_collect_node_marker"))
    collectibleCollectNodeMarkers = r.IntList(*v, key("collectible_collect_node_marker"), true);
  if (const json* v = optional("collectible_generate_marker"))
    collectibleGenerateMarkers = r.IntList(*v, key("collectible_generate_marker"), true);
  optionalInt("collectible_max_on_board", collectibleMaxOnBoard);
  optionalInt("marshmallow_more_than_target", marshmallowMoreThanTarget);
  // Last on purpose: a throw anywhere above leaves this false, even though some fields may already
  // hold values from the faulty file.
  loaded_ = true;
}

// "Levels/12.json" gives 12. A name that is not a number, or is 0 or less, gives level 1.
int LevelLoader::LevelNumberOfFile(const std::string& file) {
  std::string stem = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.'));
  const auto n = whole_number::Parse<int>(stem);
  return n && *n > 0 ? *n : 1;
}

// Undoes the shift by one used in map data: key 5 looks up "4". An empty result stands for an
// empty cell or an unknown tile, and the tile, ice and cage conversions turn it into NONE.
std::string LevelLoader::TileName(int key) const {
  if (key <= 0) return {};
  auto it = names.find(std::to_string(key - 1));
  return it == names.end() ? std::string() : it->second;
}

TILE_TYPE LevelLoader::DataToTileType(int key) const {
  const std::string n = TileName(key);
  if (n == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
  if (n == "light_tile") return TILE_TYPE::LIGHT_TILE;
  if (n == "dark_tile") return TILE_TYPE::DARD_TILE;
  return TILE_TYPE::NONE;  // "none_tile", unknown names and 0
}

ICE_TYPE LevelLoader::DataToIceType(int key) const {
  const std::string n = TileName(key);
  if (n == "ice_1") return ICE_TYPE::ICE_1;
  if (n == "ice_2") return ICE_TYPE::ICE_2;
  if (n == "ice_3") return ICE_TYPE::ICE_3;
  return ICE_TYPE::NONE;
}

CAGE_TYPE LevelLoader::DataToCageType(int key) const {
  return TileName(key) == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE;
}

ITEM_TYPE LevelLoader::DataToItemType(int key) const { return ItemTypeFromName(TileName(key)); }

ITEM_TYPE LevelLoader::ItemTypeFromName(const std::string& name) { return item_names::ItemTypeFromName(name); }

TARGET_TYPE LevelLoader::DataToTargetType(int data) {
  return data >= 1 && data <= 13 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

namespace {
// Each type counts as often as its weight; one entry of that pool is drawn uniformly.
template <class Pred>
ITEM_TYPE WeightedDraw(engine::Random& random, const std::vector<ITEM_TYPE>& types, const std::vector<int>& weights,
                       Pred eligible) {
  // Summed in 64 bits because a few large 32-bit weights could overflow an int. Weights of 0 or
  // less are left out, so they neither win nor reduce the total.
  int64_t total = 0;
  for (size_t k = 0; k < types.size() && k < weights.size(); ++k)
    if (eligible(types[k]) && weights[k] > 0) total += weights[k];
  if (total == 0) return ITEM_TYPE::NONE;  // a loaded level always has one cookie colour with weight
  int64_t pick = total <= INT32_MAX
                     ? random.Range(0, static_cast<int>(total))
                     : static_cast<int64_t>(((uint64_t{random.NextU32()} << 32) | random.NextU32()) % static_cast<uint64_t>(total));
  // Must skip exactly what the sum skipped, or the pick could run past the end; `eligible` is
  // asked twice and has to answer the same both times. With weights 10 and 6 a pick of 12 passes
  // the first, becomes 2 and lands on the second.
  for (size_t k = 0; k < types.size() && k < weights.size(); ++k) {
    if (!eligible(types[k]) || weights[k] <= 0) continue;
    if (pick < weights[k]) return types[k];
    pick -= weights[k];
  }
  return ITEM_TYPE::NONE;
}
}  // namespace

ITEM_TYPE LevelLoader::RandomCookie() {
  return WeightedDraw(world().random(), usingCookies, cookieWeight, item_rules::IsCookie);
}

// Cookies that are allowed keep their weights relative to each other. If none with a positive
// weight is allowed the result is NONE, so callers have to be ready for it.
ITEM_TYPE LevelLoader::RandomCookieAmong(const std::function<bool(ITEM_TYPE)>& allowed) {
  return WeightedDraw(world().random(), usingCookies, cookieWeight,
                      [&](ITEM_TYPE t) { return item_rules::IsCookie(t) && allowed(t); });
}

// Drawn through a cookie, so colours come up as often as the level's cookie weights say; 0 means
// no cookie could be drawn.
int LevelLoader::RandomColor() {
  const ITEM_TYPE t = RandomCookie();
  return item_rules::IsCookie(t) ? item_rules::FamilyColor(t) : 0;
}

// Returns NONE when the level enables no gingerbread or gives it no positive weight; unlike for
// cookies, the load accepts such a level.
ITEM_TYPE LevelLoader::RandomGingerbread() {
  return WeightedDraw(world().random(), usingGingerbreads, gingerbreadWeight, item_rules::IsGingerbread);
}
