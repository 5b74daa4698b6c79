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
  // Wins whose save failed since the start (a level counted once until a save gets through).
  int winSavesFailed() const { return winSavesFailed_; }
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
  // Records a finished level, raising its best score and star count independently, then saves;
  // `announce` tells onLevelResult.
  void SaveLevelStatistics(int level, int score, int star, bool announce = true);
  // Told of level results recorded (a won level), after they are saved: the scoreboard listens.
  static inline std::function<void(int level, int score, int star)> onLevelResult;

  // First-run defaults of the key-value store: "music_on", "sound_on" and "notifications_on" are
  // 1 unless the player's own choice is already stored.
  void InitialPlayerPrefs();

  // The data file's path.
  std::string DataFilePath() const;

  // While one lives, every save of the progress and of the key-value store waits; when the
  // outermost ends, what changed is written as one change: a kill at any moment leaves all of it
  // or none of it, as the next start sees it. With both files changed, the new progress goes
  // into the store first, beside the store's own changes ("pending_game_data"): that one replace
  // of prefs.json is the moment it is all done. Then the data file is replaced and the note
  // dropped; a start that finds the note finishes the data file from it.
  class OneSave {
   public:
    explicit OneSave(GameData& data);
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;

   private:
    GameData& data_;
  };
  // For a caller without a GameData at hand (a test world, a scene without one): holds nothing then.
  static std::optional<OneSave> Together() {
    if (!instance) return std::nullopt;
    return std::optional<OneSave>(std::in_place, *instance);
  }

  // Files written since the start.
  int savesWritten() const { return savesWritten_; }

 private:
  // Writes the fields now, or at the end of the OneSave in progress.
  void Changed();
  // The end of the outermost OneSave: what changed, written as one.
  void SaveTogether();
  // A note of a change saved as one that was cut before the data file was replaced: finished.
  void FinishPendingSave();
  const nlohmann::ordered_json* FindEntry(int level) const;
  bool saveBlocked_ = false;
  bool lastSaveFailed_ = false;
  int winToSave_ = 0;    // the level whose result is in the next save
  int winNotSaved_ = 0;  // the level whose result the last failed save carried
  int winSavesFailed_ = 0;
  std::optional<std::filesystem::path> setAside_;
  std::optional<std::filesystem::path> entriesKept_;
  int savesWritten_ = 0;
  int oneSaveDepth_ = 0;
  bool savePending_ = false;
  // The progress of a note finished at the start that could not be written: read in the file's place.
  std::optional<std::string> unwrittenProgress_;
};

// The [MS-NRBF] framing of one string record, and its inverse (nullopt when the bytes are not
// exactly such a stream).
std::string EncodeBinaryFormatterString(const std::string& text);
std::optional<std::string> DecodeBinaryFormatterString(const std::string& bytes);
