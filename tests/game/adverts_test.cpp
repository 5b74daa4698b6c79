// Adverts: the house adverts of the local advert layer, the handlers of AdService, coins only on
// a rewarded video's reward event, the not-loaded path and the interstitial of the quit action.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "core/game_data.h"
#include "engine/language.h"
#include "engine/log.h"
#include "engine/translation.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "progress/get_coins_to_watch_ad.h"
#include "progress/map_scene.h"
#include "scenes/install_game.h"
#include "services/ad_service.h"
#include "services/advert_service.h"
#include "services/house_advert.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

using engine::GameObject;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Not zero, so a balance that was overwritten instead of added to would show. Granted() subtracts
// it: a saved 105 reads as 5.
constexpr int kStartCoins = 100;

// How many logged lines hold the text: each advert event the handler hears is logged once.
long CountLines(const engine::LogCapture& log, std::string_view text) {
  // Substring match, line by line, so a time or level in front of the text does not matter. A line
  // that holds the text twice still counts once.
  return std::count_if(log.lines().begin(), log.lines().end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The layer is declared before the world, so it is destroyed after it: components that still reach
// for the layer while the world goes down find it alive. ads and data are plain pointers to
// components the world owns.
struct AdvertWorld {
  LocalAdvertService layer;
  TestWorld w;
  AdService* ads = nullptr;
  GameData* data = nullptr;
  // The order matters: the layer has to be installed before AdService starts, and the coins are
  // saved before anything can add to them. Without GetCoinsToWatchAd in the world a reward event
  // would have nothing to pay it out.
  AdvertWorld() {
    AdvertService::Install(&layer);
    data = w->CreateObject("GameData")->AddComponent<GameData>();
    data->SavePlayerCoin(kStartCoins);
    w->CreateObject("AdvertCoins")->AddComponent<GetCoinsToWatchAd>();
    ads = w->CreateObject("AdService")->AddComponent<AdService>();
    // One frame's time, so the new components have started before a test calls them.
    w.Run(1.0 / 60);
  }
  // The service keeps only a pointer to the layer, which is a member here. Without this the next
  // test would find a pointer to a destroyed object.
  ~AdvertWorld() { AdvertService::Install(nullptr); }
  // Advert coins granted so far, as saved.
  int Granted() { return GameData::instance->GetPlayerCoin() - kStartCoins; }
  // Looked up afresh on each call, so it turns null once the card is gone; the tests use that as
  // the sign of a closed advert. Don't keep the result across a close.
  GameObject* Card() { return w->Find("AdvertCard"); }
  // Call it only while a card is up, since the button is searched for under Card().
  void TapClose() { ui_tap::Tap(*w, ui_tap::FindUnder(Card(), "AdvertCloseButton")); }
};

// Follows the video by the clock. At 0.1 + 4.7 = 4.8 s the progress bar is nearly full and nothing
// is paid yet; 0.3 s later, at 5.1 s, the reward must have come. The waits after that, and the
// close, must add nothing.
TEST(Adverts, ARewardedVideoGrantsOnlyOnItsRewardEventAlsoTheSecondTime) {
  AdvertWorld a;
  EXPECT_TRUE(a.layer.initialised());
  engine::LogCapture log;
  // Both rounds share one world, so handlers left over from the first show would be noticed in the
  // second: a doubled handler would bring the total to 15 instead of 10.
  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    ASSERT_TRUE(a.layer.IsLoaded(AdFormat::RewardedVideo));
    a.ads->ShowRewardedVideoAds();
    a.w.Run(0.1);
    ASSERT_NE(a.Card(), nullptr);
    EXPECT_FALSE(a.layer.IsLoaded(AdFormat::RewardedVideo)) << "one advert at a time";
    auto* fill = ui_tap::FindUnder(a.Card(), "ProgressFill")->GetComponent<engine::Image>();
    a.w.Run(4.7);
    EXPECT_GT(fill->fillAmount, 0.9f);
    a.w.Run(0.3);
    EXPECT_TRUE(log.Contains("Rewarded advert event: reward earned"));
    EXPECT_EQ(a.Granted(), 5 * watched) << "the coins are the player's at the reward event";
    a.w.Run(1.05);
    EXPECT_EQ(a.Granted(), 5 * watched);
    a.w.Run(2.0);
    EXPECT_EQ(a.Granted(), 5 * watched) << "one reward per video";
    a.TapClose();
    // Waits well past the close, so coins paid on closing instead of on the reward event would
    // show up in the next checks.
    a.w.Run(2.0);
    EXPECT_EQ(a.Card(), nullptr);
    EXPECT_EQ(a.Granted(), 5 * watched);
  }
  EXPECT_TRUE(log.Contains("Rewarded advert closed"));
}

// Every text the advert shows is marked for translation: in the pseudo-language the build makes from
// the template, each one comes out in its brackets, the count filled in.
void TextsUnder(GameObject* object, std::vector<std::string>& texts) {
  // Depth first: the object's own text, then those of its children, added to the end of the
  // caller's list. An object without a Text adds nothing but its children are still visited.
  if (auto* text = object->GetComponent<engine::Text>()) texts.push_back(text->text);
  for (GameObject* child : object->children()) TextsUnder(child, texts);
}

// Runs once for each format, as the two cards word their countdown differently. Each round builds
// a new world after the language is set, so the card's texts are made in the pseudo-language.
TEST(Adverts, EveryTextOfTheCardIsTranslated) {
  ASSERT_TRUE(engine::UseLanguage(COOKIE_PSEUDO_LOCALE_DIR, "cookie-cascade", "qps"));
  for (const bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    AdvertWorld a;
    rewarded ? a.ads->ShowRewardedVideoAds() : a.ads->ShowInterstitialAds();
    a.w.Run(0.1);
    ASSERT_NE(a.Card(), nullptr);
    std::vector<std::string> texts;
    TextsUnder(a.Card(), texts);
    int shown = 0;
    for (const std::string& text : texts) {
      // (numbers, such as the wheel's values on its picture, are no words to translate)
      if (text.find_first_not_of("0123456789") == std::string::npos) continue;
      // Empty texts were skipped along with the numbers, because find_first_not_of gives npos for
      // them too. So front() and back() below have a character to read.
      ++shown;
      EXPECT_TRUE(text.front() == '[' && text.back() == ']') << "not marked: " << text;
    }
    // Without a lower bound the loop would pass on a card with no texts at all.
    EXPECT_GE(shown, 4);  // the sponsor, the headline, the body and the countdown
    const std::string countdown = ui_tap::FindUnder(a.Card(), "Countdown")->GetComponent<engine::Text>()->text;
    // The rewarded text goes on after its number, hence the space on both sides; the
    // interstitial's ends with it, as in "Close in 3", so only the space before is asked for.
    EXPECT_NE(countdown.find(rewarded ? " 5 " : " 3"), std::string::npos) << countdown;
  }
  // The language belongs to no world and would stay for the tests that run after this one.
  engine::UseLanguage(COOKIE_PSEUDO_LOCALE_DIR, "cookie-cascade", "en");
}

TEST(Adverts, AVideoClosedBeforeItsEndGivesNothing) {
  AdvertWorld a;
  a.ads->ShowRewardedVideoAds();
  a.w.Run(2.0);
  // Capturing starts after the show, so the lines counted below come from the close alone.
  engine::LogCapture log;
  a.TapClose();
  // Runs to 7 s after the show, past the 5 s at which the reward would have come, so a countdown
  // still running behind the closed card would be caught.
  a.w.Run(5.0);
  EXPECT_EQ(a.Card(), nullptr);
  EXPECT_EQ(a.Granted(), 0);
  EXPECT_TRUE(log.Contains("Rewarded advert event: closed"));
  EXPECT_EQ(CountLines(log, "Rewarded advert event: closed"), 1) << "the tap and the card going away are one close";
  EXPECT_FALSE(log.Contains("reward earned"));
  EXPECT_TRUE(a.layer.IsLoaded(AdFormat::RewardedVideo)) << "the next one can be watched";
}

// Covers both ways to ask. AdService looks first and logs that nothing is cached; a direct Show on
// the layer skips that look and must answer with an error event.
TEST(Adverts, NothingLoadedIsLoggedAndShowsNothing) {
  AdvertWorld a;
  a.layer.SetAvailable(AdFormat::RewardedVideo, false);
  a.layer.SetAvailable(AdFormat::Interstitial, false);
  engine::LogCapture log;
  a.ads->ShowRewardedVideoAds();
  a.ads->ShowInterstitialAds();
  // Longer than a whole video, so one that ran without a card would have paid by now.
  a.w.Run(6.0);
  EXPECT_EQ(a.Card(), nullptr);
  EXPECT_EQ(a.Granted(), 0);
  EXPECT_TRUE(log.Contains("Rewarded advert has not been cached"));
  EXPECT_TRUE(log.Contains("Interstitial advert has not been cached"));
  // Asked to show anyway, the layer reports an error to the handler; still no coins.
  a.layer.Show(AdFormat::RewardedVideo);
  a.w.Run(1.5);
  EXPECT_TRUE(log.Contains("Rewarded advert error: no advert loaded"));
  EXPECT_EQ(a.Granted(), 0);
}

// Builds its own world instead of an AdvertWorld, because the settings file must lie in the
// content folder before the world is made. Only the rewarded format is switched off; the
// interstitial, which the file does not mention, must stay loaded.
TEST(Adverts, TheSettingsFileCanSayNoAdvertIsLoaded) {
  TempDir content;
  std::ofstream(content.path() / "settings.json") << R"({"AdService": {"rewardedLoaded": false}})";
  TempDir data;
  LocalAdvertService layer;
  AdvertService::Install(&layer);
  engine::World world({content.path(), data.path(), 1, nullptr});
  world.CreateObject("AdService")->AddComponent<AdService>();
  // The setting reaches the layer when AdService starts, which takes a step.
  world.Step(1.0 / 60);
  EXPECT_FALSE(layer.IsLoaded(AdFormat::RewardedVideo));
  EXPECT_TRUE(layer.IsLoaded(AdFormat::Interstitial));
  // No AdvertWorld destructor does this here, and the local layer is about to go.
  AdvertService::Install(nullptr);
}

TEST(Adverts, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
  AdvertWorld a;
  engine::LogCapture log;
  a.ads->ShowInterstitialAds();
  a.w.Run(0.1);
  ASSERT_NE(a.Card(), nullptr);
  EXPECT_TRUE(log.Contains("Interstitial advert shown"));
  EXPECT_TRUE(log.Contains("Adverts initialised")) << "the interstitial path registers the set-up handler";
  GameObject* close = ui_tap::FindUnder(a.Card(), "AdvertCloseButton");
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(ui_tap::FindUnder(a.Card(), "Countdown")->GetComponent<engine::Text>()->text, "Close in 3");
  // 3.1 s after the show, just past the countdown of 3. The button is the same object throughout,
  // switched on when the time is up, so the pointer taken earlier still serves.
  a.w.Run(3.0);
  EXPECT_TRUE(close->activeSelf());
  a.TapClose();
  a.w.Run(0.2);
  EXPECT_EQ(a.Card(), nullptr);
  EXPECT_TRUE(log.Contains("Interstitial advert closed"));
  EXPECT_EQ(CountLines(log, "Interstitial advert event: closed"), 1);
  EXPECT_EQ(a.Granted(), 0);
}

// Measured from the press: the card is up at 0.1 s, the game still runs at 1.0 s, and by 1.15 s
// the quit has been asked for. The advert is not closed in between, so quitting does not wait for
// it.
TEST(Adverts, TheQuitButtonShowsAnInterstitialAndQuitsASecondAfterThePress) {
  AdvertWorld a;
  GameObject* canvas = a.w->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  RegisterGameDialogs(*a.w);
  GameObject* popup = AddPopupOpener(*a.w->CreateObject("UI"), PopupPrefabs::SettingsPopup)->OpenPopup();
  a.w.Run(0.5);
  ui_tap::Tap(*a.w, ui_tap::FindUnder(popup, "QuitButton"));
  a.w.Run(0.1);  // the button's click follows its press by 0.1 s
  EXPECT_NE(a.Card(), nullptr);
  a.w.Run(0.9);
  EXPECT_FALSE(a.w->application().quitRequested());
  a.w.Run(0.15);
  EXPECT_TRUE(a.w->application().quitRequested());
}

TEST(Adverts, AnAdvertTakenAwayWithItsSceneCountsAsClosed) {
  AdvertWorld a;
  // An empty scene: whatever is missing after the change was taken away by the change itself.
  a.w->RegisterScene("Other", [](engine::World&) {});
  a.ads->ShowRewardedVideoAds();
  a.w.Run(1.0);
  engine::LogCapture log;
  a.w->LoadScene("Other");
  a.w.Run(0.1);
  EXPECT_EQ(a.Card(), nullptr);
  EXPECT_TRUE(log.Contains("Rewarded advert closed"));
  // The layer shows one advert at a time, so if the lost card were not counted as closed, no
  // further video could be watched.
  EXPECT_TRUE(a.layer.IsLoaded(AdFormat::RewardedVideo));
  EXPECT_NE(AdService::instance, nullptr) << "the advert service lasts over scene changes";
}

}  // namespace

namespace {

// The map with the service buttons, as the game builds it.
struct MapWorld {
  // Before the world, so that it outlives it, as in AdvertWorld.
  LocalAdvertService layer;
  TestWorld w;
  MapWorld() {
    AdvertService::Install(&layer);
    InstallGame(*w);
    w->RegisterScene("Play", [](engine::World&) {});
    w->LoadSceneNow("Map");
    w.Run(0.5);
  }
  ~MapWorld() { AdvertService::Install(nullptr); }
  // Searches under the side buttons only, so a button of the same name in a popup is not taken by
  // mistake.
  void Tap(const std::string& name) { ui_tap::Tap(*w, ui_tap::FindUnder(w->Find("SideButtons"), name)); }
};

TEST(MapServiceButtons, TheAdvertButtonPlaysAVideoThatPaysFiveCoins) {
  MapWorld m;
  // InstallGame sets up the GameData here, so the balance is read instead of assumed.
  const int before = GameData::instance->GetPlayerCoin();
  m.Tap("WatchAdButton");
  m.w.Run(0.2);
  ASSERT_NE(m.w->Find("AdvertCard"), nullptr);
  m.w.Run(6.2);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 5);
  // The label on the map follows the saved balance with a delay, so it gets a little longer before
  // it is read.
  m.w.Run(0.6);
  EXPECT_EQ(m.w->Find("MapScene")->GetComponent<MapScene>()->coinText->text, std::to_string(before + 5));
  ui_tap::Tap(*m.w, m.w->Find("AdvertCloseButton"));
  m.w.Run(0.3);
  EXPECT_EQ(m.w->Find("AdvertCard"), nullptr);
}

// The wheel's advert shows the wheel as the game does: the values of the Lucky Spin on its
// sectors, not blank plates.
TEST(MapServiceButtons, TheWheelsAdvertShowsTheLuckySpinsValues) {
  MapWorld m;
  m.Tap("LuckySpinButton");
  m.w.Run(0.6);
  GameObject* popup = m.w->Find("LuckySpinPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  // The iterators come from separate calls, so HouseFeatures() has to return the same list each
  // time, not a copy.
  const auto wheel = std::find_if(HouseFeatures().begin(), HouseFeatures().end(),
                                  [](const HouseFeature& f) { return f.picture == "UI/wheel"; });
  ASSERT_NE(wheel, HouseFeatures().end());
  // Shown directly with the chosen feature, so the test does not depend on which advert the layer
  // would pick.
  ShowHouseAdvert(*m.w, m.layer, AdFormat::Interstitial, *wheel);
  m.w.Run(0.1);
  GameObject* picture = ui_tap::FindUnder(m.w->Find("AdvertCard"), "Picture");
  ASSERT_NE(picture, nullptr);
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    const std::string name = "Sector" + std::to_string(n) + "Text";
    GameObject* shown = ui_tap::FindUnder(picture, name);
    ASSERT_NE(shown, nullptr);
    const std::string value = ui_tap::FindUnder(popup, name)->GetComponent<engine::Text>()->text;
    // Two blank texts would compare equal, so the popup's own value is checked first.
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(shown->GetComponent<engine::Text>()->text, value);
  }
}

// The second tap comes 0.3 s after the first and must not stack another board on it.
TEST(MapServiceButtons, TheBestScoresButtonOpensOneBoard) {
  MapWorld m;
  m.Tap("BestScoresButton");
  m.w.Run(0.3);
  m.Tap("BestScoresButton");
  m.w.Run(0.5);
  int open = 0;
  // Counts over all objects, since Find gives one object and could not tell one board from two.
  m.w->ForEachObject([&](const GameObject& o) { open += o.name == "ScoreBoardPopup(Clone)"; });
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(std::filesystem::exists(m.w.data.path() / "highScore.json"));
}

}  // namespace
