// The coin-collecting effect: its pool, the spread of both modes, the flight to the counter and
// the sound rule; and the coin counter roll every counter shares.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/ui.h"
#include "gameplay/coin_counter_roll.h"
#include "gameplay/collectable_item.h"
#include "gameplay/collecting_animation.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/get_coins_to_watch_ad.h"
#include "progress/item_displayer.h"
#include "tests/game/rewards_fixture.h"

using engine::GameObject;
using rewards_test::RewardsWorld;

namespace {

// Builds the effect by hand on the fixture's canvas, so the sound mode and the spread can be
// chosen per test. Coins start under `pop` and head for `coinCounter`. The controller's fields
// must be filled in before `CollectItem` is called, because the first coin leaves within that
// call.
struct EffectWorld : RewardsWorld {
  CollectingEffectController* effect = nullptr;
  GameObject* pop = nullptr;
  explicit EffectWorld(PLAY_SOUND_MODE sound = PLAY_SOUND_MODE::NONE, EXPANSION_MODE spread = EXPANSION_MODE::UPWARD) {
    GameObject* holder = w->CreateObject("CollectingEffect", canvas);
    effect = holder->AddComponent<CollectingEffectController>();
    effect->_playSoundMode = sound;
    effect->_expansionMode = spread;
    effect->_itemDisplayer = coinCounter;
    pop = w->CreateObject("PopPosition", canvas);
    pop->transform.localPosition = {-200, -300, 0};
    effect->_popPosition = pop;
    effect->_itemPrefab = kCollectingCoinPrefab;
    effect->_audioSource = holder->AddComponent<engine::AudioSource>();
    effect->_audioSource->clip = w->resources().LoadClip("coinCollect");
  }
  // Landed coins stay in `_itemList` for reuse, so its size says how many coins were ever made;
  // only the flag on each entry tells which are in flight.
  int Running() const {
    int n = 0;
    for (auto* c : effect->_itemList) n += c->_animationRunning ? 1 : 0;
    return n;
  }
};

TEST(CollectingEffect, EmitsOneCoinEveryFifthOfASecondAndReusesLandedCoins) {
  EffectWorld e;
  e.effect->CollectItem(5);
  EXPECT_EQ(e.effect->_itemList.size(), 1u) << "the first coin at once";
  e.Run(0.21);
  EXPECT_EQ(e.effect->_itemList.size(), 2u);
  // Coins leave at 0, 0.2, 0.4, 0.6 and 0.8 s, and 1.01 s have now passed. Five entries also mean
  // that the first coin was still flying when the fifth left; otherwise it would have been reused.
  e.Run(0.8);
  ASSERT_EQ(e.effect->_itemList.size(), 5u);
  const std::vector<CollectingAnimation*> first = e.effect->_itemList;
  for (auto* coin : first) EXPECT_EQ(coin->gameObject->parent(), e.pop) << "placed under the pop position";

  e.Run(3);
  EXPECT_EQ(e.Running(), 0) << "all five have landed";
  for (auto* coin : first) EXPECT_FALSE(coin->_image->enabled) << "a landed coin hides";
  e.effect->CollectItem(5);
  e.Run(1);
  // Comparing the pointers in order shows more than an equal size would: no coin was added,
  // replaced or moved within the list.
  EXPECT_EQ(e.effect->_itemList, first) << "the same five coins fly again";
}

TEST(CollectingEffect, ACoinStillFlyingIsNeverHandedOutTwice) {
  EffectWorld e;
  e.effect->CollectItem(3);
  e.Run(0.5);  // the three are out
  ASSERT_EQ(e.effect->_itemList.size(), 3u);
  // Entries 0 and 1 are still flying; entry 2 is made to have landed.
  e.effect->_itemList[2]->StopAllRoutines();
  // Stopping the routines ends the movement, but an entry counts as free by this flag, so the test
  // clears it as well.
  e.effect->_itemList[2]->_animationRunning = false;
  CollectingAnimation* third = e.effect->_itemList[2];
  e.effect->CollectItem(3);
  e.Run(0.5);
  // Three entries plus two new ones: each busy coin costs a new one, and the freed entry covers
  // the remaining emission.
  ASSERT_EQ(e.effect->_itemList.size(), 5u) << "two new coins for the first two emissions";
  EXPECT_TRUE(e.effect->_itemList[3]->_animationRunning);
  EXPECT_TRUE(e.effect->_itemList[4]->_animationRunning);
  EXPECT_TRUE(third->_animationRunning) << "entry 2 was free and is reused for the third";
}

TEST(CollectingEffect, WithoutACoinTemplateNothingFliesAndNothingBreaks) {
  EffectWorld e;
  e.effect->_itemPrefab = "Prefabs/Rewards/NoSuchCoin";
  e.effect->CollectItem(3);
  e.Run(1);
  // The list must stay empty rather than collect null entries, since code that walks it, such as
  // `Running`, dereferences every pointer.
  EXPECT_TRUE(e.effect->_itemList.empty());
}

TEST(CollectingEffect, UpwardKeepsTheSidewaysDriftWhileExplosionSlowsBothWays) {
  for (EXPANSION_MODE mode : {EXPANSION_MODE::UPWARD, EXPANSION_MODE::EXPLOSION}) {
    SCOPED_TRACE(static_cast<int>(mode));
    EffectWorld e(PLAY_SOUND_MODE::NONE, mode);
    e.effect->CollectItem(1);
    CollectingAnimation* coin = e.effect->_itemList.at(0);
    std::vector<engine::Vec3> steps;
    engine::Vec3 last = coin->gameObject->transform.localPosition;
    // The spread lasts 1 / (0.02 × 2) = 25 ticks.
    for (uint64_t tick = e.w->fixedTickCount(); e.w->fixedTickCount() < tick + 24;) {
      e.Frame();
      const engine::Vec3 now = coin->gameObject->transform.localPosition;
      // Frames of 1/60 s are shorter than a tick of 0.02 s, so in some frames the coin does not
      // move. Skipping those keeps zero steps out of the comparison. Stopping after 24 of the 25
      // ticks keeps the flight to the counter out of it too.
      if (now.x != last.x || now.y != last.y) steps.push_back(now - last);
      last = now;
    }
    // Guards the indexing below and leaves enough ticks between the two compared steps for the
    // slowdown to show.
    ASSERT_GE(steps.size(), 10u);
    const engine::Vec3 a = steps[1], b = steps.back();
    if (mode == EXPANSION_MODE::UPWARD) {
      EXPECT_FLOAT_EQ(a.x, b.x) << "the same sideways step every tick";
      EXPECT_GT(a.y, 0.f);
      EXPECT_LT(b.y, a.y * 0.2f) << "the rise dies away";
    } else {
      EXPECT_LT(std::abs(b.x), std::abs(a.x) * 0.2f);
      EXPECT_LT(std::abs(b.y), std::abs(a.y) * 0.2f);
      // Equal ratios mean the direction is kept while the speed falls: a step of (8, 4) that
      // shrinks to (0.8, 0.4) gives 0.1 both ways.
      EXPECT_NEAR(b.x / a.x, b.y / a.y, 1e-3) << "both ways slow down together";
    }
  }
}

TEST(CollectingEffect, CoinsEndOnTheCounterAndPlayTheSoundWhenTheModeSays) {
  struct Case {
    PLAY_SOUND_MODE mode;
    // Both counts are totals since the start, so 1 and 1 means the sound played at the launch and
    // was not repeated on landing.
    int afterStart, afterLanding;
  } cases[] = {{PLAY_SOUND_MODE::NONE, 0, 0}, {PLAY_SOUND_MODE::AT_BEGINNING, 1, 1}, {PLAY_SOUND_MODE::AT_THE_END, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EffectWorld e(c.mode, EXPANSION_MODE::EXPLOSION);
    e.effect->CollectItem(1);
    e.Run(0.1);
    EXPECT_EQ(e.Played("coinCollect"), c.afterStart);
    e.coinCounter->transform.localPosition = {100, 500, 0};  // the counter moved during the flight
    e.Run(1.2);
    EXPECT_EQ(e.Played("coinCollect"), c.afterLanding);
    // World positions are compared because the coin hangs under the pop position and the counter
    // does not, so their local positions have different origins. A coin that had fixed its target
    // at launch would miss the moved counter.
    const engine::Vec3 at = e.effect->_itemList[0]->gameObject->position(), d = e.coinCounter->position();
    EXPECT_NEAR(at.x, d.x, 1e-3);
    EXPECT_NEAR(at.y, d.y, 1e-3);
  }
}

TEST(CollectingEffect, APickupPopsItsCoinsWhereItStandsAndGoes) {
  EffectWorld e;
  GameObject* pickup = e.w->CreateObject("Pickup", e.canvas);
  pickup->transform.localPosition = {120, 40, 0};
  pickup->AddComponent<CollectableItem>()->_quantity = 2;
  // Read before the trigger, because the pickup is destroyed by it and the pointer must not be
  // used afterwards.
  const engine::Vec3 at = pickup->position();
  pickup->GetComponent<CollectableItem>()->OnTriggerEnter2D();
  e.Frame();
  EXPECT_EQ(e.w->Find("Pickup"), nullptr);
  EXPECT_NEAR(e.pop->position().x, at.x, 1e-4);
  EXPECT_NEAR(e.pop->position().y, at.y, 1e-4);
  // The second coin is due 0.2 s after the first, when the pickup no longer exists, so the
  // emission cannot depend on the pickup staying alive.
  e.Run(0.3);
  EXPECT_EQ(e.effect->_itemList.size(), 2u);
}

TEST(CoinCounterRoll, CountsToTheNewValueInHalfASecond) {
  struct Case {
    int from, to;
    double e;
    int shown;
  } cases[] = {{100, 150, 0, 100}, {100, 150, 0.1, 110}, {100, 150, 0.25, 125}, {100, 150, 0.5, 150},
               {100, 150, 0.9, 150}, {100, 60, 0.25, 80}, {100, 65, 0.1, 93}};
  // The roll is linear over 0.5 s and then holds the target. From 100 to 65 at 0.1 s, a fifth of
  // the way is done: 100 - 35 × 0.2 = 93.
  for (const auto& c : cases) EXPECT_EQ(CoinRollValue(c.from, c.to, c.e), c.shown) << c.from << "->" << c.to << " at " << c.e;
}

TEST(CoinCounterRoll, TheAdvertGrantAddsToTheBalanceAsItStandsThen) {
  RewardsWorld r(100);
  auto* ad = r.coinCounter->AddComponent<GetCoinsToWatchAd>();
  ad->currentCoins = r.coinLabel;
  r.Frame();
  EXPECT_EQ(GetCoinsToWatchAd::Instance, ad);
  EXPECT_EQ(r.coinLabel->text, "100");
  // A purchase after the counter was made; like every purchase it refreshes the map's label,
  // which is also the counter's.
  r.data->SavePlayerCoin(60);
  RefreshMapCoinLabel(*r.w);
  GetCoinsToWatchAd::Instance->FreeCoinBtn();
  EXPECT_EQ(r.SavedCoins(), 65) << "saved at the reward event";
  r.Run(0.9);
  EXPECT_EQ(r.Played("coinAdd"), 0) << "shown a second later";
  RefreshMapCoinLabel(*r.w);
  EXPECT_EQ(r.coinLabel->text, "60") << "a refresh meanwhile leaves out the coins on their way";
  r.Run(0.2);
  EXPECT_EQ(r.data->playerCoin, 65);
  EXPECT_EQ(r.Played("coinAdd"), 1);
  // The label rolls from what it showed, 60, never back through the 100 the counter first saw.
  for (int frame = 0; frame < 40; ++frame) {
    r.Frame();
    const int shown = std::stoi(r.coinLabel->text);
    EXPECT_GE(shown, 60) << "frame " << frame;
    EXPECT_LE(shown, 65) << "frame " << frame;
  }
  EXPECT_EQ(r.coinLabel->text, "65");
}

TEST(CoinCounterRoll, TheFixedGrantPaysItsQuantityAtOnceAndShowsItASecondLater) {
  RewardsWorld r(40);
  auto* grant = r.coinCounter->AddComponent<ItemDisplayer>();
  grant->currentCoins = r.coinLabel;
  r.Frame();
  EXPECT_EQ(r.coinLabel->text, "40");
  grant->AddItem();
  EXPECT_EQ(r.SavedCoins(), 50);
  r.Run(0.9);
  EXPECT_EQ(r.coinLabel->text, "40");
  r.Run(0.8);
  EXPECT_EQ(r.coinLabel->text, "50");
}

}  // namespace
