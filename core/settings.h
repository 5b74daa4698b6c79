#pragma once
// The game's one settings file, content/settings.json: the values the scenes give to
// behaviours (timings, prices, rewards, addresses), grouped by the behaviour they are for:
//   { "Configure": { "swapTime": 0.2, ... }, "AudioManager": { ... }, ... }
// Designers tune it without a rebuild. A missing or malformed file is logged and every value
// falls back to the built-in default its reader passes.
#include <memory>
#include <string>

namespace engine {
class World;
}

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&);
  Settings& operator=(const Settings&);

  // Reads "settings" from the world's content folder (cached per content folder).
  static const Settings& Of(engine::World& world);
  // Parses a text; a malformed one is logged and gives empty settings.
  static Settings FromText(const std::string& text, const std::string& origin);

  float Float(const std::string& section, const std::string& key, float fallback) const;
  int Int(const std::string& section, const std::string& key, int fallback) const;
  // The same, refusing a value outside min to max. A refused value (wrong type, not finite,
  // out of range) is logged once and the fallback is used.
  float Float(const std::string& section, const std::string& key, float fallback, float min, float max) const;
  int Int(const std::string& section, const std::string& key, int fallback, int min, int max) const;
  bool Bool(const std::string& section, const std::string& key, bool fallback) const;
  std::string String(const std::string& section, const std::string& key, const std::string& fallback) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

class Configure;
// Gives Configure the game-design values: the built-in ones, overridden by the settings file.
void ApplyConfigureSettings(Configure& configure, const Settings& settings);
