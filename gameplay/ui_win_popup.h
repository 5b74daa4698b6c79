#pragma once
// UIWinPopup: the dialog of a won level. It shows the level, the score and the star bonus, gives
// back the life spent to start the level, and brings in the stars one by one with a sound and a
// burst each. Its two buttons lead back to the map, one of them with the next level's popup open.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AudioManager;
class SceneTransition;

class UIWinPopup : public engine::Behaviour {
 public:
  engine::Text* levelText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* bonusText = nullptr;
  engine::Text* buttonText = nullptr;
  // The coin beside the bonus; hidden when the win pays none.
  engine::Image* bonusCoin = nullptr;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;
  SceneTransition* toMap = nullptr;

  void Start() override;
  engine::Routine ShowStars();
  // Back to the map, which then opens the next level's popup by itself (none after the last level).
  void NextLevelClick();
  // Back to the map.
  void MapClick();

 private:
  bool chosen_ = false;  // one choice: a second tap during the fade must not change where it leads

  void ShowStar(engine::Image* star, void (AudioManager::*sound)());
  static void Hide(engine::Image* star);
};
