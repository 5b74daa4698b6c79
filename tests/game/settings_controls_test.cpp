// The play scene's settings popup, the settings button, the quit confirmation and the privacy button.
#include <gtest/gtest.h>

#include "board/board.h"
#include "core/configure.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "level/level_loader.h"
#include "scenes/install_game.h"
#include "scenes/ui_settings.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"
#include "ui/settings_button.h"
#include "ui/transition.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// Presses the buttons of the settings popup and reads the outcome from Configure, the board, the
// application's quit request and the saved store. SettingsWorld creates Configure and registers
// the dialogs before it opens the popup, so its tests begin with the popup already up; a stub
// scene named Map only counts its loads. Quitting takes about a second and a scene change has a
// fade, so the tests run the world on before they check either. The quit dialog and the settings
// button are tested in plain worlds of their own.
struct SettingsWorld {
  TestWorld w;
  Configure* config = nullptr;
  UISettingsPopup* settings = nullptr;
  GameObject* popup = nullptr;
  int mapLoads = 0;
  SettingsWorld() {
    config = w->CreateObject("Configure")->AddComponent<Configure>();
    config->maxLife = 5;
    RegisterGameDialogs(*w);
    // The callback keeps the address of this object, so a SettingsWorld must stay where it was
    // built.
    w->RegisterScene("Map", [this](engine::World&) { ++mapLoads; });
    GameObject* canvas = w->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    popup = AddPopupOpener(*w->CreateObject("UI"), PopupPrefabs::SettingsPopup)->OpenPopup();
    settings = popup->GetComponent<UISettingsPopup>();
  }
};

TEST(UISettingsPopup, QuitTakesALifeNeverBelowZeroAndTheQuitWritesIt) {
  // With 3 lives the quit leaves 2; with 0 it leaves 0, not -1.
  for (int lives : {3, 0}) {
    SettingsWorld s;
    s.config->life = lives;
    s.settings->QuitGame();
    s.settings->QuitGame();  // a second press takes no second life
    // The two runs bracket the one-second wait: no quit yet at 0.95 s, quit requested by 1.05 s.
    s.w.Run(0.95);
    EXPECT_FALSE(s.w->application().quitRequested()) << "an interstitial shows for a second first";
    s.w.Run(0.1);
    EXPECT_TRUE(s.w->application().quitRequested());
    EXPECT_EQ(s.config->life, std::max(lives - 1, 0));
    // A second store opened on the same file shows that the value reached the disk. The default of
    // -1 tells a missing key from a saved 0.
    EXPECT_EQ(engine::KeyValueStore(s.w.data.path() / "prefs.json").GetInt("string_life", -1), std::max(lives - 1, 0));
  }
}

TEST(UISettingsPopup, ReplayFadesToTheMapAndAsksItForTheLevelPopup) {
  SettingsWorld s;
  auto* loader = s.w->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  // Replay has no level argument; the number it leaves in autoPopup is the loader's.
  loader->level = 7;
  s.settings->Replay();
  // Already set when Replay returns, before the fade has loaded the map that is to use it.
  EXPECT_EQ(s.config->autoPopup, 7);
  EXPECT_TRUE(Transition::IsRunning());
  s.w.Run(0.3);
  EXPECT_EQ(s.mapLoads, 1);
}

TEST(UISettingsPopup, MapFadesToTheMapAlone) {
  SettingsWorld g;
  g.settings->GoToMap();
  g.w.Run(0.3);
  EXPECT_EQ(g.mapLoads, 1);
  // A plain return to the map leaves 0 here, where Replay would leave the level's number.
  EXPECT_EQ(g.config->autoPopup, 0);
}

TEST(UISettingsPopup, HoldsTheBoardsInputWhileOpenAndCloseGivesItBackLeavingTheBoardsOwnState) {
  SettingsWorld s;
  Board* board = nullptr;
  {
    engine::LogCapture quiet;  // a board without a level says so
    board = s.w->CreateObject("Board")->AddComponent<Board>();
  }
  // The popup was open before this board existed. It holds the input through the flag in
  // Configure, not through the board's state.
  EXPECT_TRUE(s.config->touchIsSwallowed);
  // The level ended under the popup: its end popup holds the board.
  board->state = GAME_STATE::OPENING_POPUP;
  s.w.Run(0.4);
  ui_tap::Tap(*s.w, ui_tap::FindUnder(s.popup, "CloseButton"));
  s.w.Run(0.1);
  // The input must be back a tenth of a second after the tap; the popup itself is given another
  // 0.6 s to disappear.
  EXPECT_FALSE(s.config->touchIsSwallowed);
  // Had closing set the board to wait for a swap, the player could move pieces under the end
  // popup.
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
  s.w.Run(0.6);
  EXPECT_EQ(s.w->Find("SettingsPopup(Clone)"), nullptr);

  // Gone another way (a scene change), it lets go of the input all the same.
  GameObject* again = AddPopupOpener(*s.w->Find("UI"), PopupPrefabs::SettingsPopup)->OpenPopup();
  EXPECT_TRUE(s.config->touchIsSwallowed);
  // The close button is not involved here, so the release has to come from the popup's own
  // removal.
  s.w->Destroy(again);
  s.w.Run(0.1);
  EXPECT_FALSE(s.config->touchIsSwallowed);
}

TEST(UISettingsPopup, CloseWithoutABoardDoesNothingElse) {
  SettingsWorld s;
  // This world has no Board, so the click must cope without one; the popup is still found a tenth
  // of a second later.
  s.settings->CloseButtonClick();
  s.w.Run(0.1);
  EXPECT_NE(s.w->Find("SettingsPopup(Clone)"), nullptr);
}

TEST(UISettingsPopup, LeaveQuitsAfterASecondAndPrivacyOpensTheAddress) {
  SettingsWorld s;
  s.settings->LeaveGame();
  s.w.Run(0.95);
  EXPECT_FALSE(s.w->application().quitRequested());
  s.w.Run(0.1);
  EXPECT_TRUE(s.w->application().quitRequested());
  s.settings->PrivacyBtnClick();
  ASSERT_EQ(s.w->application().openedUrls().size(), 1u);
  EXPECT_NE(s.w->application().openedUrls()[0].find("Privacy/privacy_policy.html"), std::string::npos);

  InfoBtn* info = s.w->CreateObject("Info")->AddComponent<InfoBtn>();
  info->PrivacyBtnClick();
  // The list keeps the popup's address, so the info button's press brings it to two.
  EXPECT_EQ(s.w->application().openedUrls().size(), 2u);
}

TEST(AreYouSure, WritesTheLivesStateThenQuits) {
  TestWorld w;
  // With the clock fixed, the exit time can be compared as exact text even though 1.05 s of frames
  // run before the check.
  w->clock().UseFixed(engine::ToTicks({2026, 5, 1, 12, 30, 0}));
  auto* config = w->CreateObject("Configure")->AddComponent<Configure>();
  config->life = 4;
  config->timer = 321.5f;
  w->CreateObject("Dialog")->AddComponent<AreYouSure>()->QuitApp();
  w.Run(1.05);
  EXPECT_TRUE(w->application().quitRequested());
  engine::KeyValueStore reread(w.data.path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("string_life", -1), 4);
  EXPECT_FLOAT_EQ(reread.GetFloat("string_timer", -1), 321.5f);
  EXPECT_EQ(reread.GetString("string_exit_date_time"), "05/01/2026 12:30:00");
}

TEST(UISettings, OpensItsPopupOnce) {
  TestWorld w;
  RegisterGameDialogs(*w);
  w->CreateObject("Canvas")->AddComponent<engine::Canvas>();
  GameObject* button = w->CreateObject("SettingsButton");
  auto* settings = button->AddComponent<UISettings>();
  settings->settingsPopup = AddPopupOpener(*button, PopupPrefabs::SettingsPopup);
  // Both clicks come with no frame between them, so the second must be turned away at once.
  settings->SettingsClick();
  settings->SettingsClick();
  int open = 0;
  // Counts clones by name over the whole world, so a second popup anywhere would show up.
  w->ForEachObject([&](const GameObject& o) { open += o.name == "SettingsPopup(Clone)"; });
  EXPECT_EQ(open, 1);
}

}  // namespace
