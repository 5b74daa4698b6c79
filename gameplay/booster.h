#pragma once
// Booster: the booster bar of the play scene. Five buttons (single, column, row, rainbow, oven),
// each shown from its level on with the player's stock on it. A press arms the booster (the board
// then hands it the next piece pressed) or, with none in stock, opens its purchase popup; a second
// press on the armed booster disarms it. Using a booster spends one from the stock at once.
#include <string>

#include "board/board_display.h"
#include "core/vocabulary.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Board;
class PopupOpener;

class Booster : public BoardBoosterBar {
 public:
  static inline Booster* instance = nullptr;

  Board* board = nullptr;
  engine::GameObject* singleBooster = nullptr;
  engine::GameObject* rowBooster = nullptr;
  engine::GameObject* columnBooster = nullptr;
  engine::GameObject* rainbowBooster = nullptr;
  engine::GameObject* ovenBooster = nullptr;
  engine::GameObject* singleActive = nullptr;
  engine::GameObject* rowActive = nullptr;
  engine::GameObject* columnActive = nullptr;
  engine::GameObject* rainbowActive = nullptr;
  engine::GameObject* ovenActive = nullptr;
  engine::Text* singleAmount = nullptr;
  engine::Text* rowAmount = nullptr;
  engine::Text* columnAmount = nullptr;
  engine::Text* rainbowAmount = nullptr;
  engine::Text* ovenAmount = nullptr;
  PopupOpener* singleBoosterPopup = nullptr;
  PopupOpener* rowBoosterPopup = nullptr;
  PopupOpener* columnBoosterPopup = nullptr;
  PopupOpener* rainbowBoosterPopup = nullptr;
  PopupOpener* ovenBoosterPopup = nullptr;

  // The first level on which each button is shown.
  static int FirstLevel(BOOSTER_TYPE check);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SingleBoosterClick();
  void RowBoosterClick();
  void ColumnBoosterClick();
  void RainbowBoosterClick();
  void OvenBoosterClick();
  // The handler the five share; a purchase arms the bought booster through it too.
  void BoosterClick(BOOSTER_TYPE check);

  void ActiveBooster(BOOSTER_TYPE check);
  void CancelBooster(BOOSTER_TYPE check) override;
  void ShowPopup(BOOSTER_TYPE check);
  void BoosterComplete() override;

  // The player's stock of a bar booster (0 without saved data).
  static int Stock(BOOSTER_TYPE check);
  // The label showing a booster's stock, or nullptr.
  engine::Text* AmountText(BOOSTER_TYPE check) const;
  engine::GameObject* Button(BOOSTER_TYPE check) const;
  engine::GameObject* Highlight(BOOSTER_TYPE check) const;
  PopupOpener* PurchasePopup(BOOSTER_TYPE check) const;

 private:
  void SetInteractable(engine::GameObject* button, bool interactable);
};

// Template paths of the purchase popups of every booster, those of the bar and those chosen before
// a level ("Prefabs/Popups/SingleBoosterPopup", ...); empty for NONE. The shop builds them.
std::string BoosterPopupPrefab(BOOSTER_TYPE check);

// Builds the bar under the canvas of the play scene and wires it to the board, with the purchase
// popups of the five boosters.
Booster* BuildBoosterBar(engine::GameObject* canvas, Board& board);
