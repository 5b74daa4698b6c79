#pragma once
// UILosePopup: the dialog of a level out of moves. Leave for the map, replay the level, skip it
// for coins (it counts as won with the score so far; offered on a level not won before), or buy
// five more moves and play on.
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class Board;
class SceneTransition;

class UILosePopup : public engine::Behaviour {
 public:
  SceneTransition* toMap = nullptr;
  engine::Text* keepCost = nullptr;
  engine::Text* skipCost = nullptr;
  // The player's coins, shown beside the offers.
  engine::Text* coinText = nullptr;
  // A row of the level's goals, each with what is left of it (a tick for a goal met), filled when
  // the popup first runs.
  engine::GameObject* goalsLeft = nullptr;
  // The two paid buttons; shown dimmed while the coins do not reach the price, when a press shakes
  // the button and says so.
  AnimatedButton* keepButton = nullptr;
  AnimatedButton* skipButton = nullptr;

  void Start() override;

  // Skip is offered only on a level not won before.
  static bool SkipOffered();

  void ExitButtonClick();
  void ReplayButtonClick();
  void SkipButtonClick();
  void KeepPlayingBtn();

 private:
  void GoToMap();
  void ShowGoalsLeft();
  Board* FindBoard() const;
  // Takes the price of a paid choice; false when a choice was made already or the balance does not
  // cover it (the button then shakes and says why).
  bool PayForChoice(int cost, AnimatedButton* button);
  // One choice per popup: a second tap while the fade or the closing runs would pay twice.
  bool chosen_ = false;
};
