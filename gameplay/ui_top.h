#pragma once
// UITop: the top bar of the play scene. Level number, score, moves left, and the progress bar
// toward the three star thresholds with a star mark each and a cake that grows at each one.
// The score and the bar never jump: every change is counted up over `duration`.
#include "board/board_display.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UITop : public BoardTopBar {
 public:
  engine::Text* levelText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* movesText = nullptr;
  // "Stars N/3": what the cake's stages stand for, so a first-time player can read them.
  engine::Text* starsText = nullptr;
  engine::Image* progess = nullptr;
  engine::Image* cake = nullptr;
  engine::Image* progressStar1 = nullptr;
  engine::Image* progressStar2 = nullptr;
  engine::Image* progressStar3 = nullptr;
  float progress = 0;
  float progress1 = 0.33f, progress2 = 0.66f, progress3 = 1.0f;
  int star1 = 0, star2 = 0, star3 = 0;
  bool greeting1 = false, greeting2 = false, greeting3 = false;
  float duration = 0.5f;
  int start = 0;

  void Start() override;

  void UpdateScoreAmount(int score) override;
  engine::Routine StartUpdateScore(int target);
  void UpdateProgressBar(int score) override;
  engine::Routine StartUpdateProgress(float target);
  engine::Routine Star2Gold(engine::Handle<engine::Image> progressStar);
  void DecreaseMoves(bool effect) override;
  std::optional<engine::Vec3> MovesPosition() const override;
  void Set5Moves();

 private:
  void ShowCake(int stage);
  void ShowStars(int stars);
  void Celebrate(int stage, engine::Image* progressStar);
  void RingAtMoves();
};
