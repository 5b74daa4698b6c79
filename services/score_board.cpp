/*
 * Keeps the high-score file and draws its rows. Every change reads the file, inserts by one shared
 * rule and writes the whole board back, whether it comes from the ScoreBoard component or from
 * AddWonLevel, which needs no component. ReadScoreBoard reports a bad file by throwing,
 * ReadOrSetAside recovers from it where it can, and callers that still get the error must not
 * write, since the old file is then still in place.
 */
#include "services/score_board.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace Quillmark::ScoreBoards {

namespace {

// The list is made before any row, so an empty board is still written with "highScores": [].
std::string Dump(const ScoreBoardSaveData& data) {
  nlohmann::ordered_json scores = nlohmann::ordered_json::array();
  for (const auto& e : data.highScores) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["entryName"] = e.entryName;
    row["entryScore"] = e.entryScore;
    scores.push_back(std::move(row));
  }
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["highScores"] = std::move(scores);
  return j.dump(4);
}

void LogDamaged(const std::filesystem::path& file, const std::string& why, const std::string& what) {
  engine::Log::Error("High scores: " + file.string() + " is not a valid board (" + why + "); " + what);
}

}  // namespace

std::filesystem::path ScoreBoardFile(const std::filesystem::path& dataDir) {
  return dataDir.string() + "/highScore.json";
}

ScoreBoardSaveData ReadScoreBoard(const std::filesystem::path& file) {
  std::string unreadable;
  const auto text = engine::ReadFile(file, &unreadable, engine::kMaxSavedFileBytes);
  // No text and no reason means the file is missing, so it can be created. A reason means
  // something is there that could not be read, and it must not be overwritten.
  if (!text && unreadable.empty()) {
    ScoreBoardSaveData empty;
    WriteScoreBoard(file, empty);
    return empty;
  }
  if (!text) throw ScoreBoardReadError(unreadable);
  try {
    const nlohmann::json j = engine::ParseJson(*text);
    if (!j.is_object()) throw engine::JsonReadError("not an object");
    ScoreBoardSaveData data;
    // A board with no list is an empty board, as a fresh save data object is.
    if (auto it = j.find("highScores"); it != j.end()) {
      if (!it->is_array()) throw engine::JsonReadError("\"highScores\" is not a list");
      // One malformed entry rejects the whole board, while an absent field keeps its default, an
      // empty name or 0. The order of the entries is taken as found.
      for (const auto& row : *it) {
        if (!row.is_object()) throw engine::JsonReadError("an entry is not an object");
        ScoreBoardEntryData e;
        if (auto n = row.find("entryName"); n != row.end()) e.entryName = engine::JsonString(*n, "\"entryName\"");
        if (auto s = row.find("entryScore"); s != row.end()) e.entryScore = engine::JsonInt(*s, "\"entryScore\"");
        data.highScores.push_back(std::move(e));
      }
    }
    return data;
  } catch (const engine::JsonReadError& e) {
    // Turned into the board's own error type, the one that callers catch.
    throw ScoreBoardReadError(e.what());
  }
}

ScoreBoardSaveData ReadOrSetAside(const std::filesystem::path& file, std::optional<std::filesystem::path>* kept) {
  try {
    return ReadScoreBoard(file);
  } catch (const ScoreBoardReadError& e) {
    // Set aside as the other saved files are, and a fresh board started: new best scores are not
    // dropped for the rest of the game's life.
    const auto aside = engine::SetAside(file);
    // Rethrows the read error before anything is written, so the file stays as it was.
    if (!aside) throw;
    LogDamaged(file, e.what(), "set aside as " + aside->string() + ", starting a fresh board");
    if (kept) *kept = aside;
    ScoreBoardSaveData empty;
    WriteScoreBoard(file, empty);
    return empty;
  }
}

// An empty result means either that nothing was damaged or that the file could not be set aside;
// the second case is logged. The error stops here, so start-up goes on.
std::optional<std::filesystem::path> CheckScoreBoard(const std::filesystem::path& dataDir) {
  std::optional<std::filesystem::path> kept;
  try {
    ReadOrSetAside(ScoreBoardFile(dataDir), &kept);
  } catch (const ScoreBoardReadError& e) {
    LogDamaged(ScoreBoardFile(dataDir), e.what(), "it could not be set aside, so it is left unchanged");
  }
  return kept;
}

bool WriteScoreBoard(const std::filesystem::path& file, const ScoreBoardSaveData& data) {
  return engine::WriteFileAtomic(file, Dump(data));
}

// Expects the list best first. With 90, 70, 50 and room for 3, a new 70 goes before the 50, after
// the equal older one, and the cut leaves 90, 70, 70. A new 30 finds no lower score and no room,
// so it is dropped.
void InsertEntry(ScoreBoardSaveData& data, const ScoreBoardEntryData& entry, int maxEntries) {
  auto& list = data.highScores;
  bool placed = false;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->entryScore < entry.entryScore) {
      list.insert(it, entry);
      placed = true;
      // The insertion invalidates the iterator, so the loop must end here.
      break;
    }
  }
  if (!placed && static_cast<int>(list.size()) < maxEntries) list.push_back(entry);
  // A negative limit is treated as 0, since resize would read it as a huge size.
  if (static_cast<int>(list.size()) > maxEntries) list.resize(static_cast<size_t>(std::max(maxEntries, 0)));
}

void ScoreBoardEntryUI::Initialise(const ScoreBoardEntryData& entry) {
  if (entryNameText) entryNameText->text = entry.entryName;
  if (entryScoreText) entryScoreText->text = std::to_string(entry.entryScore);
}

std::filesystem::path ScoreBoard::file() const { return ScoreBoardFile(world().dataDir()); }

void ScoreBoard::Start() {
  ScoreBoardSaveData data;
  try {
    data = GetSavedScores();
  } catch (const ScoreBoardReadError& e) {
    // It could not be set aside: kept as it is, and nothing is saved over it.
    LogDamaged(file(), e.what(), "it is left unchanged and the board shows empty");
    UpdateUI({});
    return;
  }
  // Written back even when nothing changed, which leaves the file in Dump's layout.
  SaveScores(data);
  UpdateUI(data);
}

ScoreBoardSaveData ScoreBoard::GetSavedScores() { return ReadOrSetAside(file(), nullptr); }

void ScoreBoard::SaveScores(const ScoreBoardSaveData& data) { WriteScoreBoard(file(), data); }

void ScoreBoard::AddEntry(const ScoreBoardEntryData& entry) {
  ScoreBoardSaveData data;
  try {
    // Read afresh each time, because AddWonLevel may have changed the file since this board last
    // drew it.
    data = GetSavedScores();
  } catch (const ScoreBoardReadError& e) {
    LogDamaged(file(), e.what(), "\"" + entry.entryName + "\" is not added");
    return;
  }
  InsertEntry(data, entry, maxScoreBoardEntries);
  UpdateUI(data);
  SaveScores(data);
}

void ScoreBoard::AddTestEntry(int /*ignored*/) { AddEntry(testEntryData); }

void ScoreBoard::UpdateUI(const ScoreBoardSaveData& data) {
  // Without a holder nothing is drawn, but Start and AddEntry still save.
  if (!highScoreHolderTransform) return;
  // Destroyed at the end of the frame: taken off the holder now, so the new rows are the only ones.
  for (engine::GameObject* row : std::vector<engine::GameObject*>(highScoreHolderTransform->children())) {
    // The loop walks a copy of the children, because taking a row off its parent changes the
    // holder's own list.
    row->SetParent(nullptr, false);
    row->Destroy();
  }
  // The board keeps its best few; a file holding more (edited: the game never writes one) shows
  // those few too, instead of a row for each of the tens of thousands 4 MB can hold.
  const size_t shown = std::min(data.highScores.size(), static_cast<size_t>(std::max(maxScoreBoardEntries, 0)));
  // With 12 entries and a limit of 5, the first 5 get rows; first() needs a count no larger than
  // the list, which the min above ensures.
  for (const auto& entry : std::span(data.highScores).first(shown)) {
    engine::GameObject* row = world().Instantiate(scoreBoardEntryObject, highScoreHolderTransform);
    if (!row) continue;
    if (auto* ui = row->GetComponent<ScoreBoardEntryUI>()) ui->Initialise(entry);
  }
}

void AddWonLevel(engine::World& world, int level, int score) {
  const auto path = ScoreBoardFile(world.dataDir());
  ScoreBoardSaveData data;
  try {
    data = ReadOrSetAside(path, nullptr);
  } catch (const ScoreBoardReadError& e) {
    LogDamaged(path, e.what(), "level " + std::to_string(level) + " is not added");
    return;
  }
  // The limit is kDefaultEntries, as there is no component here whose maxScoreBoardEntries could
  // be asked. Open rows are not redrawn by this.
  InsertEntry(data, {"Level " + std::to_string(level), score}, ScoreBoard::kDefaultEntries);
  WriteScoreBoard(path, data);
}

}  // namespace Quillmark::ScoreBoards
