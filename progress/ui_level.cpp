/*
 * Gives one map button its state by comparing its level with the highest one opened, and answers
 * clicks by that state. Start settles level and status once, and ShowStars, PlacePerson and
 * LevelClick work from them. A click passes the level to the shared LevelLoader, where the level
 * popup reads it.
 */
#include "progress/ui_level.h"

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "progress/map_marker.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/popup_opener.h"

void UILevel::Start() {
  // The order of the siblings is the numbering: moving a button in the hierarchy changes its
  // level.
  level = gameObject->GetSiblingIndex();
  if (number) number->text = std::to_string(level);
  const int opened = GameData::instance ? GameData::instance->openedLevel : 1;
  const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 0;
  if (level == opened) {
    status = MAP_LEVEL_STATUS::CURRENT;
    if (background) background->sprite = currentBackgroundSprite;
    // The last level stays current after it is won, so it shows what it earned.
    if (level == maxLevel) ShowStars();
    PlacePerson();
  } else if (level < opened) {
    status = MAP_LEVEL_STATUS::OPENED;
    if (background) background->sprite = openedBackgroundSprite;
    ShowStars();
  } else {
    status = MAP_LEVEL_STATUS::LOCKED;
    if (background) background->sprite = lockedBackgroundSprite;
    engine::GameObject* pressed = button ? button : gameObject;
    if (auto* animator = pressed->GetComponent<engine::Animator>()) animator->enabled = false;
    for (engine::Image* star : {star1, star2, star3})
      if (star) star->gameObject->SetActive(false);
  }
}

// Fills from the left: 2 stars earned give gold, gold, grey.
void UILevel::ShowStars() {
  const int n = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
  if (n <= 0) return;  // the template's own pictures stay
  engine::Image* stars[] = {star1, star2, star3};
  for (int k = 0; k < 3; ++k)
    if (stars[k]) stars[k]->sprite = k < n ? starGoldSprite : starGreySprite;
}

// Moves the one shared marker here. Its running tweens are stopped first, so an earlier bob cannot
// go on moving it, and it is reparented before its local position is read, since Bob gets that
// position in the strip's space.
void UILevel::PlacePerson() {
  engine::GameObject* person = world().Find("Person");
  engine::GameObject* strip = gameObject->parent() ? gameObject->parent()->parent() : nullptr;
  if (!person || !strip) return;
  world().tweens().StopAll(person);
  person->SetParent(strip, true);
  person->SetPosition(gameObject->position() + engine::Vec3(0, 1, 0));
  // 0.2 world units up and down, whatever the strip's scale.
  const float scale = strip->lossyScale().y;
  // At a strip scale of 0.5 this gives 0.4 local units; a scale of 0 gives no bob instead of a
  // division by zero.
  const float bob = scale != 0 ? 0.2f / scale : 0.f;
  auto* marker = person->GetComponent<MapMarker>();
  if (!marker) marker = person->AddComponent<MapMarker>();
  marker->Bob(person->transform.localPosition, bob);
}

void UILevel::LevelClick() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
  if (status == MAP_LEVEL_STATUS::LOCKED) return;
  if (LevelLoader* loader = LevelLoader::instance) {
    // Set before loading and kept when loading fails, because the popup takes its level number
    // from the loader.
    loader->level = level;
    try {
      loader->LoadLevel(false);
    } catch (const LevelLoadError&) {
      // Logged by the loader; the popup shows the default goal text.
    }
  }
  if (levelPopup) levelPopup->OpenPopup();
}
