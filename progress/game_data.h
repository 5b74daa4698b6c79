#pragma once
// GameData: the player's progress (coins, highest opened level, booster stocks, best result of
// every finished level). It lives on an object of the first scene, survives scene loads and
// rewrites its whole data file, "cookie.dat" in the persistent data folder, after every change.
//
// The file is a .NET binary-formatter stream ([MS-NRBF]) whose only record is one string: the
// progress as JSON. A file that cannot be read back whole is set aside ("cookie.dat.damaged-N")
// and the game starts from the defaults, so a damaged file is never overwritten by half-read values.
#include <functional>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"

namespace engine {
class World;
}

class GameData : public engine::Behaviour {
 public:
  static inline GameData* instance = nullptr;

  int32_t playerCoin = 0;
  int32_t openedLevel = 1;
  int32_t singleBreaker = 0;
  int32_t rowBreaker = 0;
  int32_t columnBreaker = 0;
  int32_t rainbowBreaker = 0;
  int32_t ovenBreaker = 0;
  int32_t beginFiveMoves = 0;
  int32_t beginRainbow = 0;
  int32_t beginBombBreaker = 0;
  // Level entries in the order levels were first recorded: objects with "level_number",
  // "level_score" and "level_star".
  std::vector<nlohmann::ordered_json> levelStatistics;

  void Awake() override;
  void OnDestroy() override;

  // Reads the file into the fields; false when there was no file (or it was damaged and set aside).
  bool LoadGameData();
  // The JSON text of the current fields (an opened level below 1 becomes 1 first).
  std::string PrepareGameData();
  // Replaces the file with the text in the binary-formatter layout; false when it could not be written.
  bool SaveGameData(const std::string& jsonString);
  // For the player's notes: where a damaged file was moved to when it was read (nothing when it was
  // sound or missing), and whether the last save failed.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }
  // Where the file was kept when a balance in it was out of range and read as 0 (nothing when none was).
  const std::optional<std::filesystem::path>& entriesKept() const { return entriesKept_; }

  int GetPlayerCoin() const { return playerCoin; }
  int GetOpendedLevel() const { return openedLevel; }
  int GetSingleBreaker() const { return singleBreaker; }
  int GetRowBreaker() const { return rowBreaker; }
  int GetColumnBreaker() const { return columnBreaker; }
  int GetRainbowBreaker() const { return rainbowBreaker; }
  int GetOvenBreaker() const { return ovenBreaker; }
  int GetBeginFiveMoves() const { return beginFiveMoves; }
  int GetBeginRainbow() const { return beginRainbow; }
  int GetBeginBombBreaker() const { return beginBombBreaker; }

  // Each sets the field to the value given (not adds to it), then saves.
  void SavePlayerCoin(int coin);
  void SaveOpendedLevel(int level);
  void SaveSingleBreaker(int number);
  void SaveRowBreaker(int number);
  void SaveColumnBreaker(int number);
  void SaveRainbowBreaker(int number);
  void SaveOvenBreaker(int number);
  void SaveBeginFiveMoves(int number);
  void SaveBeginRainbow(int number);
  void SaveBeginBombBreaker(int number);

  // The best score / star count of a level; 0 for a level never finished.
  int GetLevelScore(int level) const;
  int GetLevelStar(int level) const;
  // A level won (or skipped) before: it has a recorded result, or a later level is open.
  bool HasFinished(int level) const;
  // Records a finished level, raising its best score and star count independently, then saves.
  void SaveLevelStatistics(int level, int score, int star);
  // Told of every level result recorded (a won level), after it is saved: the scoreboard listens.
  static inline std::function<void(int level, int score, int star)> onLevelResult;

  // First-run defaults of the key-value store: "music_on", "sound_on" and "notifications_on" are
  // 1 unless the player's own choice is already stored.
  void InitialPlayerPrefs();

  // The data file's path.
  std::string DataFilePath() const;

  // While one lives, the Save operations change the fields and the file is written once, when
  // the outermost ends: a kill leaves either the whole old or the whole new progress.
  class OneSave {
   public:
    explicit OneSave(GameData& data) : data_(data) { ++data_.oneSaveDepth_; }
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;

   private:
    GameData& data_;
  };

  // Files written since the start.
  int savesWritten() const { return savesWritten_; }

 private:
  // Writes the fields now, or at the end of the OneSave in progress.
  void Changed();
  const nlohmann::ordered_json* FindEntry(int level) const;
  bool saveBlocked_ = false;
  bool lastSaveFailed_ = false;
  std::optional<std::filesystem::path> setAside_;
  std::optional<std::filesystem::path> entriesKept_;
  int savesWritten_ = 0;
  int oneSaveDepth_ = 0;
  bool savePending_ = false;
};

// The [MS-NRBF] framing of one string record, and its inverse (nullopt when the bytes are not
// exactly such a stream).
std::string EncodeBinaryFormatterString(const std::string& text);
std::optional<std::string> DecodeBinaryFormatterString(const std::string& bytes);
