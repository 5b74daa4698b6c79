/*
 * Turns the guide list's JSON text into checked Guide records and keeps the ids of the guides
 * already shown in the key-value store. Load fetches the text and FromText parses it, passing each
 * entry through ReadGuide, which throws on the first fault it meets. FromText catches that at the
 * level of the whole list, so reading ends there. The guide_record functions share one stored
 * text, which Shown splits and MarkDone extends.
 */
#include "gameplay/guides.h"

#include <sstream>

#include "core/configure.h"
#include "core/store_keys.h"
#include "engine/json_read.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/world.h"

std::optional<BOOSTER_TYPE> BoosterByName(const std::string& name) {
  const std::pair<const std::string&, BOOSTER_TYPE> names[] = {
      {Configure::single_breaker, BOOSTER_TYPE::SINGLE_BREAKER},
      {Configure::column_breaker, BOOSTER_TYPE::COLUMN_BREAKER},
      {Configure::row_breaker, BOOSTER_TYPE::ROW_BREAKER},
      {Configure::rainbow_breaker, BOOSTER_TYPE::RAINBOW_BREAKER},
      {Configure::oven_breaker, BOOSTER_TYPE::OVEN_BREAKER},
      {Configure::begin_five_moves, BOOSTER_TYPE::BEGIN_FIVE_MOVES},
      {Configure::begin_rainbow, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER},
      {Configure::begin_bomb_breaker, BOOSTER_TYPE::BEGIN_BOMB_BREAKER},
  };
  for (const auto& [n, type] : names)
    if (n == name) return type;
  return std::nullopt;
}

// The pointers lead into this book's own vector, so they hold only while the book lives and its
// list is not changed. Without a kind, guides of every kind on the level are returned.
std::vector<const Guide*> GuideBook::ForLevel(int level, std::optional<Guide::Kind> kind) const {
  std::vector<const Guide*> found;
  for (const Guide& g : guides)
    if (g.level == level && (!kind || g.kind == *kind)) found.push_back(&g);
  return found;
}

namespace {

// Both indices must lie in 0 to 99; the size of the level's board is not consulted here.
GuideCell ReadCell(const nlohmann::json& v, const std::string& what) {
  if (!v.is_array() || v.size() != 2) throw engine::JsonReadError(what + ": expected [row, column]");
  return {engine::JsonInt(v[0], what + " row", 0, 99), engine::JsonInt(v[1], what + " column", 0, 99)};
}

Guide ReadGuide(const nlohmann::json& entry, const std::string& what) {
  if (!entry.is_object()) throw engine::JsonReadError(what + ": expected an object");
  Guide g;
  for (const char* member : {"id", "level", "caption"})
    if (!entry.contains(member)) throw engine::JsonReadError(what + ": needs \"" + member + "\"");
  g.id = engine::JsonString(entry["id"], what + " \"id\"");
  // The ids are kept in one comma-separated text.
  if (g.id.empty() || g.id.find(',') != std::string::npos)
    throw engine::JsonReadError(what + ": \"id\" must be a name without commas");
  g.level = engine::JsonInt(entry["level"], what + " \"level\"", 1);
  g.caption = engine::JsonString(entry["caption"], what + " \"caption\"");
  if (entry.contains("lit")) {
    const auto& lit = entry["lit"];
    if (!lit.is_array()) throw engine::JsonReadError(what + " \"lit\": expected a list of cells");
    for (size_t k = 0; k < lit.size(); ++k) g.lit.push_back(ReadCell(lit[k], what + " \"lit\" " + std::to_string(k)));
  }
  // Counting the members present refuses both an entry with no move and one with two, so the
  // branches below need not rank them.
  const int kinds = int(entry.contains("swipe")) + int(entry.contains("booster")) + int(entry.contains("start_booster"));
  if (kinds != 1) throw engine::JsonReadError(what + ": needs one of \"swipe\", \"booster\" or \"start_booster\"");
  if (entry.contains("swipe")) {
    const auto& swipe = entry["swipe"];
    if (!swipe.is_array() || swipe.size() != 2) throw engine::JsonReadError(what + " \"swipe\": expected two cells");
    g.kind = Guide::Kind::Swipe;
    g.from = ReadCell(swipe[0], what + " \"swipe\" from");
    g.to = ReadCell(swipe[1], what + " \"swipe\" to");
    // The row and column distances must add up to 1: [3, 4] to [4, 4] gives 1 + 0 and passes,
    // while a diagonal gives 2 and a cell paired with itself gives 0.
    if (std::abs(g.from.i - g.to.i) + std::abs(g.from.j - g.to.j) != 1)
      throw engine::JsonReadError(what + " \"swipe\": the two cells are not neighbours");
    return g;
  }
  const bool start = entry.contains("start_booster");
  const std::string name = engine::JsonString(entry[start ? "start_booster" : "booster"], what + " booster");
  const std::optional<BOOSTER_TYPE> type = BoosterByName(name);
  // Relies on the enum's order, with BEGIN_FIVE_MOVES the lowest of the start boosters.
  // "begin_rainbow" under "booster" is thus refused, as is "single_breaker" under "start_booster".
  const bool startType = type && static_cast<int>(*type) >= static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
  if (!type || start != startType)
    throw engine::JsonReadError(what + ": \"" + name + "\" is not " + (start ? "a start booster" : "an in-level booster"));
  g.booster = *type;
  if (start) {
    g.kind = Guide::Kind::StartBooster;
    return g;
  }
  g.kind = Guide::Kind::Booster;
  if (!entry.contains("tap")) throw engine::JsonReadError(what + ": a booster guide needs the \"tap\" cell");
  g.tap = ReadCell(entry["tap"], what + " \"tap\"");
  return g;
}

}  // namespace

GuideBook GuideBook::FromText(const std::string& text, const std::string& origin) {
  // Declared outside the try, so the guides accepted before a fault are still there to return.
  GuideBook book;
  try {
    const nlohmann::json doc = engine::ParseJson(text);
    if (!doc.is_object() || !doc.contains("guides") || !doc["guides"].is_array())
      throw engine::JsonReadError("no \"guides\" list");
    for (const auto& entry : doc["guides"]) {
      // A fault ends the loop, so the count of guides accepted is also this entry's index in the
      // list, from 0, and the log message can name it.
      Guide g = ReadGuide(entry, "guide " + std::to_string(book.guides.size()));
      for (const Guide& earlier : book.guides)
        if (earlier.id == g.id) throw engine::JsonReadError("guide \"" + g.id + "\" is there twice");
      book.guides.push_back(std::move(g));
    }
  } catch (const engine::JsonReadError& e) {
    engine::Log::Error(origin + ": " + e.what());
  }
  return book;
}

GuideBook GuideBook::Load(engine::World& world, const std::string& path) {
  const auto text = world.resources().LoadText(path);
  // A text that can't be loaded gives an empty book, and nothing is logged here.
  if (!text) return {};
  return FromText(*text, path);
}

namespace guide_record {

namespace {
// Empty pieces are dropped, so an empty store text gives no ids.
std::vector<std::string> Shown(const engine::KeyValueStore& store) {
  std::vector<std::string> ids;
  std::stringstream in(store.GetString(StoreKeys::guides_shown));
  for (std::string id; std::getline(in, id, ',');)
    if (!id.empty()) ids.push_back(id);
  return ids;
}
}  // namespace

bool Done(const engine::KeyValueStore& store, const std::string& id) {
  for (const std::string& shown : Shown(store))
    if (shown == id) return true;
  return false;
}

void MarkDone(engine::KeyValueStore& store, const std::string& id) {
  // Keeps an id from being appended twice when a guide is marked again.
  if (Done(store, id)) return;
  std::string text = store.GetString(StoreKeys::guides_shown);
  // The comma goes in only after an earlier id: "striped" followed by "hammer" becomes
  // "striped,hammer".
  text += (text.empty() ? "" : ",") + id;
  store.SetString(StoreKeys::guides_shown, text);
  store.Save();
}

bool ShowOn(const engine::KeyValueStore& store, const Guide& guide, int openedLevel) {
  // A guide of level 6 still shows while the highest opened level is 6, and no longer once it is
  // 7.
  return !Done(store, guide.id) && openedLevel <= guide.level;
}

}  // namespace guide_record
