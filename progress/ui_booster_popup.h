#pragma once
// UIBoosterPopup: the small shop of one booster, with a small and a large package for coins. The
// stock is set to the package's amount (the shop is offered only when the stock is empty). Bought
// during play, the booster bar shows the new stock, the popup closes and the booster is armed.
#include <string>

#include "core/vocabulary.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

class UIBoosterPopup : public engine::Behaviour {
 public:
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  engine::Text* cost1 = nullptr;
  engine::Text* cost2 = nullptr;
  engine::Text* coinText = nullptr;  // the player's coins, beside the prices
  bool clicking = false;

  void Start() override;
  // Package 1 (small) or 2 (large).
  void BuyButtonClick(int package);
  void CloseButtonClick();

  // Price and size of a package of `check` (package 1 or 2).
  static int Price(BOOSTER_TYPE check, int package);
  static int Amount(int package);

 private:
  engine::Routine ClearClicking();
};

// Registers the purchase popups of the five bar boosters.
void RegisterBoosterPopupTemplates(engine::World& world);
void BuildBoosterPopup(engine::GameObject& root, BOOSTER_TYPE check);
