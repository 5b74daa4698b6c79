#include "progress/life_popup.h"

#include <string>

#include "core/balances.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "progress/coin_balance_view.h"
#include "progress/life.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/not_enough_coins.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"
#include "ui/popup_templates.h"
#include "ui/ui_kit.h"

namespace {
std::string LivesText(int life, int maxLife) {
  return "Life: " + std::to_string(life) + "/" + std::to_string(maxLife);
}
}  // namespace

void LifePopup::ShowFull() {
  Configure* c = Configure::instance;
  if (lifeRemain) lifeRemain->text = LivesText(c->maxLife, c->maxLife);
  if (recoveryButton) recoveryButton->SetActive(false);
  // The price sits in its own group: the label's parent.
  if (recoveryCost) {
    engine::GameObject* group = recoveryCost->gameObject->parent();
    (group && group != gameObject ? group : recoveryCost->gameObject)->SetActive(false);
  }
}

void LifePopup::Start() {
  if (Configure::instance) ShowLives();
}

void LifePopup::ShowLives() {
  Configure* c = Configure::instance;
  shownLife_ = c->life;
  if (c->life < c->maxLife) {
    if (lifeRemain) lifeRemain->text = LivesText(c->life, c->maxLife);
    cost = (c->maxLife - c->life) * c->recoveryCostPerLife;
    if (recoveryCost) recoveryCost->text = std::to_string(cost);
    ui_kit::ShowOffer(recoveryButton, GameData::instance && GameData::instance->playerCoin >= cost);
  } else {
    ShowFull();
  }
}

void LifePopup::Update() {
  Configure* c = Configure::instance;
  if (!c) return;
  // A life that comes back while the popup is open lowers the price, and the last one takes the
  // refill away: the player never pays for lives the countdown has already given.
  if (c->life != shownLife_ && shownLife_ < c->maxLife) ShowLives();
  if (!nextLifeText) return;
  const bool missing = c->life < c->maxLife;
  nextLifeText->gameObject->SetActive(missing);
  if (missing) nextLifeText->text = "Next life in " + Life::CountdownText(c->timer, c->lifeRecoveryHour);
}

void LifePopup::RecoveryButtonClick() {
  Configure* c = Configure::instance;
  GameData* data = GameData::instance;
  if (!c || !data || c->life >= c->maxLife) return;
  // Too few coins: nothing is bought and nothing changes; the button shakes and says why.
  if (data->playerCoin < cost) {
    ShowNotEnoughCoins(recoveryButton);
    return;
  }
  {
    // The coins and the lives are one change: a kill at any moment leaves both or neither.
    GameData::OneSave together(*data);
    data->SavePlayerCoin(TakeFromBalance(data->playerCoin, cost));
    if (engine::GameObject* bar = world().Find("LifeBar"))
      if (auto* life = bar->GetComponent<Life>()) life->AddLife(c->maxLife);
    // Without a lives bar on screen the state is still filled.
    c->life = c->maxLife;
    c->SaveLifeInfo();
  }
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  RefreshMapCoinLabel(world());
  shownLife_ = c->life;
  ShowFull();
}

void BuildLifePopup(engine::GameObject& root) {
  using engine::GameObject;
  using namespace ui_kit;
  constexpr engine::Vec2 kWideButton{360, 110};
  GameObject* panel = MakePopupPanel(root, 560, 560, "Lives");
  auto* popup = root.AddComponent<LifePopup>();
  MakeImage(panel, "Heart", "UI/icon_heart", {0, 110}, {120, 120});
  popup->lifeRemain = MakeText(panel, "lifeRemain", "", {0, -10}, {460, 60}, 44);
  popup->nextLifeText = MakeText(panel, "nextLifeText", "", {0, -62}, {460, 50}, 32);
  AnimatedButton* refill = MakeButton(panel, "recoveryButton", "UI/button_green", {0, -150}, kWideButton, "",
                                      [popup] { popup->RecoveryButtonClick(); });
  popup->recoveryButton = refill->gameObject;
  MakeText(refill->gameObject, "Label", "Refill", {-70, 11}, {160, 60}, 40, kCream);
  // The price group: a coin and the price.
  GameObject* price = refill->gameObject->world().CreateObject("price", refill->gameObject);
  price->transform.localPosition = {80, 11, 0};
  MakeImage(price, "Coin", "UI/icon_coin", {-35, 0}, {56, 56});
  popup->recoveryCost = MakeText(price, "recoveryCost", "", {35, 0}, {90, 56}, 40, kCream);
  AddCloseButton(root, panel);
}

void RegisterLifePopupTemplate(engine::World& world) {
  world.resources().RegisterTemplate(PopupPrefabs::LifePopup, [](engine::GameObject& o) { BuildLifePopup(o); });
}
