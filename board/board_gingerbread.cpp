// Board: gingerbread enters in the bottom row, climbs one cell per move, and turns into a plain
// cookie (lost for the goal) once it can climb no further.
#include <string>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"

bool Board::IsGingerbreadTarget() const {
  const LevelLoader& l = level();
  for (TARGET_TYPE t : {l.target1Type, l.target2Type, l.target3Type, l.target4Type})
    if (t == TARGET_TYPE::GINGERBREAD) return true;
  return false;
}

std::vector<Item*> Board::GingerbreadOnBoard() const {
  std::vector<Item*> found;
  for (Item* piece : GetListItems())
    if (piece && piece->IsGingerbread()) found.push_back(piece);
  return found;
}

bool Board::GenerateGingerbread() {
  if (!IsGingerbreadTarget() || skipGenerateGingerbread) return false;
  const LevelLoader& l = level();
  if (l.gingerbreadMarkers.empty()) {
    if (!gingerbreadMarkersReported) {
      gingerbreadMarkersReported = true;
      engine::Log::Warning("Level " + std::to_string(l.level) +
                           " has a gingerbread goal but no gingerbread_generate_marker columns: no gingerbread is generated");
    }
    return false;
  }
  int missing = 0;
  const TARGET_TYPE types[4] = {l.target1Type, l.target2Type, l.target3Type, l.target4Type};
  const int left[4] = {target1Left, target2Left, target3Left, target4Left};
  for (int k = 0; k < 4; ++k)
    if (types[k] == TARGET_TYPE::GINGERBREAD) missing += left[k];
  if (missing <= 0 || static_cast<int>(GingerbreadOnBoard().size()) >= l.maxGingerbread || generatingGingerbread)
    return false;

  // A coin decides, but never more than two moves in a row go without one.
  engine::Random& random = world().random();
  if (random.Range(0, 2) == 0 && skipGingerbreadCount < 2) {
    ++skipGingerbreadCount;
    return false;
  }
  generatingGingerbread = true;
  skipGingerbreadCount = 0;
  const int column = l.gingerbreadMarkers[static_cast<size_t>(random.Range(0, static_cast<int>(l.gingerbreadMarkers.size())))];
  Node* cell = GetNode(l.row - 1, column);
  if (!cell || !cell->item) return false;
  // Reported as placed even when the piece refuses the change (a gingerbread already there or above).
  cell->item->ChangeToGingerbread(level().RandomGingerbread());
  return true;
}

bool Board::MoveGingerbread() {
  if (!IsGingerbreadTarget() || movingGingerbread) return false;
  movingGingerbread = true;
  const std::vector<Item*> gingerbreads = GingerbreadOnBoard();
  const float time = Configure::instance->swapTime;
  for (Item* g : gingerbreads) {
    if (!g->node) continue;
    Item* upper = GetUpperItem(g->node);
    if (upper && upper->node && !upper->IsGingerbread() && !g->node->cage) {
      g->neighborNode = upper->node;
      g->swapItem = upper;
      touchedItem = g;
      swappedItem = upper;
      g->SwapItem();
      // The climb is no swipe: a later swipe on this piece must not find these links.
      g->neighborNode = nullptr;
      g->swapItem.reset();
      if (auto* sprite = g->gameObject->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 1;
      for (Item* piece : {g, upper}) {
        engine::TweenOptions move;
        move.time = time;
        move.ease = engine::Ease::Linear;
        world().tweens().MoveTo(piece->gameObject, NodeLocalPosition(piece->node->i, piece->node->j), std::move(move));
      }
    } else if (!upper || !upper->node) {
      // At the top: it bakes into a plain cookie, and no new one comes this move.
      if (AudioManager::instance) AudioManager::instance->PlaySingleSound(AudioManager::instance->gingerbreadExplode);
      g->color = level().RandomColor();
      g->ChangeSpriteAndType(g->color);
      skipGenerateGingerbread = true;
    }
  }
  return !gingerbreads.empty();
}
