#pragma once
// The persistent key-value store: integers, floats and texts by key, kept in "prefs.json" in the
// data folder. Changes live in memory until Save() (flush), which replaces the file atomically.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  // Reads the file; a damaged or unreadable one is set aside with a log line and the store starts
  // empty. One that cannot be set aside is never saved over: Save() then fails for this run.
  explicit KeyValueStore(std::filesystem::path file);
  // One integer of a store's file, read before the store itself is opened (the window's size and
  // mode are chosen before the world exists). Touches nothing: a missing or damaged file, or a
  // key of another type, reads as the default, and the store that opens it later deals with it.
  static int PeekInt(const std::filesystem::path& file, const std::string& key, int defaultValue = 0);

  void SetInt(const std::string& key, int value) { values_[key] = value; }
  // A value that is not finite is refused (logged); the key keeps what it held.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value) { values_[key] = value; }
  // A key of another type reads as the default, as it does when missing.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  // An entry that cannot be used (of the wrong form when read, or a value outside what its
  // reader accepts): the file as it was read is kept beside it ("prefs.json.damaged-N", one copy
  // a run), the entry is taken out and the store saved, so from now on it reads as its default.
  void SetAsideEntry(const std::string& key, const std::string& why);
  // Where entries set aside this run were kept (nothing when none was).
  const std::optional<std::filesystem::path>& entriesKept() const { return entriesKept_; }
  void DeleteKey(const std::string& key) { values_.erase(key); }
  void DeleteAll() { values_.clear(); }
  // Writes the file now, or, while saves are held, notes that it is due.
  bool Save() const;
  // While held (the calls nest), Save() only notes that the file is due: a caller that must write
  // this file together with another one writes it itself when the last hold ends.
  void HoldSaves() { ++holdDepth_; }
  void ReleaseSaves() {
    if (holdDepth_ > 0) --holdDepth_;
  }
  bool savesHeld() const { return holdDepth_ > 0; }
  // Whether a Save() was asked for while held; asking clears it.
  bool TakeSaveDue() { return std::exchange(saveDue_, false); }
  // A switch the player flipped (sound, music, notifications): stored as 1 or 0 and saved at
  // once, so the choice survives a crash.
  bool SaveSwitch(const std::string& key, bool on);

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged file was moved to when the store was read (nothing when it was sound).
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
  // True when the last Save() could not write the file.
  bool lastSaveFailed() const;

 private:
  std::filesystem::path file_;
  std::map<std::string, std::variant<int, float, std::string>> values_;
  std::optional<std::filesystem::path> setAside_;
  // The file as it was read, until entries of it are kept.
  std::optional<std::string> asRead_;
  std::optional<std::filesystem::path> entriesKept_;
  mutable bool lastSaveFailed_ = false;
  bool saveBlocked_ = false;
  int holdDepth_ = 0;
  mutable bool saveDue_ = false;
};

}  // namespace engine
