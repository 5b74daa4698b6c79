// The start booster's guide on the level popup of the level where the first start booster opens:
// one given to try, only the slot taken, a tap elsewhere skips it, never again once shown nor on a
// level won before.
#include <gtest/gtest.h>

#include "core/store_keys.h"
#include "engine/key_value_store.h"
#include "gameplay/guide_overlay.h"
#include "gameplay/guides.h"
#include "progress/start_booster_guide.h"
#include "progress/ui_level_popup.h"
#include "tests/game/map_fixture.h"

namespace {

// The first start booster, as the shipped guides and settings have it.
constexpr int kLevel = 4;

struct PopupGuide {
  MapWorld m;
  explicit PopupGuide(int opened = kLevel, int stock = 0) {
    m.data().SaveOpendedLevel(opened);
    m.data().SaveBeginFiveMoves(stock);
    m.Enter();
  }
  void Open() {
    m.Tap(m.Button(kLevel));
    m.w.Run(0.6);  // the popup has opened, the guide after it
  }
  StartBoosterGuide* guide() {
    engine::GameObject* popup = m.Named("LevelPopup(Clone)");
    return popup ? popup->GetComponent<StartBoosterGuide>() : nullptr;
  }
  bool Shows() { return m.Named("GuideCanvas") != nullptr; }
  UILevelPopup& popup() { return *m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>(); }
  bool SavedAsShown() {
    engine::KeyValueStore again(m.w->prefs().file());
    return guide_record::Done(again, "five_moves");
  }
  void Close() {
    m.Tap(m.Under("LevelPopup(Clone)", "CloseButton"));
    m.w.Run(0.8);
  }
};

TEST(StartBoosterGuide, OneIsGivenToTryAndTheTapOnItsSlotChoosesIt) {
  PopupGuide p;
  p.Open();
  ASSERT_TRUE(p.Shows());
  ASSERT_NE(p.guide()->showing(), nullptr);
  EXPECT_EQ(p.guide()->showing()->booster, BOOSTER_TYPE::BEGIN_FIVE_MOVES);
  EXPECT_EQ(p.m.data().beginFiveMoves, 1) << "given, and saved";
  EXPECT_EQ(p.popup().number[0]->text, "1");
  EXPECT_FALSE(p.popup().add[0]->gameObject->activeSelf());

  p.m.Tap(p.m.Under("LevelPopup(Clone)", "BeginBooster1"));
  p.m.w.Run(0.3);  // past the button's own click: the guide's surface took the press, once
  EXPECT_TRUE(p.m.config().beginFiveMoves) << "chosen";
  EXPECT_TRUE(p.popup().tick[0]->gameObject->activeSelf());
  EXPECT_FALSE(p.Shows());
  EXPECT_TRUE(p.SavedAsShown());
  EXPECT_EQ(p.m.Named("BeginBooster1Popup(Clone)"), nullptr) << "no shop: there was one to choose";

  // Open again: no guide, and nothing more given.
  p.Close();
  p.Open();
  EXPECT_FALSE(p.Shows());
  EXPECT_EQ(p.m.data().beginFiveMoves, 1);
}

TEST(StartBoosterGuide, ATapAnywhereElseSkipsItAndDoesNothingElse) {
  PopupGuide p;
  p.Open();
  ASSERT_TRUE(p.Shows());
  const int lives = p.m.config().life;
  p.m.Tap(p.m.Under("LevelPopup(Clone)", "PlayButton"));
  p.m.w.Run(1.5);
  EXPECT_EQ(p.m.config().life, lives) << "no life spent";
  EXPECT_FALSE(p.Shows());
  EXPECT_TRUE(p.SavedAsShown());
  EXPECT_EQ(p.m.playEntered, 0) << "the tap only skipped the guide";
  EXPECT_FALSE(p.m.config().beginFiveMoves);
  EXPECT_EQ(p.m.data().beginFiveMoves, 1) << "the one given stays";
  // The popup is the player's again.
  p.m.Tap(p.m.Under("LevelPopup(Clone)", "BeginBooster1"));
  p.m.w.Run(0.3);
  EXPECT_TRUE(p.m.config().beginFiveMoves);
}

TEST(StartBoosterGuide, NotOnALevelWonBeforeNorWithOneInStockTwice) {
  struct Case {
    const char* what;
    int opened;
    int stock;
    bool shows;
    int stockAfter;
  } cases[] = {
      {"a replay: the next level is open", kLevel + 1, 0, false, 0},
      {"one in stock already: nothing given", kLevel, 2, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupGuide p(c.opened, c.stock);
    p.Open();
    EXPECT_EQ(p.Shows(), c.shows);
    EXPECT_EQ(p.m.data().beginFiveMoves, c.stockAfter);
  }
}

TEST(StartBoosterGuide, TheBackKeySkipsItAndLeavesThePopupOpen) {
  PopupGuide p;
  p.Open();
  ASSERT_TRUE(p.Shows());
  p.m.w->input().PressBack();
  p.m.w.Run(0.6);
  EXPECT_FALSE(p.Shows());
  EXPECT_TRUE(p.SavedAsShown());
  ASSERT_NE(p.m.Named("LevelPopup(Clone)"), nullptr) << "the popup closed with the guide";
  EXPECT_FALSE(p.m.config().beginFiveMoves) << "skipped, not chosen";
  // The next press is the popup's: it closes.
  p.m.w->input().PressBack();
  p.m.w.Run(0.8);
  EXPECT_EQ(p.m.Named("LevelPopup(Clone)"), nullptr);
}

}  // namespace
