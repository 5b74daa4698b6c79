// Item: the fall to its cell, straight or along a slide's way points.
#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/world.h"
#include "ui/audio_manager.h"

void Item::Drop() {
  if (dropping || !node) return;
  dropping = true;
  const float perCell = Configure::instance->dropTime;
  const engine::Vec3 at = gameObject->transform.localPosition;

  engine::TweenOptions options;
  options.ease = engine::Ease::Linear;
  options.onStart = [this](const engine::TweenArgs&) { OnStartDrop(); };
  options.onComplete = [this](const engine::TweenArgs&) { OnCompleteDrop(); };

  if (dropPath.size() < 2) {
    const engine::Vec3 target = board->NodeLocalPosition(node->i, node->j);
    if (std::abs(at.x - target.x) < 0.1f && std::abs(at.y - target.y) < 0.1f) {
      dropping = false;
      return;
    }
    ++board->droppingItems;
    options.time = (at.y - target.y) / Board::NodeSize() * perCell;
    world().tweens().MoveTo(gameObject, target, std::move(options));
    return;
  }

  ++board->droppingItems;
  // Extend the way straight up to where the piece is now, one cell at a time.
  float d = at.y - dropPath.front().y;
  while (d > 0.1f) {
    d -= Board::NodeSize();
    dropPath.insert(dropPath.begin(), dropPath.front() + engine::Vec3(0, Board::NodeSize(), 0));
  }
  options.time = (at.y - dropPath.back().y) / Board::NodeSize() * perCell;
  world().tweens().MovePath(gameObject, dropPath, false, std::move(options));
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
  if (!dropping) return;
  if (AudioManager::instance) AudioManager::instance->DropAudio();
  dropPath.clear();
  --board->droppingItems;
  dropping = false;
  // A refill of an overlapping clearing routine may have moved the piece on while it fell: it
  // carries on to its cell instead of resting between cells until some later refill.
  if (node && !destroying) {
    const engine::Vec3 target = board->NodeLocalPosition(node->i, node->j);
    const engine::Vec3 at = gameObject->transform.localPosition;
    if (std::abs(at.x - target.x) >= 0.1f || std::abs(at.y - target.y) >= 0.1f) Drop();
  }
}
