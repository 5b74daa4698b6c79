// The back key on the map, in the play scene and on the start-up screens: it closes the top
// dialog, whatever it is; only the bare map quits.
#include <gtest/gtest.h>

#include "board/board.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "gameplay/booster.h"
#include "gameplay/play_scene_display.h"
#include "progress/map_scene_builder.h"
#include "scenes/install_game.h"
#include "services/ad_service.h"
#include "services/advert_service.h"
#include "tests/game/board_fixture.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

namespace {

// The play scene without InstallGame: the singletons, the dialogs and the one scene are set up by
// hand, and they must be there before the scene loads.
struct PlayBack {
  testing_support::TestWorld w;
  Board* board = nullptr;
  PlayBack() {
    board_test::MakeBoardSingletons(*w);
    RegisterGameDialogs(*w);
    w->RegisterScene(kPlaySceneName, [](engine::World& world) { BuildFullPlayScene(world); });
    w->LoadSceneNow(kPlaySceneName);
    board = w->Find("Board")->GetComponent<Board>();
    w.Run(4.5);  // the goal popup has come and gone
  }
  // Presses the key and then lets time pass, 0.7 s unless told otherwise, so that a popup has
  // finished opening or closing before the caller looks.
  void Back(double then = 0.7) {
    w->input().PressBack();
    w.Run(then);
  }
};

// Closing must undo what opening did: touches are swallowed while the popup is up, and if the flag
// stayed set the board would remain deaf after the popup had gone.
TEST(BackKey, InPlayItOpensTheSettingsAndClosesThemAgain) {
  PlayBack p;
  ASSERT_EQ(p.board->state, GAME_STATE::WAITING_USER_SWAP);
  p.Back();
  ASSERT_NE(p.w->Find("SettingsPopup(Clone)"), nullptr);
  EXPECT_TRUE(Configure::instance->touchIsSwallowed);
  p.Back();
  EXPECT_EQ(p.w->Find("SettingsPopup(Clone)"), nullptr);
  EXPECT_FALSE(Configure::instance->touchIsSwallowed) << "closed as by its close button";
  EXPECT_EQ(p.board->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(p.w->application().quitRequested());
}

// The press must be used up without effect. Closing the win popup would leave a finished level
// with no way on, and opening the settings would put a second dialog over it.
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
  // The first press opens the settings, as no dialog is up yet.
  q.Back();
  AddPopupOpener(*q.w->Find("Board"), "Prefabs/Popups/LifePopup")->OpenPopup();
  q.w.Run(0.6);
  q.Back();
  EXPECT_EQ(q.w->Find("LifePopup(Clone)"), nullptr);
  EXPECT_NE(q.w->Find("SettingsPopup(Clone)"), nullptr);
}

TEST(BackKey, InPlayItClosesEachBoostersShopAndGivesTheBoardBack) {
  // A new scene for each type, so a board state left by one shop can't help or hinder the next.
  for (BOOSTER_TYPE b : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                         BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER}) {
    SCOPED_TRACE(static_cast<int>(b));
    PlayBack p;
    Booster::instance->ShowPopup(b);
    p.w.Run(0.6);
    ASSERT_EQ(p.board->state, GAME_STATE::OPENING_POPUP);
    bool shopOpen = false;
    // Each shop's name has its own beginning, so only the common ending is looked for.
    p.w->ForEachObject([&](engine::GameObject& o) { shopOpen |= o.name.find("BoosterPopup(Clone)") != std::string::npos; });
    ASSERT_TRUE(shopOpen);
    p.Back();
    // The search only ever sets the flag, so it has to be cleared before the second pass.
    shopOpen = false;
    p.w->ForEachObject([&](engine::GameObject& o) { shopOpen |= o.name.find("BoosterPopup(Clone)") != std::string::npos; });
    EXPECT_FALSE(shopOpen);
    EXPECT_EQ(p.board->state, GAME_STATE::WAITING_USER_SWAP) << "closed as by its close button";
    EXPECT_EQ(p.w->Find("SettingsPopup(Clone)"), nullptr) << "one press, one dialog";
  }
}

// The map as the game builds it, with the service buttons and the local advert layer.
struct MapBack {
  // Declared before the world so that it is destroyed after it.
  LocalAdvertService adverts;
  testing_support::TestWorld w;
  MapBack() {
    AdvertService::Install(&adverts);
    InstallGame(*w);
    w->RegisterScene("Play", [](engine::World&) {});
    w->LoadSceneNow(kMapSceneName);
    w.Run(0.5);
  }
  ~MapBack() { AdvertService::Install(nullptr); }
  // A copy would uninstall the layer in its destructor while the first object was still using it,
  // and the installed pointer would refer only to the first one's layer.
  MapBack(const MapBack&) = delete;
  MapBack& operator=(const MapBack&) = delete;
  void Tap(const std::string& name) {
    engine::GameObject* o = w->Find(name);
    // An ASSERT returns from this helper alone; the test goes on with the failure recorded, so
    // callers check with Up() what the tap should have opened.
    ASSERT_NE(o, nullptr) << name;
    ui_tap::Tap(*w, o);
    w.Run(0.6);
  }
  // Looks inside one dialog, because a name such as PlayButton need not be unique in the whole
  // scene.
  void TapIn(const std::string& dialog, const std::string& name) {
    engine::GameObject* o = ui_tap::FindUnder(w->Find(dialog), name);
    ASSERT_NE(o, nullptr) << name;
    ui_tap::Tap(*w, o);
    w.Run(0.6);
  }
  void Back(double then = 0.6) {
    w->input().PressBack();
    w.Run(then);
  }
  // Being found is not enough: a panel may be hidden and not destroyed, and a destroyed one can
  // still be found until its removal is carried out. Both count as closed.
  bool Up(const std::string& dialog) {
    engine::GameObject* o = w->Find(dialog);
    return o && o->activeInHierarchy() && !o->destroyRequested();
  }
  bool Quit() { return w->application().quitRequested(); }
};

// Two presses for each dialog: the first closes it and must not quit, the second meets the bare
// map and must. A new map each time is needed, as a quit request would carry over into the next
// case.
TEST(BackKey, OnTheMapItClosesEachDialogAndOnlyTheBareMapQuits) {
  const struct {
    const char* button;
    const char* dialog;
  } cases[] = {{"Level1", "LevelPopup(Clone)"},          {"LifeBar", "LifePopup(Clone)"},
               {"SettingsButton", "SettingsPanel(Clone)"}, {"LuckySpinButton", "LuckySpinPopup(Clone)"},
               {"DailyRewardButton", "DailyRewardPanel"},  {"BestScoresButton", "ScoreBoardPopup(Clone)"},
               {"AccountButton", "AccountPopup(Clone)"},   {"QuitButton", "AreYouSure(Clone)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    MapBack m;
    m.Tap(c.button);
    ASSERT_TRUE(m.Up(c.dialog));
    m.Back();
    EXPECT_FALSE(m.Up(c.dialog));
    EXPECT_FALSE(m.Quit()) << "a press meant for a dialog ends the game";
    // A short wait is enough here, since quitting on the bare map has no dialog to close first.
    m.Back(0.1);
    EXPECT_TRUE(m.Quit());
  }
}

TEST(BackKey, OnTheMapADialogOverAnotherIsClosedFirst) {
  MapBack m;
  // Set directly so that the play button leads to the lives popup instead of starting the level.
  Configure::instance->life = 0;
  m.Tap("Level1");
  m.TapIn("LevelPopup(Clone)", "PlayButton");  // no life to play with: the lives popup comes over it
  ASSERT_TRUE(m.Up("LifePopup(Clone)"));
  m.Back();
  EXPECT_FALSE(m.Up("LifePopup(Clone)"));
  EXPECT_TRUE(m.Up("LevelPopup(Clone)"));
  m.Back();
  EXPECT_FALSE(m.Up("LevelPopup(Clone)"));
  // Two dialogs took two presses; a third would be the one that quits.
  EXPECT_FALSE(m.Quit());
}

// In each case the first press comes too early and must be swallowed: neither closing the dialog
// nor falling through to the map, where it would quit. The same key works once the dialog is
// ready.
TEST(BackKey, OnTheMapADialogThatCannotCloseYetKeepsTheKey) {
  {
    SCOPED_TRACE("the wheel while it turns");
    MapBack m;
    m.Tap("LuckySpinButton");
    // Read after the popup has opened and before the turn, so the gain checked below is what the
    // wheel paid.
    const int coins = GameData::instance->playerCoin;
    m.TapIn("LuckySpinPopup(Clone)", "FreeTurnButton");
    m.Back();
    EXPECT_TRUE(m.Up("LuckySpinPopup(Clone)"));
    EXPECT_FALSE(m.Quit());
    m.w.Run(12);  // the wheel stops and shows what it paid
    EXPECT_GT(GameData::instance->playerCoin, coins);
    m.Back();
    EXPECT_FALSE(m.Up("LuckySpinPopup(Clone)"));
    EXPECT_FALSE(m.Quit());
  }
  {
    SCOPED_TRACE("a video before its reward");
    MapBack m;
    const int coins = GameData::instance->playerCoin;
    m.Tap("WatchAdButton");
    ASSERT_TRUE(m.Up("AdvertCard"));
    m.Back();
    EXPECT_TRUE(m.Up("AdvertCard")) << "a stray press would throw the reward away";
    EXPECT_FALSE(m.Quit());
    // The early press came 0.6 s after the tap and took another 0.6 s, so this ends at about 7.2
    // s, past the reward at 5 s.
    m.w.Run(6);
    EXPECT_EQ(GameData::instance->playerCoin, coins + 5);
    m.Back();
    EXPECT_FALSE(m.Up("AdvertCard"));
    EXPECT_FALSE(m.Quit());
  }
  {
    SCOPED_TRACE("an interstitial before its close button shows");
    MapBack m;
    AdService::instance->ShowInterstitialAds();
    m.w.Run(0.5);
    ASSERT_TRUE(m.Up("AdvertCard"));
    m.Back();
    EXPECT_TRUE(m.Up("AdvertCard"));
    // 0.5 + 0.6 + 3 = 4.1 s after the show, past the countdown of 3 s, so the close button is
    // there.
    m.w.Run(3);
    m.Back();
    EXPECT_FALSE(m.Up("AdvertCard"));
    EXPECT_FALSE(m.Quit());
  }
}

TEST(BackKey, DoesNothingOnTheTitleAndConsentScreens) {
  for (const char* scene : {"Splash", "Privacy"}) {
    SCOPED_TRACE(scene);
    testing_support::TestWorld w;
    InstallGame(*w);
    w->LoadSceneNow(scene);
    w.Run(0.5);
    w->input().PressBack();
    w.Run(0.5);
    EXPECT_FALSE(w->application().quitRequested());
    // Not quitting is only half of it: a press that skipped ahead to another scene would pass the
    // consent screen without an answer.
    EXPECT_EQ(w->activeScene(), scene);
  }
}

}  // namespace
