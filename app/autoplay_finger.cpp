#include "app/autoplay_finger.h"

#include "app/sim/board_idle.h"
#include "app/sim/sim_bot.h"
#include "board/board.h"
#include "engine/world.h"

namespace cookie_app {

namespace {
constexpr int kDragFrames = 4;   // press, four moves, release: a finger's quick swipe
constexpr int kPauseFrames = 12;  // a short look at the settled board before the next swipe
}  // namespace

void AutoplayFinger::Feed(engine::World& world) {
  engine::Input& input = world.input();
  if (step_ >= 0) {
    ++step_;
    const float t = static_cast<float>(step_) / kDragFrames;
    if (step_ < kDragFrames) {
      input.MoveTo(from_ + (to_ - from_) * t);
    } else {
      input.Release(to_);
      step_ = -1;
      idleFrames_ = 0;
    }
    return;
  }
  engine::GameObject* object = world.Find("Board");
  Board* board = object ? object->GetComponent<Board>() : nullptr;
  if (!board || !sim::BoardIsIdle(world, *board)) {
    idleFrames_ = 0;
    return;
  }
  if (++idleFrames_ < kPauseFrames) return;
  const auto move = sim::ChooseMove(*board, random_);
  if (!move) return;  // a dead board: the game re-colours it
  const engine::Vec3 centre = board->NodeLocalPosition(move->row, move->column);
  const engine::Camera& cam = world.camera();
  from_ = cam.WorldToScreen(centre);
  to_ = cam.WorldToScreen(centre + engine::Vec3(0.5f * move->dColumn, -0.5f * move->dRow, 0));
  input.Press(from_);
  step_ = 0;
  ++swipes_;
}

}  // namespace cookie_app
