#include "progress/map_scene.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "progress/ui_level.h"
#include "ui/back_key.h"
#include "ui/popup_opener.h"

std::string StarProgressText() {
  const GameData* data = GameData::instance;
  const int opened = data ? data->openedLevel : 1;
  // Only a damaged file opens a level past the last or holds stars outside 0 to 3: the count stays
  // within the levels there are and the stars a level can earn.
  const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 0;
  const int64_t levels = maxLevel > 0 ? std::min(opened, maxLevel) : opened;
  int64_t stars = 0;
  for (int64_t k = 1; k <= levels; ++k) stars += data ? std::clamp(data->GetLevelStar(static_cast<int>(k)), 0, 3) : 0;
  return std::to_string(stars) + "/" + std::to_string(3 * levels);
}

float MapScene::StripY() const { return scrollContent ? scrollContent->transform.localPosition.y : 0.f; }

// Takes the first button marked CURRENT; with no such button, or no level list, the result is 0,
// the strip's bottom.
float MapScene::CurrentLevelY() const {
  if (!levels) return 0;
  for (engine::GameObject* child : levels->children())
    if (auto* button = child->GetComponent<UILevel>(); button && button->status == MAP_LEVEL_STATUS::CURRENT)
      return child->transform.localPosition.y;
  return 0;
}

void MapScene::Start() {
  const engine::Camera& camera = world().camera();
  if (camera.screenWidth > 0) canvasHeight = static_cast<float>(camera.screenHeight) / camera.screenWidth * 720.f;
  UpdateCoinAmountLabel();
  if (Configure* c = Configure::instance; c && c->autoPopup > 0 && c->maxLevel >= c->autoPopup)
    StartRoutine(AutoOpenPopup(), "AutoOpenPopup");
  if (starText) starText->text = StarProgressText();

  float y = CurrentLevelY();
  const int chosen = LevelLoader::instance ? LevelLoader::instance->level : 0;
  if (chosen != 0 && levels && chosen >= 0 && chosen < static_cast<int>(levels->children().size()))
    y = levels->children()[static_cast<size_t>(chosen)]->transform.localPosition.y;
  if (scrollContent) scrollContent->transform.localPosition = {0, canvasHeight * 0.5f - y, 0};
  // A level near an end of the strip cannot be centred: the strip stops at its end rather than
  // showing the empty ground past it (and springing back).
  if (scrollView && scrollView->content.get() == scrollContent) scrollView->SetContentY(StripY(), true);
}

engine::Routine MapScene::AutoOpenPopup() {
  co_await engine::Wait(0.5);
  Configure* c = Configure::instance;
  // A level the player chose meanwhile stands: its popup is not covered by another one, and the
  // level its Play starts is still the one it shows.
  if (world().Find("LevelPopup(Clone)")) {
    // Clearing the request on this path too keeps the popup from opening by itself on a later
    // visit to the map.
    if (c) c->autoPopup = 0;
    co_return;
  }
  if (LevelLoader* loader = LevelLoader::instance; loader && c) {
    // The level is set before LoadLevel and the popup opens after it, so the popup finds the
    // loader already on the requested level.
    loader->level = c->autoPopup;
    try {
      loader->LoadLevel(false);
    } catch (const LevelLoadError&) {
      // The loader has logged it; the popup shows what it has.
    }
  }
  if (c) c->autoPopup = 0;
  if (levelPopup) levelPopup->OpenPopup();
  co_await engine::Wait(0.5);
}

void MapScene::Update() {
  const float t = CurrentLevelY();
  const float a = canvasHeight * 0.5f - t;
  const float c = StripY();
  if (foundTarget) {
    // Out of the visible band (200 below, 250 above): the button is brought back to full size.
    if (!(a - canvasHeight * 0.5f + 200 < c && c < a + canvasHeight * 0.5f - 250))
      foundTarget->transform.localScale = engine::Vec3::One();
    foundTarget->SetActive(true);
  }
  // Back closes the top dialog, whatever it is (the level popup among them); only the bare map
  // quits, so that a press meant for a dialog never ends the game.
  if (world().input().backPressedThisFrame() && !BackToTopDialog(world())) world().Quit();
}

void MapScene::UpdateCoinAmountLabel() {
  if (coinText && GameData::instance) coinText->text = std::to_string(ShownCoinBalance(world()));
}

// Looks for the popup's instance by name, so a second tap does not stack another copy over it.
void MapScene::OpenUnlessOpen(PopupOpener* opener, const char* objectName) {
  if (opener && !world().Find(objectName)) opener->OpenPopup();
}

void MapScene::LifeButtonClick() { OpenUnlessOpen(lifePopup, "LifePopup(Clone)"); }
void MapScene::LuckySpinButtonClick() { OpenUnlessOpen(luckySpinPopup, "LuckySpinPopup(Clone)"); }
void MapScene::SettingsButtonClick() { OpenUnlessOpen(settingsPopup, "SettingsPanel(Clone)"); }
void MapScene::AreYouSure() { OpenUnlessOpen(areYouSure, "AreYouSure(Clone)"); }

void MapScene::FoundTargetButtonClick() {
  // Stopping the running glide first keeps two routines from moving the strip at once.
  StopRoutine("ScrollToCurrent");
  StartRoutine(ScrollToCurrent(), "ScrollToCurrent");
}

engine::Routine MapScene::ScrollToCurrent() {
  if (!scrollContent) co_return;
  if (scrollView) scrollView->StopMovement();
  // The cap at 0 keeps the strip's bottom from lifting off the screen's lower edge when the
  // current level is near the start.
  const float target = std::min(canvasHeight * 0.5f - CurrentLevelY(), 0.f);
  const float from = StripY();
  const float step = static_cast<float>(engine::World::kFixedDeltaTime);
  float progress = step;
  while (true) {
    co_await engine::FixedTick();
    // A finger on the strip takes over.
    if (scrollView && scrollView->tracking()) co_return;
    scrollContent->transform.localPosition.y = from + (target - from) * std::clamp(progress, 0.f, 1.f);
    if (progress <= 1) {
      // Progress grows by one fixed step per tick, so the glide takes about one second whatever
      // the distance; the last pass sets the exact target.
      progress += step;
    } else {
      scrollContent->transform.localPosition.y = target;
      co_return;
    }
  }
}
