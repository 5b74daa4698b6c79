/*
 * Reads settings from JSON text and hands them out as typed values by section and key, with the
 * caller's fallback wherever a value is missing or unusable. Settings::Of loads the text once per
 * content folder and FromText parses it; the getters then look values up through Find.
 * ApplyConfigureSettings runs those getters over the "Configure" section to fill a Configure. Bad
 * input is logged and replaced by defaults, so callers have no error to handle.
 */
#include "core/settings.h"

#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

#include "core/configure.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/world.h"

// Held through a shared pointer, so copies of a Settings share one parsed tree and one list of
// refusals: a value refused through one copy is not logged again through another.
struct Settings::Data {
  nlohmann::json root = nlohmann::json::object();
  // Values already reported as refused, so a value read every frame is logged once.
  mutable std::set<std::string> refused;
};

Settings::Settings() : data_(std::make_shared<Data>()) {}
Settings::~Settings() = default;
Settings::Settings(const Settings&) = default;
Settings& Settings::operator=(const Settings&) = default;

Settings Settings::FromText(const std::string& text, const std::string& origin) {
  Settings s;
  auto data = std::make_shared<Data>();
  try {
    data->root = engine::ParseJson(text);
    // Thrown to reach the catch below, so valid JSON of the wrong shape, such as an array, is
    // handled like malformed text.
    if (!data->root.is_object()) throw engine::JsonReadError("the top level is not an object");
  } catch (const engine::JsonReadError& e) {
    engine::Log::Error("Malformed settings " + origin + " (" + e.what() + "); using built-in defaults");
    // The root may already hold that parsed non-object here; an empty object makes every later
    // lookup miss and take its fallback.
    data->root = nlohmann::json::object();
  }
  s.data_ = std::move(data);
  return s;
}

const Settings& Settings::Of(engine::World& world) {
  // Lives until the program ends, so a settings file edited during a run is not read again for the
  // same folder. Map nodes stay put when others are added, which keeps the returned references
  // valid.
  static std::map<std::string, Settings> cache;
  const std::string key = world.resources().contentDir().string();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Settings s;
  std::string unreadable;
  if (auto text = world.resources().LoadText("settings", &unreadable)) s = FromText(*text, key + "/settings.json");
  else if (!unreadable.empty()) engine::Log::Error("The settings file " + unreadable + "; using built-in defaults");
  else engine::Log::Error("No settings file in " + key + "; using built-in defaults");
  // Defaults from a missing or unreadable file are cached too, so that error is logged once per
  // folder and the load is not retried.
  return cache.emplace(key, std::move(s)).first->second;
}

namespace {
// Null covers a missing section, a section that is not an object and a missing key alike. The
// pointer leads into root and is good only while that tree lives unchanged.
const nlohmann::json* Find(const nlohmann::json& root, const std::string& section, const std::string& key) {
  auto s = root.find(section);
  if (s == root.end() || !s->is_object()) return nullptr;
  auto k = s->find(key);
  return k == s->end() ? nullptr : &*k;
}

// A value that cannot be used (wrong type, not finite, out of range) is logged once and the
// built-in value is used in its place.
void Refuse(std::set<std::string>& refused, const std::string& name, const std::string& why) {
  // Only the name is the key: once a value has been refused, a later refusal of it for another
  // reason stays silent.
  if (refused.insert(name).second) engine::Log::Warning("Settings: " + why + "; using the built-in value");
}
std::string Number(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}
}  // namespace

float Settings::Float(const std::string& section, const std::string& key, float fallback) const {
  // lowest() is the most negative float; min() would be the smallest positive normal one and would
  // refuse 0 and everything negative.
  return Float(section, key, fallback, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

float Settings::Float(const std::string& section, const std::string& key, float fallback, float min, float max) const {
  const auto* v = Find(data_->root, section, key);
  if (!v) return fallback;
  const std::string name = section + "." + key;
  try {
    const float f = engine::JsonFloat(*v, name);
    // Both bounds are allowed values. One outside is not clamped but replaced: swapTime 7 with a
    // maximum of 5 becomes the fallback 0.2, not 5.
    if (f < min || f > max)
      throw engine::JsonReadError(name + ": " + v->dump() + " is outside " + Number(min) + " to " + Number(max));
    return f;
  } catch (const engine::JsonReadError& e) {
    Refuse(data_->refused, name, e.what());
    return fallback;
  }
}

int Settings::Int(const std::string& section, const std::string& key, int fallback) const {
  return Int(section, key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int Settings::Int(const std::string& section, const std::string& key, int fallback, int min, int max) const {
  const auto* v = Find(data_->root, section, key);
  if (!v) return fallback;
  const std::string name = section + "." + key;
  try {
    // The range goes into the read itself, so a wrong type and a number out of range both end in
    // the catch below.
    return engine::JsonInt(*v, name, min, max);
  } catch (const engine::JsonReadError& e) {
    Refuse(data_->refused, name, e.what());
    return fallback;
  }
}

bool Settings::Bool(const std::string& section, const std::string& key, bool fallback) const {
  const auto* v = Find(data_->root, section, key);
  // A value of another type, such as 1 or "true", gives the fallback without a log entry, unlike
  // in Float and Int.
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Settings::String(const std::string& section, const std::string& key, const std::string& fallback) const {
  const auto* v = Find(data_->root, section, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

// Overwrites each field it names even when the file lacks the key, so values set on c beforehand
// are lost, apart from plusMoves and maxLevel.
void ApplyConfigureSettings(Configure& c, const Settings& s) {
  const std::string S = "Configure";
  // Each value within what play can bear: a timing of 1e30 s would leave a level waiting for ever.
  auto f = [&](const char* key, float& field, float fallback, float max = 5.f) {
    // The lower bound is fixed at 0, so a negative time is refused; the upper one is 5 unless the
    // call gives its own.
    field = s.Float(S, key, fallback, 0.f, max);
  };
  auto i = [&](const char* key, int& field, int fallback, int min = 0, int max = 1000000) {
    field = s.Int(S, key, fallback, min, max);
  };
  auto b = [&](const char* key, bool& field, bool fallback) { field = s.Bool(S, key, fallback); };
  // Brisk timings: a swap of 0.2 s, a fall of 0.1 s per cell, a destruction of 0.2 s.
  f("swapTime", c.swapTime, 0.2f);
  f("destroyTime", c.destroyTime, 0.2f);
  f("dropTime", c.dropTime, 0.1f);
  f("changingTime", c.changingTime, 0.3f);
  // Needs its own limit of 600, since the usual maximum of 5 would leave little room above the
  // default of 4.
  f("hintDelay", c.hintDelay, 4.f, 600.f);
  i("scoreItem", c.scoreItem, 20);
  i("finishedScoreItem", c.finishedScoreItem, 60);
  i("bonus1Star", c.bonus1Star, 10);
  i("bonus2Star", c.bonus2Star, 20);
  i("bonus3Star", c.bonus3Star, 30);
  i("package1Amount", c.package1Amount, 3);
  i("package2Amount", c.package2Amount, 10);
  i("beginFiveMovesLevel", c.beginFiveMovesLevel, 4, 1, 10000);
  i("beginRainbowLevel", c.beginRainbowLevel, 6, 1, 10000);
  i("beginBombBreakerLevel", c.beginBombBreakerLevel, 8, 1, 10000);
  i("beginFiveMovesCost1", c.beginFiveMovesCost1, 60);
  i("beginFiveMovesCost2", c.beginFiveMovesCost2, 160);
  i("beginRainbowCost1", c.beginRainbowCost1, 100);
  i("beginRainbowCost2", c.beginRainbowCost2, 260);
  i("beginBombBreakerCost1", c.beginBombBreakerCost1, 80);
  i("beginBombBreakerCost2", c.beginBombBreakerCost2, 210);
  i("singleBreakerCost1", c.singleBreakerCost1, 50);
  i("singleBreakerCost2", c.singleBreakerCost2, 130);
  i("rowBreakerCost1", c.rowBreakerCost1, 60);
  i("rowBreakerCost2", c.rowBreakerCost2, 160);
  i("columnBreakerCost1", c.columnBreakerCost1, 60);
  i("columnBreakerCost2", c.columnBreakerCost2, 160);
  i("rainbowBreakerCost1", c.rainbowBreakerCost1, 100);
  i("rainbowBreakerCost2", c.rainbowBreakerCost2, 260);
  i("ovenBreakerCost1", c.ovenBreakerCost1, 120);
  i("ovenBreakerCost2", c.ovenBreakerCost2, 320);
  i("keepPlayingCost", c.keepPlayingCost, 60);
  i("skipLevelCost", c.skipLevelCost, 150);
  // The field's current value is its own fallback, so without a usable setting it stays as it was;
  // maxLevel below works the same way.
  i("plusMoves", c.plusMoves, c.plusMoves, 0, 1000);
  b("showHint", c.showHint, true);
  i("maxLevel", c.maxLevel, c.maxLevel, 1, 10000);
  b("checkSwap", c.checkSwap, true);
  i("encouragingPopup", c.encouragingPopup, 3, 0, 1000);
  i("maxLife", c.maxLife, 5, 1, 99);
  // The three parts are checked separately, so a bad one falls back alone. The defaults 0, 20 and
  // 0 together make 20 minutes.
  i("lifeRecoveryHour", c.lifeRecoveryHour, 0, 0, 24);
  i("lifeRecoveryMinute", c.lifeRecoveryMinute, 20, 0, 59);
  i("lifeRecoverySecond", c.lifeRecoverySecond, 0, 0, 59);
  i("recoveryCostPerLife", c.recoveryCostPerLife, 20);
}
