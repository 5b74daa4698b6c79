#pragma once
// The local high-score board: the best entries, best first, kept in "/highScore.json" in the
// data folder as indented JSON, and the rows that show them. A file that is not a valid board is
// set aside as the other saved files are and a fresh board started; one that cannot be set aside
// is never written over: the board shows empty and says so in the log.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace Quillmark::ScoreBoards {

struct ScoreBoardEntryData {
  std::string entryName;
  int entryScore = 0;
};

struct ScoreBoardSaveData {
  std::vector<ScoreBoardEntryData> highScores;
};

// A board file that could not be read; the file is left as it was.
class ScoreBoardReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The board's file in a data folder.
std::filesystem::path ScoreBoardFile(const std::filesystem::path& dataDir);
// Missing: created empty, and an empty board returned. Not valid: ScoreBoardReadError.
ScoreBoardSaveData ReadScoreBoard(const std::filesystem::path& file);
// As ReadScoreBoard, but a file that is not valid is set aside ("highScore.json.damaged-N", where
// it is told in `kept`) and a fresh, empty board written in its place. ScoreBoardReadError only
// when it could not be set aside; it is then left as it is.
ScoreBoardSaveData ReadOrSetAside(const std::filesystem::path& file, std::optional<std::filesystem::path>* kept);
// Reads the board of a data folder at start-up, as above: where a damaged file was kept, if one was.
std::optional<std::filesystem::path> CheckScoreBoard(const std::filesystem::path& dataDir);
// Replaces the file (temporary file and rename); false when it could not be written.
bool WriteScoreBoard(const std::filesystem::path& file, const ScoreBoardSaveData& data);
// The insertion rule: before the first lower score, else at the end while there is room; then cut.
void InsertEntry(ScoreBoardSaveData& data, const ScoreBoardEntryData& entry, int maxEntries);

class ScoreBoardEntryUI : public engine::Behaviour {
 public:
  engine::Text* entryNameText = nullptr;
  engine::Text* entryScoreText = nullptr;
  void Initialise(const ScoreBoardEntryData& entry);
};

class ScoreBoard : public engine::Behaviour {
 public:
  static constexpr int kDefaultEntries = 5;
  int maxScoreBoardEntries = kDefaultEntries;
  engine::GameObject* highScoreHolderTransform = nullptr;
  std::string scoreBoardEntryObject;  // the row template
  ScoreBoardEntryData testEntryData;

  void Start() override;
  void AddEntry(const ScoreBoardEntryData& entry);
  void AddTestEntry(int ignored = 0);
  ScoreBoardSaveData GetSavedScores();
  void SaveScores(const ScoreBoardSaveData& data);
  void UpdateUI(const ScoreBoardSaveData& data);

  std::filesystem::path file() const;
};

// Adds a won level's entry ("Level N" with its score) to the board file of the data folder, by
// the board's own rule (a damaged file is set aside first).
void AddWonLevel(engine::World& world, int level, int score);

}  // namespace Quillmark::ScoreBoards
