// Lives: the countdown, the time spent away, the bar's texts and the refill popup.
#include <gtest/gtest.h>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/ui.h"
#include "progress/life.h"
#include "progress/life_popup.h"
#include "tests/support/test_world.h"
#include "ui/audio_manager.h"

using testing_support::TestWorld;

namespace {

// Drives the lives bar and the refill popup in a small world with its own clock and checks the
// countdown arithmetic. A test that needs a past first writes lives, timer and moment with Stored,
// then builds the bar with MakeBar and steps a Frame, in which the time away becomes lives and a
// remaining timer. The bar, the popup and the tests meet in one Configure, so results are read
// from its life and timer. PopupFixture adds coins and sound to the same world.
const engine::Ticks kStart = engine::ToTicks({2026, 3, 14, 9, 0, 0});

// Built anew in every test, so no stored value carries over. The life and text pointers stay null
// until MakeBar.
struct LivesWorld {
  TestWorld w;
  Configure* config = nullptr;
  Life* life = nullptr;
  engine::Text* lifeText = nullptr;
  engine::Text* timerText = nullptr;

  // R = 1800 s and 5 lives unless a test says otherwise.
  explicit LivesWorld(int recoveryMinutes = 30, int recoveryHours = 0, int recoverySeconds = 0) {
    w->clock().UseGameTime(kStart);
    config = w->CreateObject("Configure")->AddComponent<Configure>();
    config->maxLife = 5;
    // The arguments come minutes first, then hours, then seconds: LivesWorld(4, 1) is 1 h 4 min =
    // 3840 s, and LivesWorld(0, 0, 10) is 10 s.
    config->lifeRecoveryHour = recoveryHours;
    config->lifeRecoveryMinute = recoveryMinutes;
    config->lifeRecoverySecond = recoverySeconds;
    config->recoveryCostPerLife = 30;
  }
  // The state a pause wrote `secondsAgo` before this start.
  void Stored(int lives, float timer, double secondsAgo) {
    // Only the preferences are written, not config; the values get there through the bar, so the
    // tests call this before MakeBar.
    w->prefs().SetInt("string_life", lives);
    w->prefs().SetFloat("string_timer", timer);
    // A negative secondsAgo puts the record after kStart. The text keeps whole seconds, so a
    // moment recorded between two seconds reads back up to a second early.
    w->prefs().SetString("string_exit_date_time",
                         engine::DateTimeToText(kStart - static_cast<engine::Ticks>(secondsAgo * engine::kTicksPerSecond)));
  }
  void MakeBar() {
    engine::GameObject* bar = w->CreateObject("LifeBar");
    life = bar->AddComponent<Life>();
    lifeText = w->CreateObject("lifeText", bar)->AddComponent<engine::Text>();
    timerText = w->CreateObject("timerText", bar)->AddComponent<engine::Text>();
    life->lifeText = lifeText;
    life->timerText = timerText;
  }
  void Frame() { w->Step(1.0 / 60); }
};

TEST(Life, TimeSpentAwayBringsBackLivesAndCarriesTheOvershoot) {
  struct Case {
    double away;
    int lives;
    float timer;  // after the first frame (which also takes its own 1/60 s off)
    const char* text;
  } cases[] = {
      {0, 2, 600, "09:59"},
      {1000, 3, 1400, "23:19"},
      {2000, 3, 400, "06:39"},
      {5400, 5, 0, "5/5"},  // exactly the three missing periods
      {6000, 5, 0, "5/5"},  // more than 1800 x 3
  };
  // With 600 s left, 1000 s away ends the countdown and runs 400 s into the next one: one life,
  // 1800 - 400 = 1400 s left. The bar is full after 600 + 1800 + 1800 = 4200 s, so both longer
  // cases end at five lives with timer 0 and no surplus kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    LivesWorld l;
    l.Stored(2, 600, c.away);
    l.MakeBar();
    l.Frame();
    EXPECT_EQ(l.config->life, c.lives);
    EXPECT_NEAR(l.config->timer, c.timer, 0.05);
    EXPECT_EQ(l.life->runTimer, c.lives < 5);
    // Seconds are cut, not rounded: 1400 s less one frame is about 1399.98, shown as 23:19.
    EXPECT_EQ(l.timerText->text, c.text);
    EXPECT_EQ(l.lifeText->text, std::to_string(c.lives));
  }
}

TEST(Life, ACountdownThatRunsOutWhileAwayGivesALifeForItAndForEveryWholePeriodAfter) {
  // R = 1800: the countdown ends after 100 s, a whole period later a second life is back, and
  // the 100 s left over run on the new countdown.
  struct Case {
    int lives;
    float timer;
    double away;
    int livesAfter;
    float timerAfter;
  } cases[] = {
      {2, 100, 2000, 4, 1700},
      {1, 100, 1900, 3, 1800},  // the second period ends exactly on return: a full new one
      {1, 100, 3799, 4, 1701},  // lives back at 100, 1900 and 3700 s
      {2, 100, 99, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    LivesWorld l;
    l.Stored(c.lives, c.timer, c.away);
    l.MakeBar();
    l.Frame();
    EXPECT_EQ(l.config->life, c.livesAfter);
    EXPECT_NEAR(l.config->timer, c.timerAfter, 0.05);
    // Time away must be counted once. A second count, or a timer left at zero in the exact-return
    // case, would give another life here.
    l.Frame();
    EXPECT_EQ(l.config->life, c.livesAfter) << "no further life on the next frame";
  }
}

TEST(Life, AStoppedCountdownWithLivesMissingStartsAtTheFullPeriodWhenTimeAwayIsCounted) {
  // Timer 0 with lives missing, as after a quit before the lives bar ever ran.
  struct Case {
    double away;
    int lives;
    float timer;
  } cases[] = {{5, 2, 1795}, {1000, 2, 800}, {2000, 3, 1600}};
  // Timer 0 means a countdown not yet begun, not one that has just ended: 5 s away gives no life
  // and leaves 1795 s. After 2000 s one period is over and 200 s have run on the next, leaving
  // 1600 s.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    LivesWorld l;
    l.Stored(2, 0, c.away);
    l.MakeBar();
    l.Frame();
    EXPECT_EQ(l.config->life, c.lives);
    EXPECT_NEAR(l.config->timer, c.timer, 0.05);
  }
}

TEST(Life, TimeInALevelCountsTowardTheNextLifeAlsoWhenTheGameIsQuitThere) {
  int storedLives = 0;
  float storedTimer = 0;
  std::string storedAt;
  engine::Ticks quitAt = 0;
  {
    LivesWorld l;
    l.Stored(5, 0, 0);
    l.MakeBar();
    l.Frame();
    l.life->ReduceLife();  // Play
    l.Frame();
    ASSERT_NEAR(l.config->timer, 1800, 1.05);
    // The fade takes the map away; ten minutes of play, then the game is quit in the level.
    l.w.Run(0.25);
    // From here no bar runs frames, so the stored timer and moment alone must carry the wait.
    l.life->gameObject->Destroy();
    l.Frame();
    {
      // Killed in the level: what leaving the map wrote down already has the life spent.
      engine::KeyValueStore onDisk(l.w.data.path() / "prefs.json");
      // A second store on the same file shows what reached the disk, not what the running store
      // holds in memory.
      EXPECT_EQ(onDisk.GetInt("string_life", -1), 4);
      const auto at = engine::DateTimeFromText(onDisk.GetString("string_exit_date_time", ""));
      ASSERT_TRUE(at);
      // Timer and moment only mean something as a pair: the wait left is the stored timer minus
      // the seconds since the stored moment. The check leaves open which of the two was updated.
      EXPECT_NEAR(onDisk.GetFloat("string_timer", -1) - engine::SecondsBetween(*at, l.w->Now()), 1800, 1.5);
    }
    l.w->clock().Advance(600);
    l.w->Quit();
    storedLives = l.w->prefs().GetInt("string_life", -1);
    storedTimer = l.w->prefs().GetFloat("string_timer", -1);
    storedAt = l.w->prefs().GetString("string_exit_date_time", "");
    quitAt = l.w->Now();
    const auto at = engine::DateTimeFromText(storedAt);
    ASSERT_TRUE(at);
    EXPECT_NEAR(storedTimer - engine::SecondsBetween(*at, quitAt), 1800 - 600, 1.5)
        << "the ten minutes in the level are not lost";
  }
  // The next start counts them.
  LivesWorld again;
  // Replaces kStart with the moment of quitting, so no further time away is added and 1800 - 600 =
  // 1200 s remain.
  again.w->clock().UseGameTime(quitAt);
  again.w->prefs().SetInt("string_life", storedLives);
  again.w->prefs().SetFloat("string_timer", storedTimer);
  again.w->prefs().SetString("string_exit_date_time", storedAt);
  again.MakeBar();
  again.Frame();
  EXPECT_EQ(again.config->life, 4);
  EXPECT_NEAR(again.config->timer, 1200, 1.5);
}

TEST(Life, TimeThatPassesWithoutFramesOnTheMapCountsAsTheClockSaysIt) {
  // The countdown runs on the map; then no frame comes for a while (a hidden window, a suspended
  // machine, a throttled tab) although the game was not paused.
  struct Case {
    double gap;
    int lives;
    float timer;
    const char* text;
  } cases[] = {
      {32, 2, 568, "09:27"},
      {1000, 3, 1400, "23:19"},
      {2000, 3, 400, "06:39"},
      {13 * 365.25 * 24 * 3600, 5, 0, "5/5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    LivesWorld l;
    l.Stored(2, 600, 0);
    l.MakeBar();
    l.Frame();
    ASSERT_TRUE(l.life->runTimer);
    const float before = l.config->timer;
    l.w->clock().Advance(c.gap);
    l.Frame();
    EXPECT_EQ(l.config->life, c.lives);
    EXPECT_NEAR(l.config->timer, c.timer - (600 - before) - 1.0 / 60, 0.05);
    EXPECT_EQ(l.timerText->text, c.text);
  }
  // Leaving the map right after such a gap writes the countdown of that moment.
  LivesWorld l;
  l.Stored(2, 600, 0);
  l.MakeBar();
  l.Frame();
  l.w->clock().Advance(100);
  l.life->gameObject->Destroy();
  l.Frame();
  const auto at = engine::DateTimeFromText(l.w->prefs().GetString("string_exit_date_time", ""));
  ASSERT_TRUE(at);
  EXPECT_NEAR(l.w->prefs().GetFloat("string_timer", -1) + engine::SecondsBetween(kStart, *at), 600, 1.05);
}

TEST(Life, StoredLivesOutOfRangeAreSetAsideAndTheCountdownStaysWithinAPeriod) {
  struct Case {
    int lives;
    float timer;
    int livesAfter;
    float timerAfter;
    bool setAside;
  } cases[] = {
      {-2147483647 - 1, 600, 5, 0, true},
      {-1, 600, 5, 0, true},
      {6, 600, 5, 0, true},
      {2147483647, 600, 5, 0, true},
      {3, 1e30f, 3, 1800, false},  // a countdown of a longer period set before: one period at most
      {3, -50, 3, 1800, false},    // none running: one starts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, timer " << c.timer);
    LivesWorld l;
    l.Stored(c.lives, c.timer, 0);
    ASSERT_TRUE(l.w->prefs().Save());
    const std::string asSaved = *engine::ReadFile(l.w->prefs().file());
    l.MakeBar();
    l.Frame();
    EXPECT_EQ(l.config->life, c.livesAfter);
    EXPECT_NEAR(l.config->timer, c.timerAfter, 0.05);
    const auto kept = engine::ReadFile(l.w.data.path() / "prefs.json.damaged-1");
    EXPECT_EQ(kept.has_value(), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(*kept, asSaved) << "kept as it was";
      EXPECT_FALSE(engine::KeyValueStore(l.w->prefs().file()).HasKey("string_life"));
    }
  }
}

TEST(Life, SettingTheClockBackNeitherLengthensTheWaitNorGivesALife) {
  LivesWorld l;
  // Taken at face value, -5000 s away would stretch the 600 s wait to 5600 s; it has to count as
  // no time at all.
  l.Stored(3, 600, -5000);  // the recorded moment lies in the future
  l.MakeBar();
  l.Frame();
  EXPECT_EQ(l.config->life, 3);
  EXPECT_NEAR(l.config->timer, 600, 0.05);
}

TEST(Life, PauseOnTheMapAndResumeCountsTheWholeTimeAway) {
  LivesWorld l;
  l.Stored(2, 600, 0);
  l.MakeBar();
  l.Frame();
  ASSERT_TRUE(l.life->runTimer);
  l.w->SetApplicationPaused(true);
  l.w->clock().Advance(2000);
  // Something in memory changes while away; the resume takes what the pause wrote.
  l.config->life = 1;
  l.w->SetApplicationPaused(false);
  EXPECT_FALSE(l.life->runTimer);
  l.Frame();
  // The 2 stored lives gain one, and 2000 - 600 = 1400 s of the next period leave 400 s. Starting
  // from the 1 in memory would give 2.
  EXPECT_EQ(l.config->life, 3);
  EXPECT_NEAR(l.config->timer, 400, 1.05) << "the stored date-time has whole seconds";
}

TEST(Life, TheCountdownRunsFrameByFrameAndGivesALifePerPeriod) {
  LivesWorld l(0, 0, 10);  // R = 10 s
  l.Stored(5, 0, 0);
  l.MakeBar();
  l.Frame();
  EXPECT_EQ(l.timerText->text, "5/5");
  EXPECT_FALSE(l.life->runTimer);

  l.life->ReduceLife();
  EXPECT_EQ(l.lifeText->text, "4");
  EXPECT_EQ(l.config->exitDateTime, engine::DateTimeToText(l.w->Now()));
  l.Frame();
  EXPECT_TRUE(l.life->runTimer);
  // The recorded moment has whole seconds, so up to a second more may count as spent.
  EXPECT_GT(l.config->timer, 9.0);
  EXPECT_LT(l.config->timer, 10.0);
  EXPECT_EQ(l.timerText->text, "00:09");
  // Measured from the timer's real value, as up to a second may already be gone. Stopping 0.05 s
  // before the end and then running 0.1 s brackets the moment the life returns.
  l.w.Run(l.config->timer - 0.05);
  EXPECT_EQ(l.config->life, 4) << "the first life is back just before 10 s";
  l.w.Run(0.1);
  EXPECT_EQ(l.config->life, 5);
  l.Frame();
  EXPECT_FALSE(l.life->runTimer);
  EXPECT_EQ(l.config->timer, 0);
  EXPECT_EQ(l.timerText->text, "5/5");
}

TEST(Life, ReduceAndAddStayWithinZeroAndTheMaximum) {
  LivesWorld l;
  l.MakeBar();
  l.config->life = 0;
  l.life->ReduceLife();
  EXPECT_EQ(l.config->life, 0);
  l.config->life = 3;
  l.life->AddLife(10);
  EXPECT_EQ(l.config->life, 5);
  EXPECT_EQ(l.lifeText->text, "5");
}

TEST(Life, CountdownTextShowsHoursOnlyWhenAPeriodTakesAnHour) {
  struct Case {
    float timer;
    int hour;
    const char* text;
  } cases[] = {{247, 0, "04:07"},   {3847, 1, "01:04:07"}, {0, 0, "00:00"},     {59.99f, 0, "00:59"},
               {3600, 2, "01:00:00"}, {60, 0, "01:00"},      {-100, 0, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(Life::CountdownText(c.timer, c.hour), c.text) << c.timer;

  LivesWorld l(5, 1);  // R = 3900 s
  l.Stored(4, 3847, 0);
  l.MakeBar();
  l.Frame();
  EXPECT_EQ(l.timerText->text, "01:04:06");
}

TEST(Life, TheVeryFirstRunShowsFullLivesAndWritesThem) {
  LivesWorld l;
  l.MakeBar();
  l.Frame();
  EXPECT_EQ(l.config->life, 5);
  EXPECT_EQ(l.timerText->text, "5/5");
  engine::KeyValueStore reread(l.w.data.path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("string_life", -1), 5);
}

// The popup and its parts stay null until Open. No bar is made here, so a test that needs stored
// lives or a countdown calls MakeBar itself.
struct PopupFixture : LivesWorld {
  GameData* data = nullptr;
  LifePopup* popup = nullptr;
  engine::Text* lifeRemain = nullptr;
  engine::Text* recoveryCost = nullptr;
  engine::GameObject* button = nullptr;
  engine::GameObject* priceGroup = nullptr;

  PopupFixture() {
    w->prefs().SetInt("sound_on", 1);
    data = w->CreateObject("GameData")->AddComponent<GameData>();
    w->CreateObject("AudioManager")->AddComponent<AudioManager>();
  }
  void Open() {
    engine::GameObject* root = w->CreateObject("LifePopup(Clone)");
    popup = root->AddComponent<LifePopup>();
    lifeRemain = w->CreateObject("lifeRemain", root)->AddComponent<engine::Text>();
    button = w->CreateObject("recoveryButton", root);
    // The popup is handed the cost text but not this group, so hiding the price means going
    // through the text's parent.
    priceGroup = w->CreateObject("price", root);
    recoveryCost = w->CreateObject("recoveryCost", priceGroup)->AddComponent<engine::Text>();
    popup->lifeRemain = lifeRemain;
    popup->recoveryCost = recoveryCost;
    popup->recoveryButton = button;
    Frame();
  }
};

TEST(LifePopup, AtFullLivesShowsTheCountAndNoRefill) {
  PopupFixture p;
  p.config->life = 5;
  p.Open();
  EXPECT_EQ(p.lifeRemain->text, "Life: 5/5");
  EXPECT_FALSE(p.button->activeSelf());
  EXPECT_FALSE(p.priceGroup->activeSelf());
}

TEST(LifePopup, RefillCostsEachMissingLifeAndNeedsTheCoins) {
  PopupFixture p;
  p.Stored(3, 900, 0);
  p.MakeBar();
  // Two missing lives at 30 each cost 60, so 59 is the largest purse that must be refused. With
  // 100 the refill leaves 40.
  p.data->SavePlayerCoin(59);
  p.Open();
  EXPECT_EQ(p.lifeRemain->text, "Life: 3/5");
  EXPECT_EQ(p.popup->cost, 60);
  EXPECT_EQ(p.recoveryCost->text, "60");
  EXPECT_TRUE(p.button->activeSelf());

  p.popup->RecoveryButtonClick();  // one coin short: nothing happens
  EXPECT_EQ(p.data->GetPlayerCoin(), 59);
  EXPECT_EQ(p.config->life, 3);
  EXPECT_EQ(p.w.audio->CountPlayed("coinPay"), 0);
  EXPECT_TRUE(p.button->activeSelf());

  p.data->SavePlayerCoin(100);
  p.popup->RecoveryButtonClick();
  EXPECT_EQ(p.data->GetPlayerCoin(), 40);
  EXPECT_EQ(p.config->life, 5);
  EXPECT_EQ(p.w.audio->CountPlayed("coinPay"), 1);
  EXPECT_EQ(p.lifeRemain->text, "Life: 5/5");
  EXPECT_FALSE(p.button->activeSelf());
  EXPECT_FALSE(p.priceGroup->activeSelf());
  // The refill changes the shared lives; the bar needs a frame of its own to see them full and
  // stop.
  p.Frame();
  EXPECT_FALSE(p.life->runTimer) << "the bar stops its countdown";
  EXPECT_EQ(p.config->timer, 0);
}

}  // namespace
