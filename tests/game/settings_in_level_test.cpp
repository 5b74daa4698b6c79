// The settings popup over a level, opened and closed through the finger: the board under it takes
// no swipe, and closing it does not hand the board back while the level is playing itself out.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "gameplay/play_scene_display.h"
#include "scenes/install_game.h"
#include "tests/game/board_fixture.h"
#include "tests/game/ui_tap.h"

using board_test::Level;
using board_test::Play;
using ui_tap::FindUnder;
using ui_tap::Tap;

namespace {

struct SettingsPlay : Play {
  GameData* data = nullptr;

  explicit SettingsPlay(const Level& lv) : Play(lv, 1, false) {
    data = world().CreateObject("GameData")->AddComponent<GameData>();
    RegisterGameDialogs(world());
    world().RegisterScene("Map", [](engine::World&) {});
    BuildPlaySceneDisplay(world(), *board);
    config().bonus1Star = 10;
    config().bonus2Star = 20;
    config().bonus3Star = 40;
    config().encouragingPopup = 100;
    RunUntilInput();
  }

  engine::GameObject* Popup() { return world().Find("SettingsPopup(Clone)"); }
  void OpenSettings() {
    Tap(world(), world().Find("SettingsButton"));
    Run(0.5);
    ASSERT_NE(Popup(), nullptr);
  }
  void CloseSettings() {
    Tap(world(), FindUnder(Popup(), "CloseButton"));
    Run(0.7);
    ASSERT_EQ(Popup(), nullptr);
  }
};

// Reds to swap at the right end of the bottom row; no new piece is red.
Level RedsToSwap(const char* moves) {
  Level lv;
  lv.items = {"bgbgbg", "gbgbgb", "bgbgbg", "gbgbgb", "bgrrgr"};
  lv.props = {{"moves", moves}, {"target_1", "2,3,5"}, {"cookies", "1,1,1,1,1,1"}, {"cookies_weight", "1,1,1,1,0,1"},
              {"score_1_star", "10"}, {"score_2_star", "20000"}, {"score_3_star", "30000"}};
  return lv;
}

TEST(SettingsInLevel, ASwipeOnTheOpenPopupLeavesTheBoardAloneAndClosingGivesItBack) {
  SettingsPlay play(RedsToSwap("5"));
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  play.OpenSettings();

  // The corner cell lies under the dimmed edge of the popup, clear of its buttons.
  play.Swipe(4, 5, 0, -1);
  play.Settle();
  EXPECT_EQ(play.board->moveLeft, 5);
  EXPECT_EQ(play.at(4, 4)->color, 2) << "the green stayed where it was";

  play.CloseSettings();
  EXPECT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP);
  play.Swipe(4, 5, 0, -1);
  play.Settle();
  EXPECT_EQ(play.board->moveLeft, 4);
}

TEST(SettingsInLevel, ClosingItDuringTheClosingAutoPlayLeavesTheLevelToEndOnce) {
  SettingsPlay play(RedsToSwap("5"));
  play.Swipe(4, 5, 0, -1);
  ASSERT_TRUE(play.RunUntil([&] { return play.board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10));
  play.OpenSettings();
  play.CloseSettings();
  EXPECT_EQ(play.board->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);

  // Swipes while the level plays itself out are not the player's any more.
  for (int k = 0; k < 6; ++k) {
    play.Swipe(k % 4, 0, 0, 1);
    play.Run(0.3);
  }
  ASSERT_TRUE(play.RunUntil([&] { return play.world().Find("WinPopup(Clone)") != nullptr; }, 60));
  play.Run(8);
  EXPECT_EQ(play.Played("UIPopupWin"), 1);
  EXPECT_EQ(play.data->playerCoin, 10) << "the one-star bonus, once";
}

TEST(SettingsInLevel, QuittingTakesTheLevelsLifeButNotOnceTheLevelIsWon) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "during the closing auto-play" : "during play");
    SettingsPlay play(RedsToSwap("5"));
    play.config().life = 3;
    if (won) {
      play.Swipe(4, 5, 0, -1);
      ASSERT_TRUE(play.RunUntil([&] { return play.board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10));
      ASSERT_EQ(play.config().life, 4) << "the win gave the life back";
    }
    play.OpenSettings();
    Tap(play.world(), FindUnder(play.Popup(), "QuitButton"));
    play.Run(0.2);
    EXPECT_EQ(play.config().life, won ? 4 : 2);
    EXPECT_EQ(engine::KeyValueStore(play.world().prefs().file()).GetInt(Configure::stringLife), won ? 4 : 2)
        << "saved at once";
    EXPECT_EQ(play.data->GetOpendedLevel(), won ? 2 : 1);
  }
}

}  // namespace
