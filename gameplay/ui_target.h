#pragma once
// UITarget: the goal panel of the play scene. Each of the four slots shows the goal's picture,
// the number still to clear and, once that number reaches 0, a tick. The panel counts icons that
// have landed, so it lags the board's counters by the icons still in the air.
#include "board/board_display.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UITarget : public BoardGoalPanel {
 public:
  engine::Image* target1 = nullptr;
  engine::Image* target2 = nullptr;
  engine::Image* target3 = nullptr;
  engine::Image* target4 = nullptr;
  engine::Text* target1Amount = nullptr;
  engine::Text* target2Amount = nullptr;
  engine::Text* target3Amount = nullptr;
  engine::Text* target4Amount = nullptr;
  engine::Image* target1Tick = nullptr;
  engine::Image* target2Tick = nullptr;
  engine::Image* target3Tick = nullptr;
  engine::Image* target4Tick = nullptr;

  // Builds the panel from the goals of the loaded level.
  void Start() override;
  // One counted thing of slot `order` (1 to 4) has arrived.
  void UpdateTargetAmount(int order) override;

 private:
  struct Slot {
    engine::Image* image;
    engine::Text* amount;
    engine::Image* tick;
  };
  Slot SlotOf(int order) const;
};
