// Start-up: the title screen and its white fade, the consent scene, the objects that live for the
// whole run.
#include <gtest/gtest.h>

#include <functional>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "level/level_loader.h"
#include "progress/map_scene_builder.h"
#include "scenes/install_game.h"
#include "scenes/startup_scenes.h"
#include "services/advert_service.h"
#include "services/privacy_ads.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/audio_manager.h"
#include "ui/background_music.h"
#include "ui/transition.h"

using engine::GameObject;
using testing_support::TestWorld;
using ui_tap::FindUnder;

namespace {

struct RecordingAdverts : AdvertService {
  std::vector<bool> given;
  void SetConsent(bool consent) override { given.push_back(consent); }
};

// The game as installed, with the map only counted; `before` runs on the world before the install
// (a saved state for the lasting objects to read).
struct StartWorld {
  TestWorld w;
  RecordingAdverts adverts;
  int mapLoads = 0;
  explicit StartWorld(const std::function<void(engine::World&)>& before = {}) {
    AdvertService::Install(&adverts);
    if (before) before(*w);
    InstallGame(*w);
    w->RegisterScene(kMapSceneName, [this](engine::World&) { ++mapLoads; });
  }
  ~StartWorld() { AdvertService::Install(nullptr); }
  GameObject* Canvas() { return w->Find("Canvas"); }
  void Press(const std::string& button) { ui_tap::Tap(*w, FindUnder(Canvas(), button)); }
  engine::Vec2 At(const std::string& name) { return ui_tap::ScreenPoint(*w, FindUnder(Canvas(), name)); }
  // The consent screen, faded in and past its guard time: its buttons take presses.
  void ShowPrivacy() {
    w->LoadSceneNow("Privacy");
    w.Run(1.1);
  }
  bool Answered() const { return !adverts.given.empty() || w.world->application().quitRequested(); }
};

TEST(Splash, FindsTheLastingObjectsMadeAndStartsTheMusicOnAFirstRun) {
  StartWorld s;
  s.w->LoadSceneNow("Splash");
  ASSERT_NE(Configure::instance, nullptr);
  ASSERT_NE(GameData::instance, nullptr);
  ASSERT_NE(AudioManager::instance, nullptr);
  ASSERT_NE(BackgroundMusic::Instance, nullptr);
  ASSERT_NE(LevelLoader::instance, nullptr);
  EXPECT_EQ(Configure::instance->maxLife, 5) << "the settings file's values";
  EXPECT_EQ(Configure::instance->life, 5) << "a first run has full lives";
  EXPECT_EQ(s.w->prefs().GetInt("sound_on", -1), 1);
  EXPECT_TRUE(BackgroundMusic::Instance->m_audioSource->isPlaying());
  EXPECT_FLOAT_EQ(BackgroundMusic::Instance->m_audioSource->volume(), 1.f);
  EXPECT_TRUE(std::filesystem::exists(s.w.data.path() / "cookie.dat"));

  Configure* configure = Configure::instance;
  s.w->LoadSceneNow("Privacy");  // makes none of them again
  EXPECT_EQ(Configure::instance, configure);
  int configures = 0;
  s.w->ForEachObject([&](const GameObject& o) { configures += o.name == "Configure"; });
  EXPECT_EQ(configures, 1);
  EXPECT_NE(s.w->Find("BackgroundMusic"), nullptr);
}

TEST(Splash, FadesToPrivacyWhenTheWhiteFadeEnds) {
  StartWorld s;
  s.w->LoadSceneNow("Splash");
  s.w.Run(4.95);
  EXPECT_EQ(s.w->activeScene(), "Splash");
  auto* fade = FindUnder(s.Canvas(), "WhiteFade")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fade->color.a, 0.f);
  s.w.Run(0.55);  // past 5 s: "Fade_out" plays
  EXPECT_EQ(s.w->activeScene(), "Splash");
  EXPECT_GT(fade->color.a, 0.3f);
  EXPECT_LT(fade->color.a, 0.7f);
  s.w.Run(0.55);
  EXPECT_EQ(s.w->activeScene(), "Privacy");
  EXPECT_NE(FindUnder(s.Canvas(), "AgreeButton"), nullptr);
}

TEST(Splash, TouchToStartGoesToPrivacy) {
  StartWorld s;
  s.w->LoadSceneNow("Splash");
  s.w.Run(0.5);
  s.Press("TouchStartButton");
  s.w.Run(0.1);
  EXPECT_TRUE(Transition::IsRunning());
  s.w.Run(0.7);
  EXPECT_EQ(s.w->activeScene(), "Privacy");
  s.w.Run(6);  // the title screen's fade is gone with it: no second load
  EXPECT_EQ(s.w->activeScene(), "Privacy");
}

TEST(Splash, QuitEndsTheGameAfterASecond) {
  StartWorld q;
  q.w->LoadSceneNow("Splash");
  q.Press("QuitButton");
  q.w.Run(0.9);
  EXPECT_FALSE(q.w->application().quitRequested());
  q.w.Run(0.3);
  EXPECT_TRUE(q.w->application().quitRequested());
}

TEST(Splash, QuittingBeforeTheMapKeepsTheStoredLives) {
  StartWorld s([](engine::World& w) {
    w.prefs().SetInt("string_life", 2);
    w.prefs().SetFloat("string_timer", 700);
  });
  s.w->LoadSceneNow("Splash");
  s.w.Run(0.1);
  s.w->Quit();
  engine::KeyValueStore reread(s.w.data.path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("string_life", -1), 2);
  EXPECT_FLOAT_EQ(reread.GetFloat("string_timer", -1), 700);
}

TEST(Privacy, AgreeingGivesConsentAndGoesOnAfterASecond) {
  StartWorld s;
  s.ShowPrivacy();
  engine::LogCapture log;
  s.Press("AgreeButton");
  s.w.Run(0.1);
  EXPECT_EQ(s.adverts.given, std::vector<bool>{true});
  EXPECT_TRUE(log.Contains("playerGaveConsent"));
  s.Press("AgreeButton");  // a second tap changes nothing
  s.w.Run(0.75);
  EXPECT_EQ(s.mapLoads, 0);
  s.w.Run(0.25);
  EXPECT_EQ(s.mapLoads, 1);
  EXPECT_EQ(s.w->activeScene(), "Map");
  EXPECT_EQ(s.adverts.given.size(), 1u);
  EXPECT_FALSE(s.w->application().quitRequested());
}

TEST(Privacy, DecliningRefusesConsentAndQuits) {
  StartWorld s;
  s.ShowPrivacy();
  engine::LogCapture log;
  s.Press("DeclineButton");
  s.w.Run(0.1);
  EXPECT_EQ(s.adverts.given, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("player Did not Give Consent "));
  EXPECT_TRUE(s.w->application().quitRequested());
  EXPECT_EQ(s.mapLoads, 0);
}

TEST(Privacy, ThePolicyButtonOpensTheAddressFromTheSettings) {
  StartWorld s;
  s.ShowPrivacy();
  s.Press("PolicyButton");
  s.w.Run(0.1);
  ASSERT_EQ(s.w->application().openedUrls().size(), 1u);
  // The game's own page in the content folder, opened from there.
  const std::string url = s.w->application().openedUrls()[0];
  const std::string prefix = "file://";
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  const std::filesystem::path page = url.substr(prefix.size());
  EXPECT_EQ(page.filename(), "privacy_policy.html");
  const std::string text = engine::ReadFile(page).value_or("");
  EXPECT_NE(text.find("What the game stores on your device"), std::string::npos);
  EXPECT_NE(text.find("Adverts and your consent"), std::string::npos);
  EXPECT_TRUE(s.adverts.given.empty());
}

TEST(Privacy, TheButtonsTakeNoPressUntilTheScreenHasFadedInAndTheGuardHasPassed) {
  // The title screen moves on by itself: its white fade is opaque a little after 6 s and the
  // consent screen comes out of it over 0.5 s; then 0.5 s more of guard.
  struct Case {
    double after;  // seconds after the consent screen appeared
    bool acts;
  };
  for (const Case c : {Case{0.0, false}, Case{0.3, false}, Case{0.8, false}, Case{1.1, true}}) {
    SCOPED_TRACE(c.after);
    StartWorld s;
    s.w->LoadSceneNow("Splash");
    while (s.w->activeScene() != "Privacy") s.w->Step(1.0 / 60);
    s.w.Run(c.after);
    s.Press("DeclineButton");
    s.w.Run(0.2);
    EXPECT_EQ(s.Answered(), c.acts);
    EXPECT_EQ(s.w->application().quitRequested(), c.acts);
  }
}

TEST(Privacy, APressHeldFromTheTitleAndLetGoAfterTheFadeDoesNothing) {
  // Pressed on "Touch to start" (which starts the scene fade at once), or on the logo while the
  // title screen fades by itself; held through the change, let go over "No, thanks" once the
  // buttons are open.
  for (const char* pressedOn : {"TouchStartButton", "Logo"}) {
    SCOPED_TRACE(pressedOn);
    StartWorld s;
    s.w->LoadSceneNow("Splash");
    s.w.Run(std::string(pressedOn) == "Logo" ? 5.5 : 1.0);
    s.w->input().Press(s.At(pressedOn));
    while (s.w->activeScene() != "Privacy") s.w->Step(1.0 / 60);
    ASSERT_TRUE(s.w->input().GetMouseButton()) << "still held";
    s.w.Run(1.5);
    const engine::Vec2 decline = s.At("DeclineButton");
    s.w->input().MoveTo(decline);
    s.w->Step(1.0 / 60);
    s.w->input().Release(decline);
    s.w.Run(0.5);
    EXPECT_FALSE(s.Answered());
    EXPECT_EQ(s.w->activeScene(), "Privacy");
    // A new press does count.
    s.Press("AgreeButton");
    s.w.Run(0.1);
    EXPECT_EQ(s.adverts.given, std::vector<bool>{true});
  }
}

TEST(Privacy, WithoutAnOverrideAgreeingHeadsForTheMap) {
  // The consent screen alone, in a world with no map scene.
  RecordingAdverts adverts;
  AdvertService::Install(&adverts);
  TestWorld w;
  w->RegisterScene("Privacy", [](engine::World& world) { BuildPrivacy(world, ""); });
  w->LoadSceneNow("Privacy");
  auto* privacy = w->Find("PrivacyAds")->GetComponent<PrivacyAds>();
  EXPECT_EQ(privacy->nextScene, "Map") << "the settings file's";
  engine::LogCapture log;
  privacy->AgreeWithPolicy();
  w.Run(1.1);
  EXPECT_EQ(w->activeScene(), "Privacy") << "no map scene registered in this world";
  EXPECT_TRUE(log.Contains("No scene Map"));
  AdvertService::Install(nullptr);
}

TEST(LocalAdvertService, RemembersTheConsentItWasGiven) {
  LocalAdvertService local;
  EXPECT_FALSE(local.consent().has_value());
  local.SetConsent(true);
  EXPECT_EQ(local.consent(), true);
  local.SetConsent(false);
  EXPECT_EQ(local.consent(), false);
}

}  // namespace
