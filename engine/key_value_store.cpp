#include "engine/key_value_store.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace engine {

using nlohmann::json;

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  std::string unreadable;
  auto text = ReadFile(file_, &unreadable, kMaxSavedFileBytes);
  try {
    if (!text && unreadable.empty()) return;  // none yet
    if (!text) throw JsonReadError(unreadable);
    const json j = ParseJson(*text);
    if (!j.is_object()) throw JsonReadError("not an object");
    asRead_ = *text;
    std::vector<std::pair<std::string, std::string>> damaged;
    for (const auto& [key, entry] : j.items()) {
      // An entry of the wrong form or a value out of its type's range costs only that entry: the
      // reader then sees its default, and the sound switches, lives and timers beside it stay.
      try {
        const std::string what = "entry \"" + key + "\"";
        if (!entry.is_object() || entry.size() != 1) throw JsonReadError(what + " is not one typed value");
        const auto first = entry.begin();
        const std::string& kind = first.key();
        if (kind != "int" && kind != "float" && kind != "string") throw JsonReadError(what + " has no known type");
        const json& value = first.value();
        if (kind == "int") values_[key] = JsonInt(value, what);
        else if (kind == "float") values_[key] = JsonFloat(value, what);
        else values_[key] = JsonString(value, what);
      } catch (const JsonReadError& e) {
        damaged.emplace_back(key, e.what());
      }
    }
    for (const auto& [key, why] : damaged) SetAsideEntry(key, why);
  } catch (const JsonReadError& e) {
    values_.clear();
    asRead_.reset();
    setAside_ = SetAside(file_);
    // Saving over a file that could be neither read nor moved away would lose it for good.
    saveBlocked_ = !setAside_;
    Log::Error("Damaged settings store " + file_.string() + " (" + e.what() + "); " +
               (setAside_ ? "set aside as " + setAside_->string() + ", starting from defaults"
                          : std::string("it could not be set aside, so nothing is saved over it this run")));
  }
}

void KeyValueStore::SetAsideEntry(const std::string& key, const std::string& why) {
  if (!entriesKept_) {
    // The file as read at the start, else as it is now (the value may have been saved since).
    const std::optional<std::string> bytes = asRead_ ? asRead_ : ReadFile(file_, nullptr, kMaxSavedFileBytes);
    if (bytes) {
      entriesKept_ = KeepCopy(file_, *bytes);
      // Kept or not, the value is not used; without a copy the file itself is left as it is.
      if (!entriesKept_) saveBlocked_ = true;
    }
    asRead_.reset();
  }
  values_.erase(key);
  Log::Warning("Settings store " + file_.string() + ": " + why + "; it reads as its default" +
               (entriesKept_ ? ", the file as it was is kept as " + entriesKept_->string() : std::string()));
  Save();
}

int KeyValueStore::PeekInt(const std::filesystem::path& file, const std::string& key, int defaultValue) {
  const auto text = ReadFile(file, nullptr, kMaxSavedFileBytes);
  if (!text) return defaultValue;
  try {
    const json j = ParseJson(*text);
    if (!j.is_object() || !j.contains(key) || !j[key].is_object() || !j[key].contains("int")) return defaultValue;
    return JsonInt(j[key]["int"], key);
  } catch (const JsonReadError&) {
    return defaultValue;
  }
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  // Infinity and NaN have no JSON form: written, they would damage the whole file.
  if (!std::isfinite(value)) {
    Log::Warning("Settings store: " + key + " is left as it was; the new value is not a finite number");
    return;
  }
  values_[key] = value;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

bool KeyValueStore::SaveSwitch(const std::string& key, bool on) {
  SetInt(key, on ? 1 : 0);
  return Save();
}

bool KeyValueStore::lastSaveFailed() const { return lastSaveFailed_ || LastSaveFailed(file_); }

bool KeyValueStore::Save() const {
  if (holdDepth_ > 0) {
    saveDue_ = true;
    return !lastSaveFailed_;
  }
  if (saveBlocked_) {
    lastSaveFailed_ = true;
    return false;
  }
  json j = json::object();
  for (const auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value)) j[key] = {{"float", *f}};
    else j[key] = {{"string", std::get<std::string>(value)}};
  }
  lastSaveFailed_ = !WriteFileAtomic(file_, j.dump(1));
  return !lastSaveFailed_;
}

}  // namespace engine
