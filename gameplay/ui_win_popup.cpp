/*
 * Presents the result of a won level and leads the player back to the map. Start reads stars and
 * score from the scene's Board and the level number from the loader, hides the star images, and
 * leaves a timed routine to reveal the earned ones. Either button then starts the same transition,
 * and the first click locks out both. The next level is passed on through Configure::autoPopup,
 * which has to be set before the transition starts.
 */
#include "gameplay/ui_win_popup.h"

#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/goals.h"
#include "core/configure.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"
#include "ui/transition.h"

namespace {

// Null when the scene has no object named "Board" or that object carries no Board; callers then
// show 0 stars and a score of 0.
Board* FindBoard(engine::World& world) {
  engine::GameObject* object = world.Find("Board");
  return object ? object->GetComponent<Board>() : nullptr;
}

}  // namespace

void UIWinPopup::Start() {
  const Board* board = FindBoard(world());
  const int stars = board ? board->star : 0;
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;

  if (levelText) levelText->text = "Level " + std::to_string(level);
  Hide(star1);
  Hide(star2);
  Hide(star3);
  StartRoutine(ShowStars(), "ShowStars");
  // StarBonus is asked only for 1 to 3 stars; any other count shows the fixed text and hides the
  // coin.
  const bool paid = stars >= 1 && stars <= 3;
  if (bonusText) bonusText->text = paid ? std::to_string(goals::StarBonus(stars)) : "You won a reward : + +0";
  if (bonusCoin) bonusCoin->gameObject->SetActive(paid);
  if (scoreText) scoreText->text = std::to_string(board ? board->score : 0);

  Configure* cfg = Configure::instance;
  if (buttonText && cfg && level == cfg->maxLevel) buttonText->text = "Great!";
  // The life spent to start the level came back when the win was recorded (Board::RecordWin).
}

void UIWinPopup::NextLevelClick() {
  if (chosen_) return;
  chosen_ = true;
  Configure* cfg = Configure::instance;
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
  // With maxLevel at 50, winning level 49 sets 50, while winning level 50 leaves autoPopup alone.
  // Level 0, used when there is no loader, is passed over too.
  if (cfg && level >= 1 && level < cfg->maxLevel) cfg->autoPopup = level + 1;
  if (toMap) toMap->PerformTransition();
}

void UIWinPopup::MapClick() {
  if (chosen_) return;
  chosen_ = true;
  if (toMap) toMap->PerformTransition();
}

engine::Routine UIWinPopup::ShowStars() {
  const Board* board = FindBoard(world());
  // Read before the first wait, so the whole sequence works from one star count even if the board
  // changes or goes away meanwhile.
  const int s = board ? board->star : 0;
  co_await engine::Wait(1.0);
  if (s >= 3) {
    ShowStar(star1, &AudioManager::Star1Audio);
    co_await engine::Wait(0.5);
    ShowStar(star2, &AudioManager::Star2Audio);
    co_await engine::Wait(0.5);
    ShowStar(star3, &AudioManager::Star3Audio);
  } else if (s == 2) {
    ShowStar(star1, &AudioManager::Star1Audio);
    co_await engine::Wait(0.5);
    ShowStar(star2, &AudioManager::Star2Audio);
    Hide(star3);
  } else if (s == 1) {
    ShowStar(star1, &AudioManager::Star1Audio);
    Hide(star2);
    Hide(star3);
  } else {
    Hide(star1);
    Hide(star2);
    Hide(star3);
  }
  co_await engine::Wait(1.0);
  co_await engine::Wait(1.0);
}

// The sound comes in as a pointer to a member function, so one method serves all three stars. A
// missing audio manager or effect costs only the sound or the burst; the star still appears.
void UIWinPopup::ShowStar(engine::Image* star, void (AudioManager::*sound)()) {
  if (!star) return;
  star->gameObject->SetActive(true);
  if (AudioManager* audio = AudioManager::instance) (audio->*sound)();
  // A burst of its own for each star, made where the popup stands and hung under the star with
  // those coordinates as its local ones; it goes with the popup.
  const engine::EffectDesc* effect = world().resources().LoadEffect(Configure::StarExplode());
  if (!effect) return;
  engine::GameObject* burst = world().CreateObject("StarExplode");
  burst->SetPosition(gameObject->position());
  burst->SetParent(star->gameObject, false);
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  particles->desc = effect;
  particles->Play();
}

void UIWinPopup::Hide(engine::Image* star) {
  if (star) star->gameObject->SetActive(false);
}
