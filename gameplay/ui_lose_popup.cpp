/*
 * Runs the dialog of a lost level: it shows prices, balance and unmet goals, then turns one button
 * press into a way out. Leaving, replaying and skipping all end in GoToMap, the last two after
 * storing a level number in Configure's autoPopup. Buying moves instead changes the live board and
 * closes the popup. The handlers share chosen_, so once one choice has gone through, the other
 * buttons do nothing.
 */
#include "gameplay/ui_lose_popup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/goals.h"
#include "core/balances.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/ui_top.h"
#include "level/level_loader.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/not_enough_coins.h"
#include "ui/popup.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

namespace {

// Without GameData the balance reads as 0, so an offer with a price above 0 is dimmed.
int Coins() { return GameData::instance ? GameData::instance->playerCoin : 0; }
int CurrentLevel() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

// A paid button the balance does not reach is dimmed; a press on it says why (see below).
void Offer(AnimatedButton* button, bool affordable) {
  if (button) ui_kit::ShowOffer(button->gameObject, affordable);
}

}  // namespace

void UILosePopup::Start() {
  const Configure* cfg = Configure::instance;
  const int keepPrice = cfg ? cfg->keepPlayingCost : 0;
  const int skipPrice = cfg ? cfg->skipLevelCost : 0;
  if (keepCost) keepCost->text = std::to_string(keepPrice);
  if (skipCost) skipCost->text = std::to_string(skipPrice);
  if (coinText) coinText->text = std::to_string(Coins());
  Offer(keepButton, Coins() >= keepPrice);
  Offer(skipButton, Coins() >= skipPrice);
  // Skipping a level won before would take the coins and change nothing: it is not offered, and
  // the other paid offer takes the middle of the two places.
  if (skipButton && !SkipOffered()) {
    skipButton->gameObject->SetActive(false);
    if (keepButton) {
      engine::Vec3& keep = keepButton->gameObject->transform.localPosition;
      // Halfway between the two buttons: with keep at y -10 and skip at y -135 it lands on -72.5.
      // Both are local positions, so the buttons need the same parent.
      keep.y = (keep.y + skipButton->gameObject->transform.localPosition.y) * 0.5f;
    }
  }
  ShowGoalsLeft();
}

bool UILosePopup::SkipOffered() {
  // Without GameData no level is known as won, so the offer stands.
  return !GameData::instance || !GameData::instance->HasFinished(CurrentLevel());
}

void UILosePopup::ShowGoalsLeft() {
  if (!goalsLeft || !LevelLoader::instance) return;
  const LevelLoader& level = *LevelLoader::instance;
  Board* board = FindBoard();
  std::vector<std::pair<int, goals::Goal>> shown;
  for (int order = 1; order <= 4; ++order)
    if (const goals::Goal goal = goals::GoalOf(level, order); goals::ShownInPanel(goal.type))
      shown.emplace_back(order, goal);
  constexpr float kPitch = 130;
  for (size_t k = 0; k < shown.size(); ++k) {
    const auto& [order, goal] = shown[k];
    // The board's live counter is preferred; with no board or no counter for this slot, the goal's
    // full amount is shown. Clamping at 0 turns an overshot counter into a tick rather than a
    // negative number.
    const int* counter = board ? board->TargetLeft(order) : nullptr;
    const int left = std::max(counter ? *counter : goal.amount, 0);
    const std::string name = "Goal" + std::to_string(order);
    // Centres the row around x 0 by position among the shown goals, not by order, so a hidden goal
    // leaves no gap: two goals stand at -65 and 65, three at -130, 0 and 130.
    const float x = (static_cast<float>(k) - static_cast<float>(shown.size() - 1) * 0.5f) * kPitch;
    // A goal whose template is missing or has no sprite loses only its picture; its number or tick
    // is still drawn.
    if (const engine::Template* t = world().resources().LoadTemplate(goals::PictureTemplate(goal.type, goal.color));
        t && !t->root.sprite.empty())
      ui_kit::MakeImage(goalsLeft, name, t->root.sprite, {x, 14}, {76, 76});
    if (left > 0)
      ui_kit::MakeText(goalsLeft, name + "Left", std::to_string(left), {x, -44}, {110, 40}, 32, ui_kit::kTitle);
    else
      ui_kit::MakeImage(goalsLeft, name + "Tick", "UI/icon_tick", {x, -44}, {44, 44});
  }
}

Board* UILosePopup::FindBoard() const {
  engine::GameObject* object = world().Find("Board");
  return object ? object->GetComponent<Board>() : nullptr;
}

void UILosePopup::GoToMap() {
  if (toMap) Transition::LoadLevel(world(), toMap->scene, toMap->duration, toMap->color);
}

void UILosePopup::ExitButtonClick() {
  if (chosen_) return;
  chosen_ = true;
  GoToMap();
}

void UILosePopup::ReplayButtonClick() {
  if (chosen_) return;
  chosen_ = true;
  if (Configure::instance) Configure::instance->autoPopup = CurrentLevel();
  GoToMap();
}

bool UILosePopup::PayForChoice(int cost, AnimatedButton* button) {
  GameData* data = GameData::instance;
  // A refused payment leaves chosen_ false, so the player can still take another way out.
  if (chosen_ || !data) return false;
  if (data->playerCoin < cost) {
    ShowNotEnoughCoins(button ? button->gameObject : nullptr);
    return false;
  }
  chosen_ = true;
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  data->SavePlayerCoin(TakeFromBalance(data->playerCoin, cost));
  return true;
}

void UILosePopup::SkipButtonClick() {
  if (!Configure::instance || !SkipOffered()) return;
  {
    // The price and the level it buys are one change: a kill never keeps the coins without the level.
    auto together = GameData::Together();
    if (!PayForChoice(Configure::instance->skipLevelCost, skipButton)) return;
    if (Board* board = FindBoard()) board->SaveLevelInfo();
  }
  // Skipping level 7 stores 8. This stands after the block, so the joint save has ended before the
  // scene change begins.
  Configure::instance->autoPopup = CurrentLevel() + 1;
  GoToMap();
}

void UILosePopup::KeepPlayingBtn() {
  // The payment is tested last because it takes the coins; everything below it runs only once they
  // are paid.
  if (!Configure::instance || !PayForChoice(Configure::instance->keepPlayingCost, keepButton)) return;
  if (Board* board = FindBoard()) {
    // Five moves, whatever the five-moves start booster gives.
    board->moveLeft = 5;
    // The board holds its top bar through a more general type; a display that is not a UITop is
    // passed over.
    if (auto* top = dynamic_cast<UITop*>(board->UITop)) top->Set5Moves();
    board->checkHintCall = 0;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->Hint();
  }
  ClosePopupNamed(world(), "LosePopup(Clone)");
}
