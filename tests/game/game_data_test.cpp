// GameData: the bytes of cookie.dat, the JSON inside, the operations, first-run store defaults
// and what happens to a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/store_keys.h"
#include "engine/files.h"
#include "engine/log.h"
#include "tests/support/no_room_to_write.h"
#include "tests/support/test_world.h"

using testing_support::NoRoomToWrite;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// The stream written by hand from the published record layout, independent of the encoder.
std::string Stream(const std::string& json) {
  // Built from single characters because the bytes contain zeros, at which a plain string literal
  // would end. The first 17 bytes are the header record, the next 5 begin the string record, so
  // the length prefix starts at byte 22.
  std::string s = {'\x00', '\x01', '\x00', '\x00', '\x00', '\xFF', '\xFF', '\xFF', '\xFF',
                   '\x01', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00',
                   '\x06', '\x01', '\x00', '\x00', '\x00'};
  size_t n = json.size();
  // Writes seven bits at a time, lowest first, with the top bit set while more follow. For 300:
  // the low bits are 44, written as 0xAC, then 2 is left and written as 0x02. The loop tests at
  // its end so that an empty text still gets its one length byte.
  do {
    unsigned char b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    s.push_back(static_cast<char>(b));
  } while (n);
  return s + json + '\x0B';
}

// Member order and the lack of spaces matter, because the tests compare the file with this text
// byte for byte.
const std::string kNewPlayer =
    R"({"player_coin":0,"opened_level":1,"single_breaker":0,"row_breaker":0,"column_breaker":0,)"
    R"("rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,"begin_rainbow":0,"begin_bomb_breaker":0,)"
    R"("level_statistics":[]})";

// coin, opened and stats go in as raw JSON, so a case can pass a quoted text, a fraction or a
// wrong type. The booster counts run from 2 to 9, all different, so two members mixed up on
// reading would show.
std::string Json(const std::string& coin, const std::string& opened, const std::string& stats = "[]") {
  return R"({"player_coin":)" + coin + R"(,"opened_level":)" + opened +
         R"(,"single_breaker":2,"row_breaker":3,"column_breaker":4,"rainbow_breaker":5,"oven_breaker":6,)"
         R"("begin_five_moves":7,"begin_rainbow":8,"begin_bomb_breaker":9,"level_statistics":)" + stats + "}";
}

// A note of a cut save with its progress replaced.
std::string WithData(const std::string& note, const std::string& data) {
  nlohmann::json j = nlohmann::json::parse(note);
  j["data"] = data;
  return j.dump();
}

// A test that needs an existing save calls Write before Start, since the component reads the file
// as it starts. The world's temporary folder keeps each save apart from the others.
struct GameDataWorld {
  TestWorld w;
  fs::path file() { return w.data.path() / "cookie.dat"; }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before Start can read it.
  void Write(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string Read() { return engine::ReadFile(file()).value_or("<none>"); }
  GameData* Start() { return w->CreateObject("GameData")->AddComponent<GameData>(); }
};

TEST(GameData, FirstStartWritesANewPlayerInTheBinaryFormatterLayout) {
  GameDataWorld g;
  GameData* data = g.Start();
  EXPECT_EQ(GameData::instance, data);
  EXPECT_EQ(g.Read(), Stream(kNewPlayer));
  // The layout itself: header record, string record with id 1, length, text, end record.
  const std::string bytes = g.Read();
  // Guards the fixed positions read below, up to byte 23.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes[17], '\x06');
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]) & 0x80, 0x80);  // the text is over 127 bytes
  // The text is 209 bytes long, so its prefix takes two bytes: 81 in the low seven bits and 1 in
  // the next group, 81 + 128 * 1 = 209.
  EXPECT_EQ(static_cast<unsigned char>(bytes[22] & 0x7F) + 128 * static_cast<unsigned char>(bytes[23]),
            kNewPlayer.size());
  EXPECT_EQ(bytes.back(), '\x0B');
}

TEST(GameData, LengthPrefixUsesSevenBitGroupsLowestFirst) {
  // The lengths sit on both sides of the points where the prefix grows: 127 and 128, 16383 and
  // 16384, and 2097152, which is 128 cubed and the first to need four bytes. 300 has two groups
  // that both hold something.
  struct Case {
    size_t length;
    std::vector<unsigned char> prefix;
  } cases[] = {{0, {0x00}}, {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}},
               {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}, {2097152, {0x80, 0x80, 0x80, 0x01}}};
  for (const auto& c : cases) {
    const std::string text(c.length, 'x');
    const std::string bytes = EncodeBinaryFormatterString(text);
    // 22 bytes before the prefix, then the prefix, the text and one end byte.
    ASSERT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
    for (size_t k = 0; k < c.prefix.size(); ++k)
      EXPECT_EQ(static_cast<unsigned char>(bytes[22 + k]), c.prefix[k]) << c.length << " byte " << k;
    EXPECT_EQ(DecodeBinaryFormatterString(bytes), text) << c.length;
  }
}

TEST(GameData, WritesMembersInOrderAndRecordsLevelResults) {
  GameDataWorld g;
  GameData* data = g.Start();
  data->SaveOpendedLevel(3);
  data->SavePlayerCoin(120);
  data->SaveLevelStatistics(1, 2450, 3);
  EXPECT_EQ(g.Read(), Stream(R"({"player_coin":120,"opened_level":3,"single_breaker":0,"row_breaker":0,)"
                             R"("column_breaker":0,"rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,)"
                             R"("begin_rainbow":0,"begin_bomb_breaker":0,"level_statistics":)"
                             R"([{"level_number":1,"level_score":2450,"level_star":3}]})"));
}

TEST(GameData, SaveOperationsSetTheValueAndReachTheFile) {
  // Declared outside the block so that the bytes outlive the first world. That world must be gone
  // before the second start, because a GameData that finds another one alive removes itself.
  std::string saved;
  {
    GameDataWorld g;
    GameData* data = g.Start();
    data->SaveSingleBreaker(2);
    // 5 after 2 must read as 5, not 7: a save sets the stock and does not add to it.
    data->SaveSingleBreaker(5);
    EXPECT_EQ(data->GetSingleBreaker(), 5);
    data->SaveRowBreaker(1);
    data->SaveColumnBreaker(2);
    data->SaveRainbowBreaker(3);
    data->SaveOvenBreaker(4);
    data->SaveBeginFiveMoves(6);
    data->SaveBeginRainbow(7);
    data->SaveBeginBombBreaker(8);
    data->SavePlayerCoin(99);
    data->SaveOpendedLevel(0);  // never below 1
    EXPECT_EQ(data->GetOpendedLevel(), 1);
    saved = g.Read();
  }
  // A fresh start reads it all back.
  GameDataWorld again;
  again.Write(saved);
  GameData* loaded = again.Start();
  EXPECT_EQ(loaded->GetSingleBreaker(), 5);
  EXPECT_EQ(loaded->GetRowBreaker(), 1);
  EXPECT_EQ(loaded->GetColumnBreaker(), 2);
  EXPECT_EQ(loaded->GetRainbowBreaker(), 3);
  EXPECT_EQ(loaded->GetOvenBreaker(), 4);
  EXPECT_EQ(loaded->GetBeginFiveMoves(), 6);
  EXPECT_EQ(loaded->GetBeginRainbow(), 7);
  EXPECT_EQ(loaded->GetBeginBombBreaker(), 8);
  EXPECT_EQ(loaded->GetPlayerCoin(), 99);
  EXPECT_EQ(loaded->GetOpendedLevel(), 1);
  EXPECT_EQ(again.Read(), saved) << "a clean load writes nothing new";
}

TEST(GameData, BestScoreAndStarsRiseIndependently) {
  GameDataWorld g;
  GameData* data = g.Start();
  // Level 4 is saved four times. 900 with 1 star changes nothing, 1000 with 3 stars raises only
  // the stars, and 1500 with 0 stars raises only the score. Level 7 in between shows that entries
  // are found by their number, not by being last.
  data->SaveLevelStatistics(4, 1200, 2);
  data->SaveLevelStatistics(7, 50, 1);
  data->SaveLevelStatistics(4, 900, 1);
  EXPECT_EQ(data->GetLevelScore(4), 1200);
  EXPECT_EQ(data->GetLevelStar(4), 2);
  data->SaveLevelStatistics(4, 1000, 3);
  EXPECT_EQ(data->GetLevelScore(4), 1200);
  EXPECT_EQ(data->GetLevelStar(4), 3);
  data->SaveLevelStatistics(4, 1500, 0);
  EXPECT_EQ(data->GetLevelScore(4), 1500);
  EXPECT_EQ(data->GetLevelStar(4), 3);
  EXPECT_EQ(data->levelStatistics.size(), 2u) << "one entry per level";
  EXPECT_EQ(data->GetLevelStar(5), 0);
  EXPECT_EQ(data->GetLevelScore(5), 0);
}

TEST(GameData, ReadsTextDigitsLikeNumbersAndRaisesOpenedLevelZero) {
  GameDataWorld g;
  // Entry members out of the usual order and values as texts.
  g.Write(Stream(Json(R"("120")", "0",
                      R"([{"level_star":"2","level_number":"4","level_score":"1300"},)"
                      R"({"level_number":4,"level_score":5,"level_star":3}])")));
  GameData* data = g.Start();
  EXPECT_EQ(data->GetPlayerCoin(), 120);
  EXPECT_EQ(data->GetOpendedLevel(), 1);
  EXPECT_EQ(data->GetBeginBombBreaker(), 9);
  // The first entry of a level is the one that counts.
  EXPECT_EQ(data->GetLevelScore(4), 1300);
  EXPECT_EQ(data->GetLevelStar(4), 2);
  // Raises the score of the first entry from 1300 to 1400 and leaves its 2 stars. The comma at the
  // end of the text searched for shows that the second entry of level 4 is still in the file.
  data->SaveLevelStatistics(4, 1400, 1);
  // Entries keep the member order they were read in; values are written as numbers.
  EXPECT_NE(g.Read().find(R"([{"level_star":2,"level_number":4,"level_score":1400},)"), std::string::npos)
      << g.Read();
}

TEST(GameData, ADamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  // A sound save with 50 coins and level 6. Several cases spoil it in one place, so each fails for
  // its own reason; position 17 is the type byte of the string record.
  const std::string good = Stream(Json("50", "6"));
  // The faults lie at different depths: the stream around the text, the JSON syntax, the members
  // and their types, and the range, where 4294967296 is 2^32 and does not fit a 32-bit integer.
  // The deep nesting must be refused without exhausting the stack.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"plain JSON, no stream", Json("50", "6")},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no end record", good.substr(0, good.size() - 1)},
      {"wrong record type", std::string(good).replace(17, 1, "\x07")},
      {"malformed JSON", Stream(R"({"player_coin":50,)")},
      {"JSON not an object", Stream("[1,2]")},
      {"member missing", Stream(R"({"player_coin":50,"opened_level":6,"level_statistics":[]})")},
      {"fraction", Stream(Json("50.5", "6"))},
      {"not a number", Stream(Json(R"("lots")", "6"))},
      {"out of range", Stream(Json("4294967296", "6"))},
      {"statistics not a list", Stream(Json("50", "6", "{}"))},
      {"entry without level", Stream(Json("50", "6", R"([{"level_score":1,"level_star":1}])"))},
      {"member nested 80,000 deep", Stream(Json("50", "6", R"([{"level_number":1,"level_score":1,"level_star":1,"x":)" +
                                                               std::string(80000, '[') + std::string(80000, ']') + "}]"))},
      {"number beyond a double", Stream(Json("1e400", "6"))},
  };
  for (const auto& c : cases) {
    GameDataWorld g;
    g.Write(c.bytes);
    // Captures from before the start, since the message is written while GameData loads.
    engine::LogCapture log;
    GameData* data = g.Start();
    EXPECT_EQ(data->GetPlayerCoin(), 0) << c.what;
    EXPECT_EQ(data->GetOpendedLevel(), 1) << c.what;
    // The damaged saves built by Json hold 2 here, so a 0 shows that loading did not keep the
    // members read before the fault.
    EXPECT_EQ(data->GetSingleBreaker(), 0) << c.what << ": no value of the damaged file is taken";
    EXPECT_TRUE(data->levelStatistics.empty()) << c.what;
    EXPECT_EQ(engine::ReadFile(g.file().string() + ".damaged-1"), c.bytes) << c.what << ": kept as it was";
    EXPECT_EQ(g.Read(), Stream(kNewPlayer)) << c.what;
    EXPECT_FALSE(log.lines().empty()) << c.what;
  }
}

TEST(GameData, ABalanceBelowZeroIsSetAsideAndReadAsZeroTheRestIsKept) {
  auto withRowBreakers = [](const std::string& n) {
    std::string json = Json("50", "6");
    // 15 is the length of the member with its one-digit value, so exactly the old value is
    // replaced and the comma after it stays.
    return json.replace(json.find("\"row_breaker\":3"), 15, "\"row_breaker\":" + n);
  };
  struct Case {
    const char* what;
    std::string json;
    std::string saved;  // what the file holds afterwards
  } cases[] = {
      {"coins", Json("-100000", "6"), Json("0", "6")},
      {"coins as text", Json(R"("-1")", "6"), Json("0", "6")},
      {"a booster stock", withRowBreakers("-2147483648"), withRowBreakers("0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDataWorld g;
    g.Write(Stream(c.json));
    engine::LogCapture log;
    GameData* data = g.Start();
    EXPECT_EQ(data->GetOpendedLevel(), 6) << "the progress beside it stays";
    EXPECT_EQ(data->GetColumnBreaker(), 4);
    // Two outcomes are told apart: setAside is for a file refused as a whole, entriesKept for one
    // that was used after some values were corrected. Both leave their copy under the same kind of
    // name.
    EXPECT_FALSE(data->setAside().has_value()) << "the file as a whole was sound";
    EXPECT_EQ(data->entriesKept(), fs::path(g.file().string() + ".damaged-1"));
    EXPECT_EQ(engine::ReadFile(g.file().string() + ".damaged-1"), Stream(c.json)) << "kept as it was";
    EXPECT_TRUE(log.Contains("below zero"));
    // Saved at once with the sane value, so the next start finds nothing to set aside.
    EXPECT_EQ(g.Read(), Stream(c.saved));
  }
}

TEST(GameData, BalancesAreNeverSavedBelowZero) {
  GameDataWorld g;
  GameData* data = g.Start();
  data->SavePlayerCoin(-25);
  data->SaveOvenBreaker(-1);
  EXPECT_EQ(data->GetPlayerCoin(), 0);
  EXPECT_EQ(data->GetOvenBreaker(), 0);
  // Both saves were raised to 0, the value already held, so the file still equals that of a new
  // player.
  EXPECT_EQ(g.Read(), Stream(kNewPlayer));
}

// A change of the progress and of the store saved as one leaves a note in the store for the few
// moments between the two files; a start that finds it finishes the data file from it, but only
// over the very file it was made against.
TEST(GameData, ASaveCutBetweenItsTwoFilesIsFinishedAtTheNextStartOnlyOverTheFileItWasMadeAgainst) {
  const std::string older = Stream(Json("5", "1"));
  std::string note, newer;
  {
    GameDataWorld g;
    g.Write(older);
    GameData* data = g.Start();
    // The note exists only between the two writes, so it is copied from inside the hook as the
    // store's file changes. Testing note.empty() keeps the first one seen, because the store is
    // written again when the note is dropped.
    engine::SetFileChangedHook([&](const fs::path& f) {
      if (f.filename() == "prefs.json" && note.empty()) note = g.w->prefs().GetString(StoreKeys::pending_game_data);
    });
    {
      // Joins the coin change and the store change into one save that ends with this scope. Its
      // result is therefore read only after the block.
      GameData::OneSave together(*data);
      data->SavePlayerCoin(7);
      g.w->prefs().SetString(StoreKeys::LastChestOpen, "1");
      g.w->prefs().Save();
    }
    // The hook refers to g, which dies with this scope, so it is removed before then.
    engine::SetFileChangedHook(nullptr);
    newer = g.Read();
    EXPECT_FALSE(g.w->prefs().HasKey(StoreKeys::pending_game_data)) << "dropped once the data file is written";
  }
  ASSERT_FALSE(note.empty()) << "the store's file held the note before the data file was replaced";
  // Each case gives the data file and the note found at the start, and what the file must hold
  // afterwards. Only the first case changes the file; in the others the note is dropped and the
  // file is left alone.
  struct Case {
    const char* what;
    std::string file, note, after;
  } cases[] = {
      {"cut before the data file: finished", older, note, newer},
      {"cut after it: nothing to do", newer, note, newer},
      {"a file saved since (the note outlived a failed store save): kept", Stream(Json("9", "3")), note,
       Stream(Json("9", "3"))},
      {"a damaged note: dropped", older, "{\"over\":", older},
      {"a note of no progress: dropped", older, R"({"over":"none","data":"[1]"})", older},
      // Made against the very file, but holding what the game never saves: replaying it would
      // put the player's own progress aside for it.
      {"a progress lacking its fields: dropped, the file kept", older, WithData(note, R"({"player_coin":7})"), older},
      {"a balance below zero: dropped, the file kept", older, WithData(note, Json("-7", "4")), older},
      {"a balance too large: dropped, the file kept", older, WithData(note, Json("99999999999", "4")), older},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDataWorld g;
    g.Write(c.file);
    g.w->prefs().SetString(StoreKeys::pending_game_data, c.note);
    g.Start();
    EXPECT_EQ(g.Read(), c.after);
    // Read through a fresh store from the disk, so dropping the note in memory alone would not
    // pass.
    EXPECT_FALSE(engine::KeyValueStore(g.w.data.path() / "prefs.json").HasKey(StoreKeys::pending_game_data));
  }

  // A start that cannot write (a full disk): the run plays with the whole change, whose other
  // half the store already holds, and the note waits for a start that can write.
  GameDataWorld g;
  g.Write(older);
  g.w->prefs().SetString(StoreKeys::pending_game_data, note);
  // The note has to be on the disk before writing starts to fail, or the last check would find
  // nothing to keep.
  ASSERT_TRUE(g.w->prefs().Save());
  {
    NoRoomToWrite full;
    // The balance in memory is 7, from the note, while the file still holds the 5 of the older
    // save.
    EXPECT_EQ(g.Start()->GetPlayerCoin(), 7);
  }
  EXPECT_EQ(g.Read(), older);
  EXPECT_TRUE(engine::KeyValueStore(g.w.data.path() / "prefs.json").HasKey(StoreKeys::pending_game_data));
}

TEST(GameData, FirstRunStoreDefaultsKeepThePlayersChoice) {
  GameDataWorld g;
  // Set before the start, as a player's earlier choice. The -1 passed to GetInt below tells a
  // missing key from a stored 0.
  g.w->prefs().SetInt("sound_on", 0);
  g.Start();
  EXPECT_EQ(g.w->prefs().GetInt("music_on", -1), 1);
  EXPECT_EQ(g.w->prefs().GetInt("notifications_on", -1), 1);
  EXPECT_EQ(g.w->prefs().GetInt("sound_on", -1), 0);
  // Flushed: a new store on the same folder sees them.
  engine::KeyValueStore reread(g.w.data.path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("music_on", -1), 1);
}

TEST(GameData, ASecondInstanceRemovesItselfAndTheFirstSurvivesSceneLoads) {
  GameDataWorld g;
  g.w->RegisterScene("A", [](engine::World&) {});
  GameData* first = g.Start();
  first->SavePlayerCoin(40);
  engine::GameObject* second = g.w->CreateObject("GameData2");
  // The first instance is alive at this point, so this one has to give way. The 40 coins saved
  // before mark the first one, and show after the scene load that its data was neither reset nor
  // replaced.
  second->AddComponent<GameData>();
  g.w->LoadScene("A");
  // Gives the scene load and the removal of objects some frames to take effect before the names
  // are looked up.
  g.w.Run(0.1);
  EXPECT_EQ(GameData::instance, first);
  EXPECT_EQ(g.w->Find("GameData2"), nullptr);
  EXPECT_NE(g.w->Find("GameData"), nullptr);
  EXPECT_EQ(first->GetPlayerCoin(), 40);
}

}  // namespace
