// Notes to the player about the saved progress: a data folder that takes no writes, and a damaged
// file set aside at start-up. The game goes on in both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_data.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "scenes/install_game.h"
#include "scenes/player_notes.h"
#include "services/score_board.h"
#include "tests/support/no_room_to_write.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::NoRoomToWrite;
using testing_support::TestWorld;

struct Start {
  TestWorld w;
  // The game installed and started on its title screen, on what the data folder holds by then.
  void Launch() {
    InstallGame(*w);
    w->LoadSceneNow("Splash");
  }
  std::string Note() { return PlayerNotes::instance ? PlayerNotes::instance->Shown() : "?"; }
};

TEST(PlayerNotes, ASaveThatFailsIsToldOncePerRunAndThePlayGoesOn) {
  Start s;
  s.Launch();
  s.w.Run(0.5);
  ASSERT_EQ(s.Note(), "");
  // The file cannot be replaced: a folder stands where it should be.
  fs::remove(s.w.data.path() / "cookie.dat");
  fs::create_directories(s.w.data.path() / "cookie.dat" / "in-the-way");
  GameData::instance->SavePlayerCoin(25);
  EXPECT_TRUE(GameData::instance->lastSaveFailed());
  s.w.Run(0.1);
  EXPECT_EQ(s.Note(), PlayerNotes::SaveFailedText());
  s.w.Run(6.5);
  EXPECT_EQ(s.Note(), "") << "it goes by itself";
  EXPECT_EQ(s.w->activeScene(), "Privacy") << "the title screen moved on as usual";
  GameData::instance->SavePlayerCoin(30);  // fails again: no second note this run
  s.w.Run(0.5);
  EXPECT_EQ(s.Note(), "");
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), 30) << "the game keeps the value in play";
}

TEST(PlayerNotes, SettingsThatCannotBeWrittenAreToldToo) {
  Start s;
  s.Launch();
  s.w.Run(0.2);
  // A folder where the file should be: the write's rename onto it fails.
  fs::remove(s.w.data.path() / "prefs.json");
  fs::create_directories(s.w.data.path() / "prefs.json" / "in-the-way");
  s.w->prefs().SetInt("music_on", 0);
  EXPECT_FALSE(s.w->prefs().Save());
  s.w.Run(0.1);
  EXPECT_EQ(s.Note(), PlayerNotes::SaveFailedText());
}

TEST(PlayerNotes, AStorageThatRefusesTheSavedFilesIsToldOnce) {
  // The browser's storage, written after each saved file, refuses it (the site's data cleared
  // while playing): the files themselves were written, so only the storage says so.
  struct Clear {
    ~Clear() { engine::SetStorageFailed(false); }
  } clear;
  Start s;
  s.Launch();
  s.w.Run(0.5);
  ASSERT_EQ(s.Note(), "");
  GameData::instance->SavePlayerCoin(25);
  engine::SetStorageFailed(true);
  s.w.Run(0.1);
  EXPECT_EQ(s.Note(), PlayerNotes::StorageFailedText());
  s.w.Run(6.5);
  EXPECT_EQ(s.Note(), "");
  GameData::instance->SavePlayerCoin(30);
  s.w.Run(0.5);
  EXPECT_EQ(s.Note(), "") << "once a run";
}

TEST(PlayerNotes, ADamagedSavedFileIsSetAsideAndTheFirstScreenSaysWhere) {
  Start s;
  std::ofstream(s.w.data.path() / "cookie.dat", std::ios::binary) << "not a saved game";
  s.Launch();
  s.w.Run(0.1);
  const fs::path kept = s.w.data.path() / "cookie.dat.damaged-1";
  ASSERT_TRUE(fs::exists(kept));
  ASSERT_EQ(GameData::instance->setAside(), kept);
  const std::string note = s.Note();
  EXPECT_NE(note.find("reset"), std::string::npos) << note;
  EXPECT_NE(note.find(kept.string()), std::string::npos) << note;
  EXPECT_EQ(note, PlayerNotes::ResetText(kept, std::nullopt));
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), 0) << "a fresh start";
  s.w.Run(10.5);
  EXPECT_EQ(s.Note(), "");
  EXPECT_FALSE(GameData::instance->lastSaveFailed()) << "the fresh progress saves";
}

TEST(PlayerNotes, AFolderThatTakesNoWritesIsToldOnTheFirstScreenAndAgainAfterEachWinItCannotKeep) {
  Start s;
  s.Launch();
  s.w.Run(0.5);  // a first start writes its files
  ASSERT_EQ(s.Note(), "");
  s.w.world.reset();
  NoRoomToWrite full;
  // The next start writes nothing of its own, and the player is told before playing for nothing.
  engine::WorldConfig config;
  config.contentDir = testing_support::ContentDir();
  config.dataDir = s.w.data.path();
  s.w.world = std::make_unique<engine::World>(std::move(config));
  s.Launch();
  s.w.Run(0.1);
  EXPECT_EQ(s.Note(), PlayerNotes::SaveFailedText());
  s.w.Run(6.5);
  ASSERT_EQ(s.Note(), "");
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    GameData::instance->SaveLevelStatistics(level, 5000, 3);  // what a win records
    EXPECT_TRUE(GameData::instance->lastSaveFailed());
    s.w.Run(0.1);
    EXPECT_EQ(s.Note(), PlayerNotes::WinNotSavedText());
    s.w.Run(6.5);
    EXPECT_EQ(s.Note(), "");
    GameData::instance->SaveLevelStatistics(level, 6000, 3);  // its bonus, added at the end: the same win
    s.w.Run(0.5);
    EXPECT_EQ(s.Note(), "");
  }
  GameData::instance->SavePlayerCoin(30);  // not a win: told once already
  s.w.Run(0.5);
  EXPECT_EQ(s.Note(), "");
}

TEST(PlayerNotes, ADamagedBoardOfBestScoresIsSetAsideAndAFreshOneStarted) {
  Start s;
  const std::string damaged = "{\"highScores\": [{\"entryName\": \"x\", \"entryScore\": 12";
  std::ofstream(s.w.data.path() / "highScore.json") << damaged;
  s.Launch();
  s.w.Run(0.1);
  const fs::path kept = s.w.data.path() / "highScore.json.damaged-1";
  EXPECT_EQ(engine::ReadFile(kept), damaged) << "kept as it was";
  EXPECT_EQ(s.Note(), PlayerNotes::ResetText(std::nullopt, std::nullopt, kept));
  EXPECT_NE(s.Note().find(kept.string()), std::string::npos);
  // New best scores go on the fresh board instead of being dropped.
  Quillmark::ScoreBoards::AddWonLevel(*s.w, 3, 4200);
  const auto board = Quillmark::ScoreBoards::ReadScoreBoard(s.w.data.path() / "highScore.json");
  ASSERT_EQ(board.highScores.size(), 1u);
  EXPECT_EQ(board.highScores[0].entryName, "Level 3");
}

TEST(PlayerNotes, ASoundStartShowsNoNote) {
  Start s;
  s.Launch();
  for (int f = 0; f < 120; ++f) {
    s.w->Step(1.0 / 60);
    ASSERT_EQ(s.Note(), "");
  }
}

}  // namespace
