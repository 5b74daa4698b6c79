#include "core/game_data.h"

#include <cstdio>
#include <utility>
#include <filesystem>

#include "core/balances.h"
#include "core/configure.h"
#include "core/store_keys.h"
#include "core/whole_number.h"
#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using ojson = nlohmann::ordered_json;

constexpr unsigned char kSerializedStreamHeader = 0x00;
constexpr unsigned char kBinaryObjectString = 0x06;
constexpr unsigned char kMessageEnd = 0x0B;

void PutInt32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::optional<int32_t> GetInt32(const std::string& in, size_t& at) {
  if (at + 4 > in.size()) return std::nullopt;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  at += 4;
  return static_cast<int32_t>(u);
}

// A saved number is read the way it was always read: as text, parsed as a decimal integer, so
// "120" and 120 give the same value. Anything else (fractions, booleans, out of range) is a fault.
std::optional<int32_t> ParseDecimal(const ojson& value) {
  std::string text;
  if (value.is_string()) text = value.get<std::string>();
  else if (value.is_number_integer()) text = value.dump();
  else return std::nullopt;
  return whole_number::Parse<int32_t>(text, {.blanks = true, .plus = true});
}

// Names the bytes of a data file, so that a note of a change saved as one is replayed only over
// the very file it was written against (64-bit FNV-1a, in hex; "none" for no file).
std::string Fingerprint(const std::optional<std::string>& bytes) {
  if (!bytes) return "none";
  uint64_t h = 14695981039346656037ull;
  for (const char c : *bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace

std::string EncodeBinaryFormatterString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 32);
  out.push_back(static_cast<char>(kSerializedStreamHeader));
  PutInt32(out, 1);   // root object id
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out.push_back(static_cast<char>(kBinaryObjectString));
  PutInt32(out, 1);   // object id
  auto length = static_cast<uint32_t>(text.size());
  do {
    unsigned char group = length & 0x7F;
    length >>= 7;
    if (length) group |= 0x80;
    out.push_back(static_cast<char>(group));
  } while (length);
  out += text;
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

std::optional<std::string> DecodeBinaryFormatterString(const std::string& bytes) {
  size_t at = 0;
  if (bytes.empty() || static_cast<unsigned char>(bytes[at++]) != kSerializedStreamHeader) return std::nullopt;
  auto rootId = GetInt32(bytes, at), headerId = GetInt32(bytes, at);
  auto major = GetInt32(bytes, at), minor = GetInt32(bytes, at);
  if (!rootId || !headerId || major != 1 || minor != 0) return std::nullopt;
  if (at >= bytes.size() || static_cast<unsigned char>(bytes[at++]) != kBinaryObjectString) return std::nullopt;
  auto objectId = GetInt32(bytes, at);
  if (!objectId || *objectId != *rootId) return std::nullopt;
  uint64_t length = 0;
  for (int k = 0;; ++k) {
    if (k == 5 || at >= bytes.size()) return std::nullopt;
    const auto group = static_cast<unsigned char>(bytes[at++]);
    length |= static_cast<uint64_t>(group & 0x7F) << (7 * k);
    if (!(group & 0x80)) break;
  }
  if (length > 0x7FFFFFFF || at + length + 1 > bytes.size()) return std::nullopt;
  std::string text = bytes.substr(at, length);
  at += length;
  if (static_cast<unsigned char>(bytes[at]) != kMessageEnd) return std::nullopt;
  return text;
}

namespace {

// The ten numbers of the progress, in the order ReadProgress gives them; all but the opened level
// are balances.
constexpr int kFieldCount = 10, kOpenedLevel = 1;
const std::string* const kFields[kFieldCount] = {
    &Configure::player_coin,    &Configure::opened_level,    &Configure::single_breaker, &Configure::row_breaker,
    &Configure::column_breaker, &Configure::rainbow_breaker, &Configure::oven_breaker,   &Configure::begin_five_moves,
    &Configure::begin_rainbow,  &Configure::begin_bomb_breaker};

// Reads the bytes of a data file into the fields and the level entries; what is wrong with them,
// or "" when they read whole. A fault can leave the outputs half filled.
std::string ReadProgress(const std::string& bytes, int32_t (&values)[kFieldCount], std::vector<ojson>& entries) {
  auto text = DecodeBinaryFormatterString(bytes);
  if (!text) return "is not a saved-data stream";
  ojson root;
  try {
    root = engine::ParseOrderedJson(*text);
  } catch (const engine::JsonReadError& e) {
    return std::string("holds malformed JSON (") + e.what() + ")";
  }
  if (!root.is_object()) return "does not hold a JSON object";
  for (int k = 0; k < kFieldCount; ++k) {
    auto it = root.find(*kFields[k]);
    if (it == root.end()) return "lacks \"" + *kFields[k] + "\"";
    auto v = ParseDecimal(*it);
    if (!v) return "has a bad \"" + *kFields[k] + "\"";
    values[k] = *v;
  }
  auto stats = root.find(Configure::level_statistics);
  if (stats == root.end() || !stats->is_array()) return "lacks \"level_statistics\"";
  for (const auto& element : *stats) {
    if (!element.is_object()) return "has a level entry that is not an object";
    ojson entry = ojson::object();
    // Members keep the order they were read in; the three known ones are stored as numbers.
    for (auto it = element.begin(); it != element.end(); ++it) entry[it.key()] = it.value();
    for (const std::string* key : {&Configure::level_number, &Configure::level_score, &Configure::level_star}) {
      auto it = element.find(*key);
      auto v = it == element.end() ? std::nullopt : ParseDecimal(*it);
      if (!v) return "has a level entry with a bad \"" + *key + "\"";
      entry[*key] = *v;
    }
    entries.push_back(std::move(entry));
  }
  return "";
}

// The balances read outside their range (every value but the opened level is one), with what was
// read ("\"player_coin\" -5, \"row_breaker\" -1"); "" when all are in it.
std::string BalancesOutOfRange(const int32_t (&values)[kFieldCount]) {
  std::string out;
  for (int k = 0; k < kFieldCount; ++k)
    if (k != kOpenedLevel && !BalanceInRange(values[k]))
      out += (out.empty() ? "\"" : ", \"") + *kFields[k] + "\" " + std::to_string(values[k]);
  return out;
}

}  // namespace

void GameData::Awake() {
  if (instance != nullptr && instance != this) {
    gameObject->Destroy();
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject);
  InitialPlayerPrefs();
  FinishPendingSave();
  if (!LoadGameData()) SaveGameData(PrepareGameData());
}

void GameData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string GameData::DataFilePath() const { return (world().dataDir() / Configure::game_data).string(); }

void GameData::InitialPlayerPrefs() {
  auto& prefs = world().prefs();
  bool changed = false;
  for (const std::string& key : {StoreKeys::music_on, StoreKeys::sound_on, StoreKeys::notifications_on}) {
    if (prefs.HasKey(key)) continue;
    prefs.SetInt(key, 1);
    changed = true;
  }
  if (changed) prefs.Save();
}

bool GameData::LoadGameData() {
  const std::filesystem::path file = DataFilePath();
  std::string unreadable;
  // A finished save this run could not write is what the player has, not the file under it.
  auto bytes = unwrittenProgress_ ? unwrittenProgress_ : engine::ReadFile(file, &unreadable, engine::kMaxSavedFileBytes);
  if (!bytes && unreadable.empty()) return false;  // none yet

  int32_t values[kFieldCount] = {};
  std::vector<ojson> entries;
  const std::string fault = bytes ? ReadProgress(*bytes, values, entries) : unreadable;

  if (!fault.empty()) {
    auto aside = engine::SetAside(file);
    setAside_ = aside;
    if (aside) {
      engine::Log::Error("The saved data " + fault + "; kept as " + aside->string() + ", starting anew");
    } else {
      // It could not be moved away: saving over it would lose it, so this run does not save.
      engine::Log::Error("The saved data " + fault + " and could not be set aside; progress is not saved this run");
      saveBlocked_ = true;
    }
    return false;
  }

  // A balance below zero cannot have been saved by the game: the file as it was is kept, the
  // player gets 0 for it and keeps the rest.
  const std::string outOfRange = BalancesOutOfRange(values);
  if (!outOfRange.empty()) {
    for (int k = 0; k < kFieldCount; ++k)
      if (k != kOpenedLevel) values[k] = ClampBalance(values[k]);
    entriesKept_ = engine::KeepCopy(file, *bytes);
    // Without the copy, saving the corrected values would lose the file's own for good.
    if (!entriesKept_) saveBlocked_ = true;
    engine::Log::Error("The saved data has " + outOfRange + " below zero; read as 0" +
                       (entriesKept_ ? ", the file as it was is kept as " + entriesKept_->string()
                                     : std::string(" (it could not be kept, so progress is not saved this run)")));
  }

  playerCoin = values[0];
  openedLevel = values[1] < 1 ? 1 : values[1];
  singleBreaker = values[2];
  rowBreaker = values[3];
  columnBreaker = values[4];
  rainbowBreaker = values[5];
  ovenBreaker = values[6];
  beginFiveMoves = values[7];
  beginRainbow = values[8];
  beginBombBreaker = values[9];
  for (auto& e : entries) levelStatistics.push_back(std::move(e));
  if (!outOfRange.empty()) SaveGameData(PrepareGameData());
  return true;
}

std::string GameData::PrepareGameData() {
  if (openedLevel < 1) openedLevel = 1;
  ojson root = ojson::object();
  root[Configure::player_coin] = playerCoin;
  root[Configure::opened_level] = openedLevel;
  root[Configure::single_breaker] = singleBreaker;
  root[Configure::row_breaker] = rowBreaker;
  root[Configure::column_breaker] = columnBreaker;
  root[Configure::rainbow_breaker] = rainbowBreaker;
  root[Configure::oven_breaker] = ovenBreaker;
  root[Configure::begin_five_moves] = beginFiveMoves;
  root[Configure::begin_rainbow] = beginRainbow;
  root[Configure::begin_bomb_breaker] = beginBombBreaker;
  ojson stats = ojson::array();
  for (const auto& e : levelStatistics) stats.push_back(e);
  root[Configure::level_statistics] = std::move(stats);
  return root.dump();
}

bool GameData::SaveGameData(const std::string& jsonString) {
  // Written whole to a temporary file and renamed, so a crash never leaves half a file; in place
  // before this returns, also within a frame's batch of saves: what follows a save of progress
  // (a note that it failed, the next screen) must know it is kept.
  // Blocked counts as failed: the player's progress is not being kept either way.
  const std::string file = DataFilePath();
  lastSaveFailed_ = saveBlocked_ || !engine::WriteFileAtomic(file, EncodeBinaryFormatterString(jsonString));
  if (!lastSaveFailed_) {
    engine::FlushHeldSave();
    lastSaveFailed_ = engine::LastSaveFailed(file);
  }
  // A win and its bonus's score are saved apart: a level whose save already failed is not
  // counted again until a save gets through.
  if (lastSaveFailed_ && winToSave_ != 0 && winToSave_ != winNotSaved_) ++winSavesFailed_;
  if (lastSaveFailed_ && winToSave_ != 0) winNotSaved_ = winToSave_;
  if (!lastSaveFailed_) winNotSaved_ = 0;
  winToSave_ = 0;
  savesWritten_ += !lastSaveFailed_;
  return !lastSaveFailed_;
}

// Balances are never saved below zero, whatever a caller computed.
void GameData::SavePlayerCoin(int coin) { playerCoin = ClampBalance(coin); Changed(); }
void GameData::SaveOpendedLevel(int level) { openedLevel = level; Changed(); }
void GameData::SaveSingleBreaker(int number) { singleBreaker = ClampBalance(number); Changed(); }
void GameData::SaveRowBreaker(int number) { rowBreaker = ClampBalance(number); Changed(); }
void GameData::SaveColumnBreaker(int number) { columnBreaker = ClampBalance(number); Changed(); }
void GameData::SaveRainbowBreaker(int number) { rainbowBreaker = ClampBalance(number); Changed(); }
void GameData::SaveOvenBreaker(int number) { ovenBreaker = ClampBalance(number); Changed(); }
void GameData::SaveBeginFiveMoves(int number) { beginFiveMoves = ClampBalance(number); Changed(); }
void GameData::SaveBeginRainbow(int number) { beginRainbow = ClampBalance(number); Changed(); }
void GameData::SaveBeginBombBreaker(int number) { beginBombBreaker = ClampBalance(number); Changed(); }

const nlohmann::ordered_json* GameData::FindEntry(int level) const {
  for (const auto& e : levelStatistics) {
    auto it = e.find(Configure::level_number);
    if (it == e.end()) continue;
    if (auto n = ParseDecimal(*it); n && *n == level) return &e;
  }
  return nullptr;
}

int GameData::GetLevelScore(int level) const {
  const auto* e = FindEntry(level);
  if (!e) return 0;
  auto it = e->find(Configure::level_score);
  return it == e->end() ? 0 : ParseDecimal(*it).value_or(0);
}

int GameData::GetLevelStar(int level) const {
  const auto* e = FindEntry(level);
  if (!e) return 0;
  auto it = e->find(Configure::level_star);
  return it == e->end() ? 0 : ParseDecimal(*it).value_or(0);
}

bool GameData::HasFinished(int level) const {
  return level >= 1 && (level < openedLevel || FindEntry(level) != nullptr);
}

void GameData::SaveLevelStatistics(int level, int score, int star, bool announce) {
  if (auto* found = const_cast<nlohmann::ordered_json*>(FindEntry(level))) {
    auto& entry = *found;
    if (GetLevelScore(level) < score) entry[Configure::level_score] = score;
    if (GetLevelStar(level) < star) entry[Configure::level_star] = star;
  } else {
    ojson entry = ojson::object();
    entry[Configure::level_number] = level;
    entry[Configure::level_score] = score;
    entry[Configure::level_star] = star;
    levelStatistics.push_back(std::move(entry));
  }
  winToSave_ = level;
  Changed();
  if (announce && onLevelResult) onLevelResult(level, score, star);
}

void GameData::Changed() {
  if (oneSaveDepth_ > 0) {
    savePending_ = true;
    return;
  }
  SaveGameData(PrepareGameData());
}

GameData::OneSave::OneSave(GameData& data) : data_(data) {
  if (data_.oneSaveDepth_++ == 0) data_.world().prefs().HoldSaves();
}

GameData::OneSave::~OneSave() {
  if (--data_.oneSaveDepth_ > 0) return;
  data_.world().prefs().ReleaseSaves();
  data_.SaveTogether();
}

void GameData::SaveTogether() {
  engine::KeyValueStore& prefs = world().prefs();
  const bool store = prefs.TakeSaveDue();
  if (!std::exchange(savePending_, false)) {
    if (store) prefs.Save();
    return;
  }
  const std::string progress = PrepareGameData();
  if (!store || saveBlocked_) {
    SaveGameData(progress);
    if (store) prefs.Save();
    return;
  }
  const nlohmann::json note = {
      {"over", Fingerprint(engine::ReadFile(DataFilePath(), nullptr, engine::kMaxSavedFileBytes))},
      {"data", progress}};
  prefs.SetString(StoreKeys::pending_game_data, note.dump());
  if (!prefs.Save()) {
    // Nothing of it is on the disk; the progress is still written, since it is worth more.
    engine::Log::Error("The settings store could not be written; the progress is saved alone");
    prefs.DeleteKey(StoreKeys::pending_game_data);
    SaveGameData(progress);
    return;
  }
  // From here on the change is done: a kill now is finished by the next start.
  if (SaveGameData(progress)) {
    prefs.DeleteKey(StoreKeys::pending_game_data);
    prefs.Save();
  }
}

void GameData::FinishPendingSave() {
  engine::KeyValueStore& prefs = world().prefs();
  if (!prefs.HasKey(StoreKeys::pending_game_data)) return;
  const std::string file = DataFilePath();
  try {
    const nlohmann::json note = engine::ParseJson(prefs.GetString(StoreKeys::pending_game_data));
    const std::string over = engine::JsonString(note.at("over"), "\"over\"");
    const std::string data = engine::JsonString(note.at("data"), "\"data\"");
    const std::string progress = EncodeBinaryFormatterString(data);
    // Only a progress the game could have saved replaces the file: anything else would cost the
    // player the file's own progress, set aside in place of the note's.
    int32_t values[kFieldCount] = {};
    std::vector<ojson> entries;
    std::string fault = ReadProgress(progress, values, entries);
    if (fault.empty() && !BalancesOutOfRange(values).empty()) fault = "has a balance below zero";
    if (!fault.empty()) throw engine::JsonReadError("the progress " + fault);
    const std::string now = Fingerprint(engine::ReadFile(file, nullptr, engine::kMaxSavedFileBytes));
    if (now == over) {
      engine::Log::Info("Finishing the save the last run was cut in: " + file);
      if (!SaveGameData(data)) {
        // The store already holds the rest of that change: this run plays with all of it, and the
        // note stays for a start that can write.
        unwrittenProgress_ = progress;
        return;
      }
    } else if (now != Fingerprint(progress)) {
      // The data file has changed since (the note outlived a failed store save): it is newer.
      engine::Log::Warning("A note of an unfinished save does not match " + file + "; the file is kept");
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("A damaged note of an unfinished save is dropped (") + e.what() + ")");
  }
  prefs.DeleteKey(StoreKeys::pending_game_data);
  prefs.Save();
}
