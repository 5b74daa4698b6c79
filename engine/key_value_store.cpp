#include "engine/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

using nlohmann::json;

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  auto text = ReadFile(file_);
  if (!text) return;
  try {
    const json j = json::parse(*text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (const auto& [key, entry] : j.items()) {
      if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry " + key);
      const auto first = entry.begin();
      const std::string kind = first.key();
      const json& value = first.value();
      if (kind == "int") values_[key] = value.get<int>();
      else if (kind == "float") values_[key] = value.get<float>();
      else if (kind == "string") values_[key] = value.get<std::string>();
      else throw std::runtime_error("bad entry " + key);
    }
  } catch (const std::exception& e) {
    values_.clear();
    auto aside = SetAside(file_);
    Log::Error("Damaged settings store " + file_.string() + " (" + e.what() + "); set aside as " +
               (aside ? aside->string() : std::string("nothing")) + ", starting from defaults");
  }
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

bool KeyValueStore::Save() const {
  json j = json::object();
  for (const auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value)) j[key] = {{"float", *f}};
    else j[key] = {{"string", std::get<std::string>(value)}};
  }
  return WriteFileAtomic(file_, j.dump(1));
}

}  // namespace engine
