// A purchase the balance does not cover, in the booster shop, the lose popup and the lives popup:
// nothing is bought and nothing changes; the button shakes and "Not enough coins" shows for a moment.
#include <gtest/gtest.h>

#include "core/configure.h"
#include "progress/ui_booster_popup.h"
#include "tests/game/rewards_fixture.h"
#include "ui/not_enough_coins.h"
#include "ui/popup_opener.h"

using engine::GameObject;
using rewards_test::RewardsWorld;

namespace {

struct Shop {
  const char* prefab;
  const char* button;
};

const Shop kShops[] = {{"Prefabs/Popups/SingleBoosterPopup", "Buy1Button"},
                       {"Prefabs/Popups/OvenBoosterPopup", "Buy2Button"},
                       {"Prefabs/Popups/LosePopup", "SkipButton"},
                       {"Prefabs/Popups/LosePopup", "KeepPlayingButton"},
                       {"Prefabs/Popups/LifePopup", "recoveryButton"}};

void SetPrices(Configure& c) {
  c.singleBreakerCost1 = 50;
  c.ovenBreakerCost2 = 320;
  c.package1Amount = 3;
  c.package2Amount = 10;
  c.skipLevelCost = 200;
  c.keepPlayingCost = 90;
  c.maxLife = 5;
  c.life = 2;
  c.recoveryCostPerLife = 30;
}

float Brightness(GameObject* button) { return button->GetComponent<engine::Image>()->color.r; }

// Opens the shop's popup with the prices above and gives its paid button (null when missing).
GameObject* OpenShop(RewardsWorld& r, const Shop& shop, GameObject*& popup) {
  SetPrices(*r.config);
  RegisterBoosterPopupTemplates(*r.w);
  popup = AddPopupOpener(*r.w->CreateObject("Opener"), shop.prefab)->OpenPopup();
  if (!popup) return nullptr;
  r.Run(0.6);
  return ui_tap::FindUnder(popup, shop.button);
}

// The offer says before the tap whether the balance reaches it: dimmed when it does not.
TEST(NotEnoughCoins, AnOfferIsDimmedOnlyWhileTheBalanceDoesNotReachIt) {
  for (const Shop& shop : kShops) {
    for (const int coins : {20, 1000}) {
      SCOPED_TRACE(std::string(shop.prefab) + " " + shop.button + " with " + std::to_string(coins));
      RewardsWorld r(coins);
      GameObject* popup = nullptr;
      GameObject* button = OpenShop(r, shop, popup);
      ASSERT_NE(button, nullptr);
      if (coins < 90) EXPECT_LT(Brightness(button), 1.f);
      else EXPECT_EQ(Brightness(button), 1.f);
    }
  }
}

TEST(NotEnoughCoins, TheButtonShakesTheNoteShowsAndNothingChanges) {
  for (const Shop& shop : kShops) {
    SCOPED_TRACE(std::string(shop.prefab) + " " + shop.button);
    RewardsWorld r(20);
    Configure& c = *r.config;
    GameObject* popup = nullptr;
    GameObject* button = OpenShop(r, shop, popup);
    ASSERT_NE(button, nullptr);
    const std::string file = r.data->PrepareGameData();

    r.Tap(button);
    r.Run(0.15);
    GameObject* note = r.canvas->FindChild(kNotEnoughCoinsNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(ui_tap::FindUnder(note, "Text")->GetComponent<engine::Text>()->text, "Not enough coins");
    EXPECT_GT(note->position().y, button->position().y) << "above the button";
    EXPECT_TRUE(r.w->tweens().IsRunningOn(button)) << "the button shakes";
    r.Run(0.1);
    EXPECT_NE(button->worldRotationZ(), popup->worldRotationZ());

    r.Tap(button);  // again: one note, the shake starts over
    r.Run(0.15);
    int notes = 0;
    for (GameObject* o : r.canvas->children()) notes += o->name == kNotEnoughCoinsNote ? 1 : 0;
    EXPECT_EQ(notes, 1);

    r.Run(1.5);
    EXPECT_EQ(r.canvas->FindChild(kNotEnoughCoinsNote), nullptr) << "the note goes";
    EXPECT_FLOAT_EQ(button->transform.localEulerAngles.z, 0.f) << "the shake ends at rest";
    EXPECT_EQ(r.data->PrepareGameData(), file) << "coins and stocks as they were";
    EXPECT_EQ(r.SavedCoins(), 20);
    EXPECT_EQ(c.life, 2);
    EXPECT_EQ(r.Played("coinPay"), 0);
    EXPECT_NE(r.w->Find(popup->name), nullptr) << "the popup stays open";
  }
}

}  // namespace
