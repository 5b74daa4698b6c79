#pragma once
// UILevel: one level button of the map. Its level is its index among its siblings; when the map
// is entered it becomes opened (stars shown), current (the player's marker bobs above it) or
// locked (no press animation, stars hidden). A click on an open level chooses it and opens the
// level popup; a locked one only clicks.
#include <string>

#include "core/vocabulary.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class PopupOpener;

class UILevel : public engine::Behaviour {
 public:
  int level = 0;
  MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
  engine::Image* background = nullptr;
  engine::Text* number = nullptr;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;
  std::string openedBackgroundSprite, currentBackgroundSprite, lockedBackgroundSprite;
  std::string starGoldSprite, starGreySprite;
  engine::GameObject* button = nullptr;
  PopupOpener* levelPopup = nullptr;

  void Start() override;
  void LevelClick();

 private:
  void ShowStars();
  void PlacePerson();
};
