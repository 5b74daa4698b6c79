#pragma once
// The lives popup: shows the lives and sells a refill of every missing life for coins.
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

class LifePopup : public engine::Behaviour {
 public:
  engine::Text* lifeRemain = nullptr;
  engine::Text* recoveryCost = nullptr;          // inside the group that shows the price
  engine::GameObject* recoveryButton = nullptr;  // the refill button
  int cost = 0;                                  // refill price of the lives missing
  engine::Text* nextLifeText = nullptr;           // "Next life in 12:34" while lives are missing

  void Start() override;
  void Update() override;
  void RecoveryButtonClick();

 private:
  // The count, and the price of the lives missing now; or the full count without a refill.
  void ShowLives();
  void ShowFull();
  int shownLife_ = 0;
};

// The popup's template (PopupPrefabs::LifePopup), and its builder.
void RegisterLifePopupTemplate(engine::World& world);
void BuildLifePopup(engine::GameObject& root);
