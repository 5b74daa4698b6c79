// Board: a destroyed cookie, breaker or rainbow damages the marshmallow, chocolate and rock candy
// of its own colour in the four cells around it. Blockers never damage each other.
#include "board/board.h"
#include "board/item.h"
#include "board/node.h"

namespace {

// Above, right, below, left.
template <class Hits>
void DestroyNeighbors(Item* item, Hits hits) {
  if (!item || !item->node) return;
  Node* cell = item->node;
  for (Node* n : {cell->TopNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(), cell->LeftNeighbor()})
    if (Item* neighbor = n ? n->item.get() : nullptr; neighbor && hits(*neighbor)) neighbor->Destroy(false);
}

}  // namespace

void Board::DestroyNeighborItems(Item* item) {
  if (!item) return;
  if (item->IsMarshmallow() || item->IsCollectible() || item->IsGingerbread() || item->IsChocolate() ||
      item->IsRockCandy())
    return;
  // The closing auto-play clears the board without knock-on damage.
  if (state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return;
  DestroyMarshmallow(item);
  DestroyChocolate(item);
  DestroyRockCandy(item);
}

void Board::DestroyMarshmallow(Item* item) {
  DestroyNeighbors(item, [](const Item& n) { return n.IsMarshmallow(); });
}

void Board::DestroyChocolate(Item* item) {
  DestroyNeighbors(item, [](const Item& n) { return n.IsChocolate(); });
}

void Board::DestroyRockCandy(Item* item) {
  const int color = item ? item->color : 0;
  DestroyNeighbors(item, [color](const Item& n) { return n.IsRockCandy() && n.color == color; });
}
