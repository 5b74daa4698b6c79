#include "progress/ui_level_popup.h"

#include "core/configure.h"
#include <algorithm>

#include "core/game_data.h"
#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "progress/life.h"
#include "progress/map_scene.h"
#include "ui/popup_opener.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

// Missing data or an unknown slot counts as an empty stock, which sends a click to the purchase
// popup instead of a selection.
int UILevelPopup::Stock(int slot) {
  const GameData* data = GameData::instance;
  if (!data) return 0;
  switch (slot) {
    case 1: return data->beginFiveMoves;
    case 2: return data->beginRainbow;
    case 3: return data->beginBombBreaker;
    default: return 0;
  }
}

int UILevelPopup::Gate(int slot) {
  const Configure* c = Configure::instance;
  if (!c) return 0;
  switch (slot) {
    case 1: return c->beginFiveMovesLevel;
    case 2: return c->beginRainbowLevel;
    default: return c->beginBombBreakerLevel;
  }
}

// The result refers to the field inside Configure, so assigning to it changes the choice itself.
// Configure must exist: callers check that first.
bool& UILevelPopup::Selected(int slot) {
  Configure& c = *Configure::instance;
  switch (slot) {
    case 1: return c.beginFiveMoves;
    case 2: return c.beginRainbow;
    default: return c.beginBombBreaker;
  }
}

void UILevelPopup::Show(engine::Image* image, bool shown) {
  if (image) image->gameObject->SetActive(shown);
}

void UILevelPopup::ShowNumberGroup(int i, bool shown) {
  if (!number[i]) return;
  // Hiding the parent takes along whatever surrounds the number. When that parent is the popup
  // itself, only the number is switched, or the whole popup would vanish.
  engine::GameObject* group = number[i]->gameObject->parent();
  (group && group != gameObject ? group : number[i]->gameObject)->SetActive(shown);
}

void UILevelPopup::Start() {
  const LevelLoader* loader = LevelLoader::instance;
  const int level = loader ? loader->level : 0;
  if (levelText) levelText->text = "Level " + std::to_string(level);
  if (!Configure::instance) return;
  for (int slot = 1; slot <= 3; ++slot) Selected(slot) = false;

  const int n = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
  engine::Image* stars[] = {star1, star2, star3};
  for (int k = 0; k < 3; ++k) Show(stars[k], k < n);
  if (loader && loader->IsLoaded()) {
    const int scores[] = {loader->score1Star, loader->score2Star, loader->score3Star};
    for (int k = 0; k < 3; ++k)
      if (starScore[k]) starScore[k]->text = std::to_string(scores[k]);
  }
  if (targetText && loader) {
    targetText->text = loader->targetText;
    // A long goal text is set smaller so that its lines stay above the start boosters.
    targetText->fontSize = ui_kit::FittingFontSize(targetText->text, targetText->gameObject->size, 34, 22);
  }

  for (int slot = 1; slot <= 3; ++slot) {
    const int i = slot - 1;
    const int s = Stock(slot);
    const int g = Gate(slot);
    available[i] = level >= g;
    if (available[i]) {
      Show(tick[i], false);
      if (number[i]) number[i]->text = s < 1 ? "0" : std::to_string(s);
      Show(add[i], s < 1);
    } else {
      if (number[i]) number[i]->text = "0";
      ShowNumberGroup(i, false);
      Show(add[i], false);
      Show(tick[i], false);
      Show(booster[i], false);
      Show(locked[i], true);
      if (lockedText[i]) lockedText[i]->text = "Require\nLevel " + std::to_string(g);
    }
  }
}

void UILevelPopup::BeginBoosterClick(int slot) {
  if (slot < 1 || slot > 3 || !Configure::instance) return;
  const int i = slot - 1;
  if (!available[i]) return;
  if (Stock(slot) < 1) {
    // One shop at a time: a second one left open under the first would sell the same stock again.
    if (beginBoosterPopup[i] && !world().Find("BeginBooster" + std::to_string(slot) + "Popup(Clone)"))
      beginBoosterPopup[i]->OpenPopup();
    return;
  }
  bool& selected = Selected(slot);
  selected = !selected;
  // The stock stays in view beside the tick: the player sees how many are left to choose.
  Show(tick[i], selected);
}

void UILevelPopup::PlayButtonClick() {
  Configure* c = Configure::instance;
  if (!c) return;
  // A level whose file is missing or damaged would cost a life for a board that is never built.
  if (LevelLoader* loader = LevelLoader::instance; loader && !loader->IsLoaded()) {
    engine::Log::Error("Level " + std::to_string(loader->level) + " cannot be played: its level file cannot be read");
    return;
  }
  // A second tap during the fade would spend a second life for the same start.
  if (Transition::IsRunning()) return;
  if (c->life < 1) {
    if (engine::GameObject* map = world().Find("MapScene"))
      if (auto* controller = map->GetComponent<MapScene>()) controller->LifeButtonClick();
    return;
  }
  engine::GameObject* bar = world().Find("LifeBar");
  if (Life* life = bar ? bar->GetComponent<Life>() : nullptr) {
    life->ReduceLife();
  } else {
    // No lives bar on screen: the same spending, with its moment.
    c->life = std::max(c->life - 1, 0);
    c->exitDateTime = engine::DateTimeToText(world().Now());
    c->SaveLifeInfo();
  }
  if (transition) transition->PerformTransition();
}
