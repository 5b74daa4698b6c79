// The map's rewards and purchases, cut after each file they write (where a kill would leave the
// data folder): the next start finds each wholly done or not at all, never the coins without
// what they paid for or the reward without its coins.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/store_keys.h"
#include "engine/date_time.h"
#include "tests/game/map_fixture.h"
#include "tests/game/saved_states.h"

namespace {

constexpr engine::Ticks kHour = 3600LL * engine::kTicksPerSecond;

struct Cut {
  const char* what;
  std::function<void(MapWorld&)> before;  // on the map, before the action
  std::function<void(MapWorld&)> act;
};

// The wheel's popup opened; `button` pressed when it has come in, and the spin played out.
void Spin(MapWorld& m, const char* button) {
  m.Tap(m.Named("LuckySpinButton"));
  m.TapIn("LuckySpinPopup(Clone)", button);
  m.w.Run(6);
}

const Cut kCuts[] = {
    {"the chest", [](MapWorld&) {},
     [](MapWorld& m) {
       m.Tap(m.Named("ChestButton"));
       m.w.Run(6);
     }},
    {"the free spin", [](MapWorld&) {}, [](MapWorld& m) { Spin(m, "FreeTurnButton"); }},
    {"a paid spin",
     [](MapWorld& m) {
       m.w->prefs().SetString(StoreKeys::LastFreeTurnTimeTicks, std::to_string(m.w->Now() - kHour));
       m.w->random().Seed(2);  // a sector other than the one worth the price, which would look like no spin
     },
     [](MapWorld& m) { Spin(m, "PaidTurnButton"); }},
    {"the daily reward",
     [](MapWorld& m) {
       m.w->prefs().SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(m.w->Now() - 48 * kHour));
     },
     [](MapWorld& m) {
       m.w.Run(0.2);
       m.Tap(m.Named("DailyRewardButton"));
       m.TapIn("DailyRewardPanel", "ClaimButton");
       m.w.Run(1.5);
     }},
    {"the lives refill",
     [](MapWorld& m) {
       m.w->prefs().SetInt(Configure::stringLife, 2);
       m.w->prefs().SetFloat(Configure::stringTimer, 600);
       m.w->prefs().SetString(Configure::exit_date_time, engine::DateTimeToText(m.w->Now()));
     },
     [](MapWorld& m) {
       m.Tap(m.Named("LifeBar"));
       m.TapIn("LifePopup(Clone)", "recoveryButton");
       m.w.Run(0.5);
     }},
    {"a start booster",
     [](MapWorld& m) { m.config().beginFiveMovesLevel = 1; },
     [](MapWorld& m) {
       m.Tap(m.Button(1));
       m.TapIn("LevelPopup(Clone)", "BeginBooster1");
       m.TapIn("BeginBooster1Popup(Clone)", "Buy1Button");
       m.w.Run(0.8);
     }},
};

TEST(WholeSaves, EachRewardAndPurchaseOfTheMapIsFoundWholeOrNotAtAllAfterEveryFileItWrites) {
  for (const Cut& cut : kCuts) {
    SCOPED_TRACE(cut.what);
    MapWorld m;
    m.data().SavePlayerCoin(1000);
    cut.before(m);
    m.Enter();
    // What is on the disk is what the player has: nothing held in memory only.
    m.config().SaveLifeInfo();
    m.data().SaveGameData(m.data().PrepareGameData());
    const engine::Ticks since = m.w->Now();
    const std::string before = saved_states::SeenLive(*m.w, since);
    std::optional<saved_states::Recorder> recorder(std::in_place, *m.w);
    cut.act(m);
    const std::string after = saved_states::SeenLive(*m.w, since);
    EXPECT_NE(after, before) << "the action took nothing and gave nothing";
    saved_states::ExpectEachStartFindsAWholeState(*recorder, since, {before, after});
  }
}

}  // namespace
