// The local scoreboard: its file, the insertion rule, the rows of the "Best scores" popup opened
// from the map, won levels going on the board, and a damaged file that is never written over.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/install_game.h"
#include "services/score_board.h"
#include "services/score_board_popup.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

using engine::GameObject;
using namespace Quillmark::ScoreBoards;
using testing_support::TestWorld;

namespace {

// Plants or reads highScore.json in a throwaway data folder, opens the popup through its opener,
// and compares the rows on screen with the entries on disk. BoardWorld registers the popup's
// template up front, then offers helpers for both sides: Write and Saved for the file, Open, Board
// and Rows for the popup. A planted file has to be there before Open, and frames have to run after
// an entry is added before the rows are compared. The last test goes without the popup and follows
// a won level from GameData to the file.
struct BoardWorld {
  TestWorld w;
  GameObject* canvas = nullptr;
  BoardWorld() {
    canvas = w->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    RegisterScoreBoardTemplates(*w);
  }
  std::filesystem::path File() { return w.data.path() / "highScore.json"; }
  // Each entry is named after its score, so 700 becomes "p700 700" in a row. Nothing is sorted
  // here: callers list the scores best first.
  void Write(const std::vector<int>& scores) {
    ScoreBoardSaveData d;
    for (int s : scores) d.highScores.push_back({"p" + std::to_string(s), s});
    ASSERT_TRUE(WriteScoreBoard(File(), d));
  }
  // Scores come back in file order, so comparing with a list checks the order as well as the
  // contents.
  std::vector<int> Saved() {
    std::vector<int> out;
    for (const auto& e : ReadScoreBoard(File()).highScores) out.push_back(e.entryScore);
    return out;
  }
  // Half a second of frames passes before the popup is handed back, so callers see the board after
  // it has started.
  GameObject* Open() {
    GameObject* popup = AddPopupOpener(*w->CreateObject("Opener"), kScoreBoardPopup)->OpenPopup();
    w.Run(0.5);
    return popup;
  }
  ScoreBoard* Board(GameObject* popup) { return popup->GetComponent<ScoreBoard>(); }
  // Gives one string per child of the holder, top row first, as name, space, score. Every child
  // must carry a ScoreBoardEntryUI, since the pointer is used unchecked.
  std::vector<std::string> Rows(GameObject* popup) {
    std::vector<std::string> out;
    for (GameObject* row : ui_tap::FindUnder(popup, "HighScoreHolder")->children()) {
      auto* ui = row->GetComponent<ScoreBoardEntryUI>();
      out.push_back(ui->entryNameText->text + " " + ui->entryScoreText->text);
    }
    return out;
  }
};

TEST(ScoreBoard, TheFirstStartCreatesTheFileWithAnEmptyList) {
  BoardWorld b;
  // Shows that the text read below was written by opening the popup.
  ASSERT_FALSE(std::filesystem::exists(b.File()));
  GameObject* popup = b.Open();
  // The comparison is with the exact text, four spaces of indent and no newline at the end. A
  // missing file reads as an empty string and fails it.
  EXPECT_EQ(engine::ReadFile(b.File()).value_or(""), "{\n    \"highScores\": []\n}");
  EXPECT_TRUE(b.Rows(popup).empty());
  EXPECT_TRUE(ui_tap::FindUnder(popup, "EmptyText")->activeSelf());
}

TEST(ScoreBoard, EntriesGoInByTheirScoreAndTheBestFiveStay) {
  // In the first case, 700 joins 900, 700, 700, 500, 100 to make six entries; the last, 100, drops
  // out and five stay.
  struct Case {
    std::vector<int> before;
    int added;
    std::vector<int> after;
  } cases[] = {
      {{900, 700, 700, 500, 100}, 700, {900, 700, 700, 700, 500}},  // after the equal ones
      {{900, 700, 700, 500, 100}, 50, {900, 700, 700, 500, 100}},   // full and lower than all
      {{900, 700, 700, 500, 100}, 1000, {1000, 900, 700, 700, 500}},
      {{900, 500}, 100, {900, 500, 100}},  // room left: a new lowest score goes at the end
      {{}, 10, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    // A new world for each case brings an empty folder, so no case finds the file of the one
    // before.
    BoardWorld b;
    b.Write(c.before);
    GameObject* popup = b.Open();
    b.Board(popup)->AddEntry({"new", c.added});
    b.w.Run(0.1);
    EXPECT_EQ(b.Saved(), c.after);
    const auto rows = b.Rows(popup);
    // This must stop the test on a mismatch, because the loop below uses the row's index on
    // c.after.
    ASSERT_EQ(rows.size(), c.after.size());
    // The space in front of the score keeps digits in a name from matching: in "p900 900" the
    // first 900 follows a p.
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_NE(rows[i].find(" " + std::to_string(c.after[i])), std::string::npos) << rows[i];
  }
}

TEST(ScoreBoard, AFileOfFarMoreEntriesThanTheBoardKeepsShowsItsBestFew) {
  // Edited (the game keeps five): a row for each of them froze the popup for seconds.
  BoardWorld b;
  std::vector<int> many;
  // Counts down, so the file is already best first and its first five entries are the ones
  // expected.
  for (int s = 20000; s > 0; --s) many.push_back(s);
  b.Write(many);
  const auto rows = b.Rows(b.Open());
  EXPECT_EQ(rows, (std::vector<std::string>{"p20000 20000", "p19999 19999", "p19998 19998", "p19997 19997", "p19996 19996"}));
}

TEST(ScoreBoard, TheFileIsIndentedBestFirstAndTheTestEntryUsesTheSceneData) {
  BoardWorld b;
  GameObject* popup = b.Open();
  ScoreBoard* board = b.Board(popup);
  board->testEntryData = {"Tester", 321};
  // The 7 turns up nowhere in the expected file: the entry comes from testEntryData, with its 321.
  board->AddTestEntry(7);
  // Added second but expected first, as 4560 beats 321.
  board->AddEntry({"Level 2", 4560});
  EXPECT_EQ(engine::ReadFile(b.File()).value_or(""),
            "{\n    \"highScores\": [\n        {\n            \"entryName\": \"Level 2\",\n            \"entryScore\": "
            "4560\n        },\n        {\n            \"entryName\": \"Tester\",\n            \"entryScore\": 321\n"
            "        }\n    ]\n}");
  // A finished save leaves no temporary file beside the board.
  EXPECT_FALSE(std::filesystem::exists(b.File().string() + ".tmp"));
  b.w.Run(0.1);
  EXPECT_EQ(b.Rows(popup), (std::vector<std::string>{"Level 2 4560", "Tester 321"}));
  EXPECT_FALSE(ui_tap::FindUnder(popup, "EmptyText")->activeSelf());
}

TEST(ScoreBoard, ADamagedFileIsSetAsideAndAFreshBoardTakesTheNewScores) {
  BoardWorld b;
  // The text breaks off inside the first entry, so it is not valid JSON.
  const std::string damaged = "{\"highScores\": [{\"entryName\": \"x\", \"entryScore\": 12";
  // The unnamed stream is closed at the end of this statement, so the whole text is on the disk
  // before the popup opens.
  std::ofstream(b.File()) << damaged;
  engine::LogCapture log;
  GameObject* popup = b.Open();
  b.w.Run(1.0);
  // The folder is new, so the first number, 1, is free.
  EXPECT_TRUE(log.Contains("set aside as " + b.File().string() + ".damaged-1, starting a fresh board"));
  EXPECT_EQ(engine::ReadFile(b.File().string() + ".damaged-1"), damaged);
  EXPECT_TRUE(b.Rows(popup).empty());
  b.Board(popup)->AddEntry({"Level 9", 999});
  AddWonLevel(*b.w, 10, 1000);
  // One score came through the popup's board and the other through AddWonLevel; both end up in the
  // same fresh file, in order of score.
  EXPECT_EQ(b.Saved(), (std::vector<int>{1000, 999}));
  // A wrong type is as damaged as broken text.
  std::ofstream(b.File()) << R"({"highScores": [{"entryName": 5, "entryScore": 1}]})";
  EXPECT_THROW(ReadScoreBoard(b.File()), ScoreBoardReadError);
}

TEST(ScoreBoard, ADamagedFileThatCannotBeSetAsideIsShownEmptyAndNeverWrittenOver) {
  BoardWorld b;
  const std::string damaged = "{\"highScores\": [{\"entryName\": \"x\", \"entryScore\": 12";
  std::ofstream(b.File()) << damaged;
  // Every name it could be set aside under is taken.
  for (int n = 1; n < 1000; ++n) std::ofstream(b.File().string() + ".damaged-" + std::to_string(n)) << "";
  engine::LogCapture log;
  GameObject* popup = b.Open();
  b.w.Run(1.0);
  int lines = 0;
  // Each comparison adds 0 or 1, so this counts the matching lines.
  for (const auto& l : log.lines()) lines += l.find("High scores:") != std::string::npos;
  // A full second of frames has run, so a message repeated on each frame would push the count
  // above one.
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("left unchanged and the board shows empty"));
  EXPECT_TRUE(b.Rows(popup).empty());
  EXPECT_TRUE(ui_tap::FindUnder(popup, "EmptyText")->activeSelf());
  // Both ways onto the board are tried, the popup's and the won level's. Each must log its refusal
  // and leave the damaged text as it was, byte for byte.
  b.Board(popup)->AddEntry({"Level 9", 999});
  AddWonLevel(*b.w, 10, 1000);
  EXPECT_TRUE(log.Contains("\"Level 9\" is not added"));
  EXPECT_TRUE(log.Contains("level 10 is not added"));
  EXPECT_EQ(engine::ReadFile(b.File()).value_or(""), damaged);
}

TEST(ScoreBoard, AWonLevelGoesOnTheBoardAsLevelN) {
  TestWorld w;
  auto* data = w->CreateObject("GameData")->AddComponent<GameData>();
  ConnectGameEvents();  // a won level goes on the board
  // The level number and the score make the entry: 3 and 2500 become "Level 3" with 2500. The last
  // argument does not show on the board.
  data->SaveLevelStatistics(3, 2500, 2);
  data->SaveLevelStatistics(4, 4100, 3);
  const auto board = ReadScoreBoard(w.data.path() / "highScore.json");
  // Stops the test on any other size, since the entries are indexed below.
  ASSERT_EQ(board.highScores.size(), 2u);
  EXPECT_EQ(board.highScores[0].entryName, "Level 4");
  EXPECT_EQ(board.highScores[0].entryScore, 4100);
  EXPECT_EQ(board.highScores[1].entryName, "Level 3");
  EXPECT_EQ(board.highScores[1].entryScore, 2500);
  // The handler is static and would outlive this world, so it is cleared for the tests that run
  // later in the same process.
  GameData::onLevelResult = nullptr;
}

}  // namespace
