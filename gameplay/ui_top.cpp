/*
 * Keeps the play scene's top bar in step with the game. Start fills it from the loaded level and
 * copies the star thresholds; later calls bring in new scores and spent moves. A score change runs
 * as a routine that moves the shown value frame by frame, and entering a star band for the first
 * time also changes the cake, the star text and that star's mark. Start has to run before the
 * first score arrives, since the thresholds are 0 until then.
 */
#include "gameplay/ui_top.h"

#include <string>

#include "core/configure.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"

void UITop::Start() {
  const LevelLoader* level = LevelLoader::instance;
  if (levelText) levelText->text = "Level " + std::to_string(level ? level->level : 0);
  if (scoreText) scoreText->text = "0";
  // Without a loader the count starts from 0. A level of 20 moves with plusMoves at 5 opens at 25
  // when beginFiveMoves is set.
  moves = level ? level->moves : 0;
  if (Configure::instance && Configure::instance->beginFiveMoves) moves += Configure::instance->plusMoves;
  if (movesText) movesText->text = std::to_string(moves);
  if (level) {
    star1 = level->score1Star;
    star2 = level->score2Star;
    star3 = level->score3Star;
  }
  if (progess) progess->fillAmount = 0;
  ShowCake(1);
  ShowStars(0);
}

void UITop::ShowStars(int stars) {
  if (starsText) starsText->text = "Stars " + std::to_string(stars) + "/3";
}

void UITop::ShowCake(int stage) {
  if (!cake || !LevelLoader::instance) return;
  const std::string path =
      Configure::Cake("cake_" + std::to_string(LevelLoader::instance->cake) + "_" + std::to_string(stage));
  // A picture that cannot be found leaves the image without one.
  cake->sprite = world().resources().FindPicture(path) ? path : std::string();
}

void UITop::UpdateScoreAmount(int score) { StartRoutine(StartUpdateScore(score), "StartUpdateScore"); }

engine::Routine UITop::StartUpdateScore(int target) {
  float timer = 0;
  while (timer < duration) {
    // `start` is read afresh each frame: overlapping counts go on from where the last one ended.
    const int shown = static_cast<int>(start + (target - start) * timer / duration);
    if (scoreText) scoreText->text = std::to_string(shown);
    co_await engine::NextFrame();
    timer += world().deltaTime();
  }
  // Moved only once the count is over, so the next one sets out from the score reached here.
  start = target;
  if (scoreText) scoreText->text = std::to_string(target);
}

void UITop::Celebrate(int stage, engine::Image* progressStar) {
  ShowCake(stage);
  // Stage 1 is the cake before any star, so stages 2 to 4 go with 1 to 3 stars.
  ShowStars(stage - 1);
  if (cake) world().tweens().PunchScale(cake->gameObject, {0.5f, 0.5f, 0}, {.time = 2.f});
  StartRoutine(Star2Gold(progressStar), "Star2Gold");
}

void UITop::UpdateProgressBar(int score) {
  const float s = static_cast<float>(score);
  if (s < star1) {
    progress = s / star1 * progress1;
  } else if (s < star2) {
    // Here star1 <= s < star2, so the divisor is above 0. With thresholds 100 and 200, a score of
    // 150 gives 0.33 + 0.5 * 0.33 = 0.495.
    progress = progress1 + (s - star1) / (star2 - star1) * (progress2 - progress1);
    if (!greeting1) {
      greeting1 = true;
      Celebrate(2, progressStar1);
    }
  } else if (s < star3) {
    progress = progress2 + (s - star2) / (star3 - star2) * (progress3 - progress2);
    if (!greeting2) {
      greeting2 = true;
      Celebrate(3, progressStar2);
    }
  } else {
    progress = progress3;
    if (!greeting3) {
      greeting3 = true;
      Celebrate(4, progressStar3);
    }
  }
  StartRoutine(StartUpdateProgress(progress), "StartUpdateProgress");
}

engine::Routine UITop::StartUpdateProgress(float target) {
  if (!progess) co_return;
  // A handle, because the image may be destroyed while the routine waits; it is tested again after
  // each frame.
  engine::Handle<engine::Image> bar(progess);
  const float f0 = bar->fillAmount;
  float timer = 0;
  while (timer < duration) {
    if (!bar) co_return;
    bar->fillAmount = f0 + (target - f0) * timer / duration;
    co_await engine::NextFrame();
    timer += world().deltaTime();
  }
  if (bar) bar->fillAmount = target;
}

engine::Routine UITop::Star2Gold(engine::Handle<engine::Image> progressStar) {
  // The same time the bar takes to fill, so the mark turns gold as the bar arrives.
  co_await engine::Wait(duration);
  if (!progressStar) co_return;
  if (const engine::Template* gold = world().resources().LoadTemplate(Configure::ProgressGoldStar()))
    progressStar->sprite = gold->root.sprite;
}

void UITop::RingAtMoves() {
  if (movesText) world().particles().Spawn(Configure::RingExplosion(), movesText->gameObject->position());
}

void UITop::DecreaseMoves(bool effect) {
  if (effect) RingAtMoves();
  if (moves > 0) {
    --moves;
    if (movesText) movesText->text = std::to_string(moves);
  }
}

std::optional<engine::Vec3> UITop::MovesPosition() const {
  if (!movesText) return std::nullopt;
  return movesText->gameObject->position();
}

void UITop::Set5Moves() {
  RingAtMoves();
  moves = 5;
  if (movesText) movesText->text = "5";
}
