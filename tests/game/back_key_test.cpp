// The back key in the play scene and on the start-up screens.
#include <gtest/gtest.h>

#include "board/board.h"
#include "core/configure.h"
#include "gameplay/play_scene_display.h"
#include "presentation/popup_opener.h"
#include "presentation/scenes.h"
#include "tests/support/test_world.h"

namespace {

// Sends the back key through the world's input and then looks popups up by the names of their
// cloned objects to see which are open. The play tests share one setup that loads the full play
// scene and runs it past the goal popup, so the key meets a board at rest. Every press is followed
// by simulated time, because a popup needs frames to open or close. The last test builds its own
// world with the start-up scenes instead.
struct PlayBack {
  testing_support::TestWorld w;
  Board* board = nullptr;
  PlayBack() {
    w->RegisterScene(kPlaySceneName, [](engine::World& world) { BuildFullPlayScene(world); });
    w->LoadSceneNow(kPlaySceneName);
    board = w->Find("Board")->GetComponent<Board>();
    w.Run(4.5);  // the goal popup has come and gone
  }
  void Back(double then = 0.7) {
    w->input().PressBack();
    w.Run(then);
  }
};

TEST(BackKey, InPlayItOpensTheSettingsAndClosesThemAgain) {
  PlayBack p;
  ASSERT_EQ(p.board->state, GAME_STATE::WAITING_USER_SWAP);
  p.Back();
  ASSERT_NE(p.w->Find("SettingsPopup(Clone)"), nullptr);
  // While the settings are open, touches must not reach the board; the second press has to lift
  // this again, or the board would stay deaf to swipes.
  EXPECT_TRUE(Configure::instance->touchIsSwallowed);
  p.Back();
  EXPECT_EQ(p.w->Find("SettingsPopup(Clone)"), nullptr);
  EXPECT_FALSE(Configure::instance->touchIsSwallowed) << "closed as by its close button";
  EXPECT_EQ(p.board->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(p.w->application().quitRequested());
}

TEST(BackKey, InPlayAPopupWithoutACloseButtonKeepsIt) {
  PlayBack p;
  p.board->winPopup->OpenPopup();
  p.w.Run(0.6);
  p.Back();
  EXPECT_NE(p.w->Find("WinPopup(Clone)"), nullptr);
  EXPECT_EQ(p.w->Find("SettingsPopup(Clone)"), nullptr) << "no settings over the win popup";
}

TEST(BackKey, InPlayItClosesOnlyTheTopPopup) {
  // The lives popup over the settings: one press closes the lives popup only.
  PlayBack q;
  q.Back();
  // The opener is added by hand to the board's object, which puts a second popup above the
  // settings without pressing any button.
  AddPopupOpener(*q.w->Find("Board"), "Prefabs/Popups/LifePopup")->OpenPopup();
  q.w.Run(0.6);
  q.Back();
  EXPECT_EQ(q.w->Find("LifePopup(Clone)"), nullptr);
  EXPECT_NE(q.w->Find("SettingsPopup(Clone)"), nullptr);
}

TEST(BackKey, DoesNothingOnTheTitleAndConsentScreens) {
  for (const char* scene : {"Splash", "Privacy"}) {
    SCOPED_TRACE(scene);
    testing_support::TestWorld w;
    RegisterPresentationScenes(*w);
    w->LoadSceneNow(scene);
    w.Run(0.5);
    w->input().PressBack();
    w.Run(0.5);
    // A press could end the application or leave the scene, so both are checked.
    EXPECT_FALSE(w->application().quitRequested());
    EXPECT_EQ(w->activeScene(), scene);
  }
}

}  // namespace
