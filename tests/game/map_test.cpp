// The map: level buttons and their statuses, the stars, centring, the level popup and its start
// boosters, the purchase popups, Play, the auto-open and the back key, all through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/log.h"
#include "engine/scroll_view.h"
#include "progress/map_layout.h"
#include "progress/ui_level_popup.h"
#include "services/map_service_buttons.h"
#include "tests/game/map_fixture.h"
#include "ui/transition.h"

namespace {

// Plays the map as a player would and checks what appears, what is stored and what is spent. A
// test sets progress and settings on a fresh MapWorld, enters the map, taps, and runs simulated
// time so that clicks, animations and fades can take effect. A tap on an open level goes through
// LevelLoader to the level popup, and from there to a purchase popup, the lives popup or the Play
// scene. Progress, settings and the chosen level sit in shared instances, so most are set before
// entering and read back from there afterwards.
const std::string kGold = "Prefabs/PlayScene/UI/StarGold";
const std::string kGrey = "Prefabs/PlayScene/UI/StarGrey";

// Turns the three star images into one string, such as "GGg" for two gold and one grey, so a
// failed check shows the whole row. A visible star with some other sprite gives '?', which matches
// no expected string.
std::string StarsOf(UILevel& b) {
  std::string s;
  for (engine::Image* star : {b.star1, b.star2, b.star3})
    s += !star->gameObject->activeSelf() ? '-' : star->sprite == kGold ? 'G' : star->sprite == kGrey ? 'g' : '?';
  return s;
}

TEST(Map, ShowsStatusesStarsAndTheStarCountOfTheOpenedLevels) {
  MapWorld m;
  m.data().SaveLevelStatistics(1, 900, 3);
  m.data().SaveLevelStatistics(2, 700, 2);
  m.data().SaveLevelStatistics(3, 100, 0);
  m.data().SaveOpendedLevel(4);
  m.Enter();
  // 3 + 2 + 0 stars are earned, out of three for each of the four opened levels. The current level
  // counts toward the 12 though it has no result yet.
  EXPECT_EQ(m.map().starText->text, "5/12");
  struct Case {
    int level;
    MAP_LEVEL_STATUS status;
    const char* stars;  // G gold, g grey, - hidden
    const char* picture;
  } cases[] = {
      {1, MAP_LEVEL_STATUS::OPENED, "GGG", "UI/level_button"},
      {2, MAP_LEVEL_STATUS::OPENED, "GGg", "UI/level_button"},
      {3, MAP_LEVEL_STATUS::OPENED, "ggg", "UI/level_button"},  // no stars: the template's own
      {4, MAP_LEVEL_STATUS::CURRENT, "ggg", "UI/level_button_current"},
      {5, MAP_LEVEL_STATUS::LOCKED, "---", "UI/level_button_locked"},
      {60, MAP_LEVEL_STATUS::LOCKED, "---", "UI/level_button_locked"},
  };
  // Level 4 has no saved result and still shows three grey stars; only locked levels hide theirs.
  // Levels 5 and 60 check both the first locked button and one far up the strip.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    UILevel& b = m.Level(c.level);
    EXPECT_EQ(b.level, c.level);
    EXPECT_EQ(b.number->text, std::to_string(c.level));
    EXPECT_EQ(b.status, c.status);
    EXPECT_EQ(StarsOf(b), c.stars);
    EXPECT_EQ(b.background->sprite, c.picture);
  }
  // The marker stands above the current level, on the strip.
  engine::GameObject* person = m.Named("Person");
  EXPECT_EQ(person->parent(), m.map().scrollContent);
  EXPECT_NEAR(person->position().x, m.Button(4)->position().x, 1e-3);
  // The 0.8 is a lower bound in world units, so the marker may sit higher but must not cover the
  // button.
  EXPECT_GT(person->position().y, m.Button(4)->position().y + 0.8f);
}

TEST(Map, TheStarCountStaysWithinTheLevelsThereAreAndTheStarsALevelCanEarn) {
  // Only a damaged or edited file holds these: the map still opens at once and counts sanely.
  MapWorld m;
  m.data().SaveLevelStatistics(1, 900, std::numeric_limits<int>::max());
  m.data().SaveLevelStatistics(2, 700, -5);
  m.data().SaveLevelStatistics(3, 100, 2);
  m.data().SaveOpendedLevel(900'000'000);
  m.Enter();
  const int levels = m.config().maxLevel;
  EXPECT_EQ(m.map().starText->text, "5/" + std::to_string(3 * levels));
}

TEST(Map, TheLastLevelStaysCurrentAndShowsItsStars) {
  MapWorld m;
  // With no level after it to open, the last one can be finished and still be the current one, so
  // its stars must show in that status too.
  const int last = m.config().maxLevel;
  m.data().SaveLevelStatistics(last, 500, 2);
  m.data().SaveOpendedLevel(last);
  m.Enter();
  EXPECT_EQ(m.Level(last).status, MAP_LEVEL_STATUS::CURRENT);
  EXPECT_EQ(StarsOf(m.Level(last)), "GGg");
}

// The marker bobs 0.2 world units up and back, a second each way, for ever, one pixel at a time;
// between its steps nothing waits for a frame, so an idle map lets the window sleep.
TEST(Map, TheMarkerBobsAPixelAtATimeAndSleepsBetween) {
  MapWorld m;
  m.Enter();
  engine::GameObject* person = m.Named("Person");
  const engine::Camera& camera = m.w->camera();
  const auto screenY = [&] { return camera.WorldToScreen(person->position()).y; };
  const float bottom = screenY(), height = 0.2f * camera.pixelsPerUnit();
  float lowest = bottom, highest = bottom, last = bottom;
  int steps = 0, framesWaitedFor = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    m.w->Step(1.0 / 60);
    const float y = screenY();
    if (y != last) {
      ++steps;
      EXPECT_NEAR(std::abs(y - last), 1.f, 1e-3) << "frame " << frame;
    }
    last = y;
    lowest = std::max(lowest, y), highest = std::min(highest, y);  // up the screen is down in y
    m.w->routines().ForEachRunning([&](const engine::RoutineTask& t) { framesWaitedFor += t.kind != engine::WaitKind::Delay; });
  }
  EXPECT_NEAR(lowest - highest, std::round(height), 1e-3);
  EXPECT_NEAR(lowest, bottom, 1e-3);
  // Every pixel up and down, twice over.
  EXPECT_NEAR(steps, 4 * std::round(height), 2);
  EXPECT_EQ(m.w->tweens().CountRunning(), 0);
  EXPECT_EQ(framesWaitedFor, 0);
}

TEST(Map, CentresTheLevelJustPlayedElseTheCurrentOne) {
  for (int played : {0, 7}) {
    SCOPED_TRACE(played);
    MapWorld m;
    m.data().SaveOpendedLevel(12);
    // Set before entering, because the strip is placed as the map starts. 0 stands for no level
    // played, which falls back to the opened level, 12.
    LevelLoader::instance->level = played;
    m.Enter();
    const int centred = played ? played : 12;
    // The strip is shifted so that the level's own height on it lands at half the canvas height.
    // The check below repeats this through the camera, so an error in the layout formula used here
    // would still be noticed.
    EXPECT_NEAR(m.map().StripY(), m.map().canvasHeight * 0.5f - map_layout::LevelY(centred), 1e-3);
    // So the button shows in the middle of the screen.
    const engine::Vec2 at = m.w->camera().WorldToScreen(m.Button(centred)->position());
    EXPECT_NEAR(at.y, m.w->camera().screenHeight * 0.5f, 1.0);
  }
}

// On-screen rectangle of a canvas object, in screen pixels.
struct ScreenBox {
  float left, right, bottom, top;
};
ScreenBox BoxOf(engine::World& w, engine::GameObject* o) {
  const engine::Vec2 c = w.camera().WorldToScreen(o->position());
  const engine::Vec3 scale = o->lossyScale();
  const float ppu = w.camera().pixelsPerUnit();
  const float hx = o->size.x * scale.x * ppu / 2, hy = o->size.y * scale.y * ppu / 2;
  return {c.x - hx, c.x + hx, c.y - hy, c.y + hy};
}

// Every drawn thing under `o` that is shown (pictures and labels), with its name.
void CollectShown(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
  if (!o->activeSelf()) return;
  const bool drawn = o->GetComponent<engine::Image>() || o->GetComponent<engine::Text>();
  if (drawn && o->size.x > 0 && o->size.y > 0) out.push_back(o);
  for (engine::GameObject* c : o->children()) CollectShown(c, out);
}

TEST(Map, EveryControlKeepsClearOfTheRoadsButtonsAndOfTheScreenEdge) {
  // The map as the game builds it, service buttons and rewards included, at the bottom of the
  // strip and part way up; the strip scrolls under the controls, so a control must not share a
  // column with any level button (nor with its stars) wherever the strip stands.
  for (int opened : {1, 8}) {
    SCOPED_TRACE(opened);
    MapWorld m(MapWorld::kAsInstalled);
    m.data().SaveOpendedLevel(opened);
    m.Enter();
    engine::World& w = *m.w;
    const float width = static_cast<float>(w.camera().screenWidth);
    const float height = static_cast<float>(w.camera().screenHeight);
    const float margin = map_layout::kScreenMargin * width / 720 - 0.5f;

    std::vector<engine::GameObject*> buttons;
    for (int level = 1; level <= m.config().maxLevel; ++level) CollectShown(m.Button(level), buttons);
    ASSERT_GT(buttons.size(), static_cast<size_t>(m.config().maxLevel));
    float roadLeft = width, roadRight = 0;
    for (engine::GameObject* b : buttons) {
      roadLeft = std::min(roadLeft, BoxOf(w, b).left);
      roadRight = std::max(roadRight, BoxOf(w, b).right);
    }

    std::vector<engine::GameObject*> controls, topBar;
    for (engine::GameObject* child : m.Named("Canvas")->children())
      if (child->name != "ScrollView" && child->name != "TopBar") CollectShown(child, controls);
    // The top bar's own controls and labels stand inside the edge too; the strip passes under the
    // bar, so they need not keep clear of the road.
    for (engine::GameObject* child : m.Named("TopBar")->children()) CollectShown(child, topBar);
    ASSERT_GE(topBar.size(), 5u);
    for (engine::GameObject* c : topBar) {
      SCOPED_TRACE(c->name + " in the top bar");
      const ScreenBox box = BoxOf(w, c);
      EXPECT_GE(box.left, margin);
      EXPECT_LE(box.right, width - margin);
    }
    ASSERT_GE(controls.size(), 12u);
    for (const char* name : {"ChestButton", "chestTimer", "DailyRewardButton", "Caption", "FoundTargetButton",
                             "SettingsButton", "WatchAdButton", "AccountButton"})
      EXPECT_NE(std::find_if(controls.begin(), controls.end(), [&](auto* c) { return c->name == name; }),
                controls.end())
          << name << " is among the controls looked at";
    for (engine::GameObject* c : controls) {
      SCOPED_TRACE(c->name + " under " + (c->parent() ? c->parent()->name : ""));
      const ScreenBox box = BoxOf(w, c);
      EXPECT_GE(box.left, margin);
      EXPECT_LE(box.right, width - margin);
      EXPECT_GE(box.bottom, margin);
      EXPECT_LE(box.top, height - margin);
      EXPECT_TRUE(box.right < roadLeft || box.left > roadRight)
          << "spans x " << box.left << " to " << box.right << "; the level buttons span " << roadLeft << " to "
          << roadRight;
    }
  }
}

TEST(Map, AtTheBottomLevelOneStandsLowWithTheStripsEndAtTheScreensBottom) {
  MapWorld m;
  m.Enter();
  m.w.Run(0.5);  // a strip put past its end would spring back by now
  EXPECT_NEAR(m.map().StripY(), 0, 1e-3) << "the strip's bottom edge at the screen's bottom";
  const engine::Vec2 at = m.w->camera().WorldToScreen(m.Button(1)->position());
  // Level 1 in the lowest quarter of the screen (screen y grows downward), not in the middle
  // above half a screen of empty road.
  EXPECT_GT(at.y, m.w->camera().screenHeight * 0.75f);
  EXPECT_LT(at.y, static_cast<float>(m.w->camera().screenHeight));
}

TEST(Map, ALockedButtonOnlyClicks) {
  MapWorld m;
  m.data().SaveOpendedLevel(3);
  m.Enter();
  // Cleared after entering, so that a level chosen by the tap on the locked button could not be
  // mistaken for one already set.
  LevelLoader::instance->level = 0;
  m.Tap(m.Button(4));
  m.w.Run(0.2);
  EXPECT_EQ(m.Played("buttonClick"), 1);
  EXPECT_EQ(LevelLoader::instance->level, 0);
  EXPECT_EQ(m.Named("LevelPopup(Clone)"), nullptr);
}

TEST(Map, AnOpenLevelIsChosenLoadedAndShownInItsPopup) {
  MapWorld m;
  m.data().SaveLevelStatistics(2, 700, 2);
  m.data().SaveOpendedLevel(3);
  m.Enter();
  m.Tap(m.Button(2));
  ASSERT_NE(m.Named("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(LevelLoader::instance->level, 2);
  EXPECT_TRUE(LevelLoader::instance->IsLoaded());
  auto* popup = m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>();
  m.w.Run(0.1);
  EXPECT_EQ(popup->levelText->text, "Level 2");
  EXPECT_EQ(popup->targetText->text, LevelLoader::instance->targetText);
  EXPECT_FALSE(popup->targetText->text.empty());
  EXPECT_TRUE(popup->star1->gameObject->activeSelf());
  EXPECT_TRUE(popup->star2->gameObject->activeSelf());
  EXPECT_FALSE(popup->star3->gameObject->activeSelf());
  // Under each star the score it needs, also under the one not yet won.
  const int scores[] = {LevelLoader::instance->score1Star, LevelLoader::instance->score2Star,
                        LevelLoader::instance->score3Star};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_GT(scores[k], 0);
    EXPECT_TRUE(popup->starScore[k]->gameObject->activeInHierarchy());
    EXPECT_EQ(popup->starScore[k]->text, std::to_string(scores[k]));
  }
}

TEST(LevelPopup, ASlotBelowItsLevelIsLockedWithTheLevelItNeeds) {
  MapWorld m;
  m.config().beginFiveMovesLevel = 1;
  // Index 0 is the five-moves slot, BeginBooster1, and index 1 the rainbow slot, BeginBooster2.
  // With level 2 opened the first is available and the second, which needs level 5, is locked.
  m.config().beginRainbowLevel = 5;
  m.data().SaveBeginFiveMoves(2);
  m.data().SaveOpendedLevel(2);
  m.Enter();
  m.Tap(m.Button(2));
  m.w.Run(0.1);
  auto* popup = m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>();
  EXPECT_FALSE(popup->available[1]);
  EXPECT_TRUE(popup->locked[1]->gameObject->activeSelf());
  EXPECT_EQ(popup->lockedText[1]->text, "Require\nLevel 5");
  EXPECT_FALSE(popup->booster[1]->gameObject->activeSelf());
  EXPECT_FALSE(popup->add[1]->gameObject->activeSelf());
  // The number sits in a group of its own, and it is the group that is switched off, so the parent
  // is checked and not the text.
  EXPECT_FALSE(popup->number[1]->gameObject->parent()->activeSelf());
  // The open slot with a stock shows it, with no add sign.
  EXPECT_TRUE(popup->available[0]);
  EXPECT_EQ(popup->number[0]->text, "2");
  EXPECT_FALSE(popup->add[0]->gameObject->activeSelf());
  EXPECT_FALSE(popup->locked[0]->gameObject->activeSelf());

  // A tap on the locked slot does nothing: no purchase popup.
  m.TapIn("LevelPopup(Clone)", "BeginBooster2");
  m.w.Run(0.2);
  EXPECT_EQ(m.Named("BeginBooster2Popup(Clone)"), nullptr);
  EXPECT_FALSE(m.config().beginRainbow);
}

TEST(LevelPopup, ASlotWithStockIsSelectedAndDeselectedByTaps) {
  MapWorld m;
  m.config().beginFiveMovesLevel = 1;
  m.data().SaveBeginFiveMoves(2);
  m.config().beginFiveMoves = true;  // left over from before: the popup clears it
  m.Enter();
  m.Tap(m.Button(1));
  m.w.Run(0.1);
  auto* popup = m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>();
  EXPECT_FALSE(m.config().beginFiveMoves);
  m.TapIn("LevelPopup(Clone)", "BeginBooster1");
  m.w.Run(0.2);
  EXPECT_TRUE(m.config().beginFiveMoves);
  EXPECT_TRUE(popup->tick[0]->gameObject->activeSelf());
  // Chosen, it still says how many the player has.
  EXPECT_TRUE(popup->number[0]->gameObject->parent()->activeInHierarchy());
  EXPECT_EQ(popup->number[0]->text, "2");
  m.TapIn("LevelPopup(Clone)", "BeginBooster1");
  m.w.Run(0.2);
  EXPECT_FALSE(m.config().beginFiveMoves);
  EXPECT_FALSE(popup->tick[0]->gameObject->activeSelf());
  EXPECT_EQ(m.data().beginFiveMoves, 2) << "the board spends it when the level starts";
}

struct ShopCase {
  int coins;
  bool bought;
};

TEST(LevelPopup, AStartBoosterBoughtThereIsSelectedAndItsShopCloses) {
  for (const ShopCase c : {ShopCase{1000, true}, ShopCase{10, false}}) {
    SCOPED_TRACE(c.coins);
    MapWorld m;
    m.config().beginFiveMovesLevel = 1;
    m.data().SavePlayerCoin(c.coins);
    m.Enter();
    EXPECT_EQ(m.map().coinText->text, std::to_string(c.coins));
    m.Tap(m.Button(1));
    m.TapIn("LevelPopup(Clone)", "BeginBooster1");
    m.w.Run(0.2);
    ASSERT_NE(m.Named("BeginBooster1Popup(Clone)"), nullptr) << "no stock: the shop opens";
    EXPECT_EQ(m.Under("BeginBooster1Popup(Clone)", "coinText")->GetComponent<engine::Text>()->text,
              std::to_string(c.coins))
        << "the shop shows the balance the prices are weighed against";
    // Two quick taps on the small package.
    m.TapIn("BeginBooster1Popup(Clone)", "Buy1Button");
    m.Tap(m.Under("BeginBooster1Popup(Clone)", "Buy1Button"));
    m.w.Run(0.8);
    const int price = m.config().beginFiveMovesCost1;
    auto* popup = m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>();
    if (c.bought) {
      EXPECT_EQ(m.data().playerCoin, c.coins - price) << "bought once";
      EXPECT_EQ(m.data().beginFiveMoves, m.config().package1Amount);
      EXPECT_EQ(m.Played("coinPay"), 1);
      EXPECT_EQ(m.map().coinText->text, std::to_string(c.coins - price));
      EXPECT_TRUE(m.config().beginFiveMoves);
      EXPECT_TRUE(popup->tick[0]->gameObject->activeSelf());
      EXPECT_FALSE(popup->add[0]->gameObject->activeSelf());
      EXPECT_EQ(popup->number[0]->text, std::to_string(m.config().package1Amount));
      EXPECT_EQ(m.Named("BeginBooster1Popup(Clone)"), nullptr);
    } else {
      EXPECT_EQ(m.data().playerCoin, c.coins);
      EXPECT_EQ(m.data().beginFiveMoves, 0);
      EXPECT_EQ(m.Played("coinPay"), 0);
      EXPECT_FALSE(m.config().beginFiveMoves);
      EXPECT_NE(m.Named("BeginBooster1Popup(Clone)"), nullptr);
    }
  }
}

TEST(LevelPopup, TwoQuickTapsOnAnEmptySlotOpenOneShop) {
  MapWorld m;
  m.config().beginFiveMovesLevel = 1;
  m.data().SavePlayerCoin(1000);
  m.Enter();
  m.Tap(m.Button(1));
  // The wait is made once, up front. TapIn would wait 0.6 s before the second tap as well, and by
  // then the first shop would be open.
  m.w.Run(0.6);
  // The second tap comes before the first one's shop has opened.
  m.Tap(m.Under("LevelPopup(Clone)", "BeginBooster1"));
  m.Tap(m.Under("LevelPopup(Clone)", "BeginBooster1"));
  m.w.Run(0.2);
  int shops = 0;
  // Find returns a single object, so a duplicate would go unseen; every object in the world is
  // counted by name instead.
  m.w->ForEachObject([&](const engine::GameObject& o) { shops += o.name == "BeginBooster1Popup(Clone)" ? 1 : 0; });
  EXPECT_EQ(shops, 1);
  // A second shop left under the first would sell the same stock again and undo the selection.
  m.TapIn("BeginBooster1Popup(Clone)", "Buy1Button");
  // Long enough for the shop to close and for any second shop to show itself before the final
  // checks.
  m.w.Run(1.5);
  EXPECT_EQ(m.Named("BeginBooster1Popup(Clone)"), nullptr);
  EXPECT_EQ(m.data().playerCoin, 1000 - m.config().beginFiveMovesCost1);
  EXPECT_TRUE(m.config().beginFiveMoves);
}

TEST(LevelPopup, PlaySpendsALifeAndFadesToThePlaySceneButWithNoLivesOpensTheLivesPopup) {
  for (int lives : {0, 3}) {
    SCOPED_TRACE(lives);
    MapWorld m;
    m.w->prefs().SetInt("string_life", lives);
    m.config().life = lives;
    m.config().timer = 600;
    m.Enter();
    m.Tap(m.Button(1));
    m.TapIn("LevelPopup(Clone)", "PlayButton");
    m.w.Run(0.2);
    if (lives == 0) {
      EXPECT_EQ(m.config().life, 0);
      EXPECT_NE(m.Named("LifePopup(Clone)"), nullptr);
      m.w.Run(1);
      EXPECT_EQ(m.playEntered, 0);
    } else {
      EXPECT_EQ(m.config().life, 2);
      EXPECT_EQ(engine::KeyValueStore(m.w->prefs().file()).GetInt("string_life"), 2) << "saved when spent";
      EXPECT_EQ(m.Named("LifePopup(Clone)"), nullptr);
      // A second tap during the fade spends nothing more.
      m.Tap(m.Under("LevelPopup(Clone)", "PlayButton"));
      m.w.Run(1);
      EXPECT_EQ(m.playEntered, 1);
      EXPECT_EQ(m.config().life, 2);
    }
  }
}

// A level whose file is missing or damaged still opens its popup, but Play spends no life on a
// board that could never be built.
TEST(LevelPopup, PlayOnALevelWhoseFileCannotBeReadSpendsNothing) {
  MapWorld m;
  m.config().maxLevel = 121;  // one more than there are level files
  m.data().openedLevel = 121;
  m.w->prefs().SetInt("string_life", 3);
  m.config().life = 3;
  m.Enter();
  engine::LogCapture log;
  m.Tap(m.Button(121));
  m.TapIn("LevelPopup(Clone)", "PlayButton");
  m.w.Run(1);
  EXPECT_EQ(m.config().life, 3);
  EXPECT_EQ(m.playEntered, 0);
  EXPECT_TRUE(log.Contains("Level 121 cannot be played"));
}

TEST(Map, TheAutoOpenShowsThePopupOfItsLevelHalfASecondIn) {
  MapWorld m;
  m.data().SaveOpendedLevel(5);
  m.config().autoPopup = 3;
  // Enter would already run 0.05 s, so the scene is loaded directly. The checks at 0.4 s and 0.6 s
  // then lie on either side of the half second.
  m.w->LoadSceneNow(kMapSceneName);
  m.w.Run(0.4);
  EXPECT_EQ(m.Named("LevelPopup(Clone)"), nullptr);
  m.w.Run(0.2);
  ASSERT_NE(m.Named("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(LevelLoader::instance->level, 3);
  // The request is used up once served; left at 3, it would open the popup again on the next visit
  // to the map.
  EXPECT_EQ(m.config().autoPopup, 0);
  m.w.Run(0.1);
  EXPECT_EQ(m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>()->levelText->text, "Level 3");
}

TEST(Map, ALevelChosenBeforeTheAutoOpenKeepsItsPopup) {
  MapWorld m;
  m.data().SaveOpendedLevel(5);
  m.config().autoPopup = 3;
  m.w->LoadSceneNow(kMapSceneName);
  m.w.Run(0.05);
  m.Tap(m.Button(1));  // the player is quicker than the auto-open
  // Runs well past the half second, so an auto-open that ignored the player's choice would have
  // added a second popup or switched the loader to level 3.
  m.w.Run(1);
  int popups = 0;
  m.w->ForEachObject([&](const engine::GameObject& o) { popups += o.name == "LevelPopup(Clone)" ? 1 : 0; });
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(m.Named("LevelPopup(Clone)")->GetComponent<UILevelPopup>()->levelText->text, "Level 1");
  EXPECT_EQ(LevelLoader::instance->level, 1) << "Play plays the level the popup shows";
  EXPECT_EQ(m.config().autoPopup, 0);
}

TEST(Map, TheBackKeyClosesTheLevelPopupElseQuits) {
  MapWorld m;
  m.Enter();
  m.Tap(m.Button(1));
  ASSERT_NE(m.Named("LevelPopup(Clone)"), nullptr);
  m.w->input().PressBack();
  m.w.Run(0.7);  // its close button's press, then the closing
  EXPECT_EQ(m.Named("LevelPopup(Clone)"), nullptr);
  EXPECT_FALSE(m.w->application().quitRequested());
  m.w->input().PressBack();
  m.w.Run(0.05);
  EXPECT_TRUE(m.w->application().quitRequested());
}

TEST(Map, TheTopBarAndSideButtonsOpenTheirPopupsOnce) {
  struct Case {
    const char* button;
    const char* popup;
  } cases[] = {{"LifeBar", "LifePopup(Clone)"}, {"SettingsButton", "SettingsPanel(Clone)"},
               {"QuitButton", "AreYouSure(Clone)"}, {"LuckySpinButton", "LuckySpinPopup(Clone)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    MapWorld m;
    m.Enter();
    m.Tap(m.Named(c.button));
    m.w.Run(0.2);
    ASSERT_NE(m.Named(c.popup), nullptr);
    // The open popup is not opened twice, also when asked directly.
    if (std::string(c.button) == "LifeBar") m.map().LifeButtonClick();
    if (std::string(c.button) == "SettingsButton") m.map().SettingsButtonClick();
    if (std::string(c.button) == "QuitButton") m.map().AreYouSure();
    if (std::string(c.button) == "LuckySpinButton") m.map().LuckySpinButtonClick();
    int open = 0;
    m.w->ForEachObject([&](const engine::GameObject& o) { open += o.name == c.popup; });
    EXPECT_EQ(open, 1);
  }
}

TEST(Map, TheLivesBarShowsTheCountAndTheCountdown) {
  MapWorld m;
  m.w->prefs().SetInt("string_life", 3);
  m.w->prefs().SetFloat("string_timer", 247);
  m.w->prefs().SetString("string_exit_date_time", engine::DateTimeToText(m.w->Now()));
  m.Enter();
  engine::GameObject* bar = m.Named("LifeBar");
  EXPECT_EQ(ui_tap::FindUnder(bar, "lifeText")->GetComponent<engine::Text>()->text, "3");
  // 247 s is 4 min 7 s. The first frames take off less than a second, and cutting the fraction
  // gives 04:06, here and in the popup 0.2 s later.
  EXPECT_EQ(ui_tap::FindUnder(bar, "timerText")->GetComponent<engine::Text>()->text, "04:06");
  // Its popup says when the next life comes.
  m.Tap(bar);
  m.w.Run(0.2);
  engine::GameObject* next = m.Under("LifePopup(Clone)", "nextLifeText");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetComponent<engine::Text>()->text, "Next life in 04:06");
}

TEST(Map, ALifeThatComesBackWhileTheLivesPopupIsOpenIsNotSoldAgain) {
  struct Case {
    int lives;            // 2 s before the next life
    const char* after;    // the popup once it has come back
    int coinsAfterRefill;  // from 100, at 30 a life
  } cases[] = {{3, "Life: 4/5", 70}, {4, "Life: 5/5", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    MapWorld m;
    m.config().recoveryCostPerLife = 30;
    m.w->prefs().SetInt("string_life", c.lives);
    m.w->prefs().SetFloat("string_timer", 2);
    m.w->prefs().SetString("string_exit_date_time", engine::DateTimeToText(m.w->Now()));
    m.data().SavePlayerCoin(100);
    m.Enter();
    m.Tap(m.Named("LifeBar"));
    m.w.Run(0.6);
    engine::GameObject* button = m.Under("LifePopup(Clone)", "recoveryButton");
    ASSERT_NE(button, nullptr);
    m.w.Run(2);
    EXPECT_EQ(m.Under("LifePopup(Clone)", "lifeRemain")->GetComponent<engine::Text>()->text, c.after);
    EXPECT_EQ(button->activeSelf(), c.lives + 1 < 5);
    if (button->activeSelf()) {
      EXPECT_EQ(m.Under("LifePopup(Clone)", "recoveryCost")->GetComponent<engine::Text>()->text, "30");
    }
    m.Tap(button);
    m.w.Run(0.3);
    EXPECT_EQ(m.data().playerCoin, c.coinsAfterRefill);
    EXPECT_EQ(m.config().life, 5);
  }
}

TEST(Map, TwoQuickTapsOnRefillPayOnce) {
  MapWorld m;
  m.config().recoveryCostPerLife = 30;
  m.w->prefs().SetInt("string_life", 3);
  m.w->prefs().SetFloat("string_timer", 200);
  m.w->prefs().SetString("string_exit_date_time", engine::DateTimeToText(m.w->Now()));
  m.data().SavePlayerCoin(1000);
  m.Enter();
  m.Tap(m.Named("LifeBar"));
  m.w.Run(0.6);
  engine::GameObject* refill = m.Under("LifePopup(Clone)", "recoveryButton");
  m.Tap(refill);
  m.Tap(refill);  // before the first tap's click
  m.w.Run(0.5);
  EXPECT_EQ(m.data().playerCoin, 1000 - 2 * 30);
  EXPECT_EQ(m.config().life, 5);
}

TEST(Map, FoundTargetScrollsBackToTheCurrentLevelInASecond) {
  MapWorld m;
  m.data().SaveOpendedLevel(20);
  m.Enter();
  MapScene& map = m.map();
  const float home = map.StripY();
  // Moves the strip 3000 units from home, so a jump and a gradual scroll can be told apart half a
  // second later.
  map.scrollView->SetContentY(home - 3000, true);
  m.w.Run(0.05);
  map.FoundTargetButtonClick();
  m.w.Run(0.5);
  const float halfway = map.StripY();
  // Both bounds keep 500 units from the ends: at half time the strip must have clearly left the
  // start and not yet be nearly home.
  EXPECT_GT(halfway, home - 3000 + 500);
  EXPECT_LT(halfway, home - 500);
  m.w.Run(0.6);
  // Compared as equal floats, since the scroll has to end exactly on the level and not just close
  // to it. The button's scale must be back at 1 as well.
  EXPECT_FLOAT_EQ(map.StripY(), home);
  EXPECT_FLOAT_EQ(map.foundTarget->transform.localScale.x, 1.f);
}

}  // namespace

namespace {

TEST(Map, ADragBegunOnALevelButtonScrollsTheStripAndOpensNothing) {
  MapWorld m;
  m.data().SaveOpendedLevel(10);
  m.Enter();
  const float before = m.map().StripY();
  // Level 10 is the current one, so a plain tap here would open its popup; only the drag can be
  // the reason that nothing opens.
  const engine::Vec2 at = ui_tap::ScreenPoint(*m.w, m.Button(10));
  m.w->input().Press(at);
  m.w.Run(0.02);
  // Ten steps of 15 pixels with frames between them make a real drag of 150 pixels, where a single
  // jump would give the scroll view only one movement to follow.
  for (int k = 1; k <= 10; ++k) {
    m.w->input().MoveTo({at.x, at.y + 15.f * k});
    m.w.Run(0.02);
  }
  m.w->input().Release({at.x, at.y + 150});
  // A click may take effect some frames after the release, so the second of waiting gives a
  // wrongly counted tap time to show.
  m.w.Run(1);
  // Strip units are not screen pixels, so the check asks only for a clear move in the right
  // direction.
  EXPECT_LT(m.map().StripY(), before - 200);
  EXPECT_EQ(m.Named("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(m.Played("buttonClick"), 0);
}

}  // namespace
