// Board: the clearing routine and the refill (straight falls, new pieces, diagonal slides, the
// fall animations).
#include <algorithm>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "board/tile.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"

// Starts a clearing pass without waiting for it. Another pass may still be running, which is why
// DestroyMatches counts itself in matching.
void Board::FindMatches() { StartRoutine(DestroyMatches()); }

namespace {

// A run only of pieces that no unforced destruction removes (collectibles) clears nothing, so it
// must not start another pass.
bool CanClear(const ItemGroups& matches) {
  for (const auto& group : matches)
    for (const Item* p : group)
      if (!p->IsCollectible()) return true;
  return false;
}

}  // namespace

// Each turn of the loop destroys the runs, waits for the removals, refills, waits for the falls
// and looks again. It ends once the settled board has nothing left to clear or collect. The waits
// matter: Drop must not hand out cells while their old pieces are still going.
engine::Routine Board::DestroyMatches() {
  ++matching;
  for (;;) {
    ItemGroups matches = GetMatches(FIND_DIRECTION::NONE, 3);
    // A long cascade with no input leaves no more special pieces: their explosions would feed it.
    const bool forming = !QuietRefill();
    for (const auto& group : matches) {
      // Special pieces are set up before the Destroy calls for the same group, while its pieces
      // still stand in their cells.
      if (forming && group.size() == 3 && matches.size() >= 4) SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
      else if (forming && group.size() == 4) SetColRowBreakerCombine(group);
      else if (forming && group.size() >= 5) SetRainbowCombine(group);
      for (Item* p : group) p->Destroy(false);
    }

    while (destroyingItems > 0) co_await engine::Wait(0.1);
    co_await engine::EndOfFrame();
    Drop();
    while (droppingItems > 0) co_await engine::Wait(0.1);
    co_await engine::EndOfFrame();

    matches = GetMatches(FIND_DIRECTION::NONE, 3);
    // A run that clears nothing counts as none: collectibles in it still get collected.
    if ((!matches.empty() && CanClear(matches)) || CollectCollectible()) {
      // When only a collectible was taken, the next turn may have no run to destroy, but it still
      // waits for that removal and refills the gap.
      ++dropTime;
      continue;
    }
    break;
  }

  while (flyingItems > 0) co_await engine::Wait(0.1);
  co_await engine::EndOfFrame();
  // With several passes overlapping, each one that finds another still counted steps down here, so
  // only the last goes on to EndOfMove. It does so with its own count still in matching.
  if (matching >= 2) {
    --matching;
    co_return;
  }
  co_await EndOfMove();
}

// The first three steps settle which cell each piece ends in; the animations start last, when
// every target is known. Straight falls come before new pieces, which fill what is left, and
// slides take the cells neither could reach.
void Board::Drop() {
  ++refillWaves;
  SetDropTargets();
  GenerateNewItems(true, engine::Vec3::Zero());
  Move();
  DropItems();
}

namespace {

// The target must be empty, which both callers check first. Emptying the old cell is what lets a
// piece above fall into it.
void MovePiece(Item* piece, Node* from, Node* to) {
  to->item = piece;
  piece->gameObject->SetParent(to->gameObject, true);
  piece->node = to;
  from->item.reset();
}

}  // namespace

// Rows are taken from the bottom up, so a lower piece has already left its cell when the one above
// looks for a place. With a piece in row 1, rows 2 and 3 empty and a fixed piece in row 4, the
// target moves from 2 to 3 and stops there.
void Board::SetDropTargets() {
  const LevelLoader& l = level();
  for (int c = 0; c < l.column; ++c)
    for (int r = l.row - 1; r >= 0; --r) {
      Node* cell = GetNode(r, c);
      Item* piece = cell ? cell->item.get() : nullptr;
      if (!piece || !piece->Movable()) continue;
      Node* below = GetNode(r + 1, c);
      if (!below || !below->CanGoThrough()) continue;
      Node* target = below;
      if (!below->item) {
        for (int k = r + 2; k < l.row; ++k) {
          Node* n = GetNode(k, c);
          // A hole in the board does not stop a fall already under way, though a missing cell
          // directly below the piece does.
          if (!n) continue;
          if (!n->CanGoThrough()) break;
          if (Item* there = n->item.get()) {
            if (!there->Movable()) break;
            continue;
          }
          if (n->CanStoreItem()) target = n;
        }
      }
      // An occupied cell below leaves target on it, so the piece stays. So does a piece whose way
      // down offers no cell that can store it.
      if (!target->item && target->CanStoreItem()) MovePiece(piece, cell, target);
    }
}

// A zero pos means that pieces enter above their own column; any other value is the point above
// which they enter after a slide. Without IsDrop the pieces are put straight into their cells.
void Board::GenerateNewItems(bool IsDrop, engine::Vec3 pos) {
  const LevelLoader& l = level();
  engine::Random& random = world().random();
  bool marshmallowMade = false;
  for (int c = 0; c < l.column; ++c) {
    int lowest = -1;
    for (int r = l.row - 1; r >= 0; --r) {
      Node* cell = GetNode(r, c);
      if (!cell || cell->item || !cell->CanGenerateNewItem()) continue;
      const std::vector<ITEM_TYPE> collectibles = r == 0 ? CheckGenerateCollectible() : std::vector<ITEM_TYPE>{};
      const auto& markers = l.collectibleGenerateMarkers;
      const bool collectibleAllowed =
          r == 0 && !collectibles.empty() && (markers.empty() || std::find(markers.begin(), markers.end(), c) != markers.end());
      const bool marshmallowAllowed = CheckGenerateMarshmallow();

      engine::Vec3 start;
      if (pos == engine::Vec3::Zero()) {
        // Rows run upwards, so the first cell filled sets this and the whole column shares one
        // shift. With no gap and rows 2, 1 and 0 empty, the shift is 3 cells: the pieces start at
        // rows -1, -2 and -3, keeping their spacing.
        lowest = std::max(lowest, r);
        // A gap at the top of the column shortens the way in.
        int gap = 0;
        for (int k = 0; k < l.row; ++k) {
          const Node* top = GetNode(k, c);
          if (!top || !top->tile || top->tile->type != TILE_TYPE::PASS_THROUGH) break;
          ++gap;
        }
        start = NodeLocalPosition(r, c) + engine::Vec3(0, (lowest + 1 - gap) * NodeSize(), 0);
      } else {
        start = pos + engine::Vec3(0, NodeSize(), 0);
      }

      if (collectibleAllowed && random.Range(0, 2) == 1) {
        cell->GenerateItem(collectibles[static_cast<size_t>(random.Range(0, static_cast<int>(collectibles.size())))]);
      } else if (marshmallowAllowed && !marshmallowMade && random.Range(0, 2) == 1) {
        cell->GenerateItem(ITEM_TYPE::MARSHMALLOW);
        // Holds for one call, so at most one marshmallow is made each time; Move calls this again
        // after every slide.
        marshmallowMade = true;
      } else {
        cell->GenerateItem(NewCookie(*cell));
      }
      if (Item* piece = cell->item.get())
        piece->gameObject->transform.localPosition = IsDrop ? start : NodeLocalPosition(r, c);
    }
  }
}

// During a quiet refill this picks a cookie that makes no line of three where it lands. If no
// cookie qualifies, it falls back on the ordinary random one, so the cell is still filled.
ITEM_TYPE Board::NewCookie(const Node& cell) {
  if (!QuietRefill()) return ITEM_TYPE::COOKIE_RAMDOM;
  const board_rules::Grid grid = Rules();
  auto makesLine = [&](ITEM_TYPE cookie) {
    return board_rules::WouldLineUp(grid, cell.i, cell.j, item_rules::FamilyColor(cookie));
  };
  const ITEM_TYPE quiet = level().RandomCookieAmong([&](ITEM_TYPE t) { return !makesLine(t); });
  return quiet == ITEM_TYPE::NONE ? ITEM_TYPE::COOKIE_RAMDOM : quiet;
}

void Board::Move() {
  const LevelLoader& l = level();
  for (int r = l.row - 1; r >= 0; --r)
    for (int c = 0; c < l.column; ++c) {
      Node* x = GetNode(r, c);
      if (!x || x->item || !x->CanStoreItem()) continue;
      Node* q = x->GetSourceNode();
      if (!q) continue;
      // Read before the piece leaves, while it still counts towards the column's highest.
      const engine::Vec3 highest = ColumnFirstItemPosition(0, q->j);
      std::vector<engine::Vec3> path = x->GetMovePath();
      path.push_back(NodeLocalPosition(q->i, q->j));
      Item* piece = q->item.get();
      MovePiece(piece, q, x);
      // The path was gathered from the destination back to the source, so it is turned round to
      // start at the source. A lone point means GetMovePath gave no waypoints, and no path is set.
      if (path.size() > 1) {
        std::reverse(path.begin(), path.end());
        piece->dropPath = std::move(path);
      }
      // The gap left behind lets its column fall, and new pieces enter above its highest piece.
      SetDropTargets();
      GenerateNewItems(true, highest);
    }
}

void Board::DropItems() {
  const LevelLoader& l = level();
  for (int c = 0; c < l.column; ++c)
    for (int r = l.row - 1; r >= 0; --r)
      if (Node* cell = GetNode(r, c); cell && cell->item) cell->item->Drop();
}
