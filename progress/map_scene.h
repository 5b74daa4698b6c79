#pragma once
// MapScene: the map's controller, on the object "MapScene". It shows the coins and the stars
// earned, centres the strip on the level just played (or the current one), opens the lives,
// wheel, settings and quit popups, scrolls back to the current level, and reads the back key.
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "progress/coin_balance_view.h"

namespace engine {
class GameObject;
class ScrollView;
class Text;
}  // namespace engine
class PopupOpener;

class MapScene : public CoinBalanceView {
 public:
  engine::Text* coinText = nullptr;
  engine::Text* starText = nullptr;
  engine::GameObject* foundTarget = nullptr;
  engine::GameObject* levels = nullptr;         // child k is the button of level k
  engine::GameObject* scrollContent = nullptr;  // the scrolled strip
  engine::ScrollView* scrollView = nullptr;     // the drag on the strip, stopped while scrolling by code
  PopupOpener* levelPopup = nullptr;
  PopupOpener* lifePopup = nullptr;
  PopupOpener* luckySpinPopup = nullptr;
  PopupOpener* settingsPopup = nullptr;
  PopupOpener* areYouSure = nullptr;
  float canvasHeight = 1280;

  void Start() override;
  void Update() override;

  void UpdateCoinAmountLabel() override;
  void LifeButtonClick();
  void LuckySpinButtonClick();
  void SettingsButtonClick();
  void AreYouSure();
  void FoundTargetButtonClick();

  // The local y of the current level's button (the first with status CURRENT; 0 when none).
  float CurrentLevelY() const;
  // The strip's local y.
  float StripY() const;

 private:
  engine::Routine AutoOpenPopup();
  engine::Routine ScrollToCurrent();
  void OpenUnlessOpen(PopupOpener* opener, const char* objectName);
};

// "S/3N": the stars of levels 1 to `openedLevel` against the most they could have.
std::string StarProgressText();
