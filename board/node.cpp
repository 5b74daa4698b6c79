/*
 * Answers, for one cell of the grid, what it may hold and which cells surround it, creates pieces
 * in it, and works out how a refill could bring a piece to it. Creation goes from GenerateItem,
 * through a random draw where the type asks for one, to InstantiateItem, which links piece and
 * cell. For a slide, GetSourceNode finds the cell whose piece would come and GetMovePath lists the
 * cells it passes. Both try above, then upper left, then upper right, and must keep that same
 * order or path and source would disagree.
 */
#include "board/node.h"

#include <algorithm>
#include <map>

#include "board/board.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/tile.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"

bool Node::CanStoreItem() const {
  return tile && (tile->type == TILE_TYPE::LIGHT_TILE || tile->type == TILE_TYPE::DARD_TILE);
}

// Wider than CanStoreItem: a tile of another type than the two storing ones still lets pieces
// pass, though none may rest there.
bool Node::CanGoThrough() const { return tile && tile->type != TILE_TYPE::NONE; }

// Rows count downward, so the top neighbour is i - 1.
Node* Node::LeftNeighbor() const { return board->GetNode(i, j - 1); }
Node* Node::RightNeighbor() const { return board->GetNode(i, j + 1); }
Node* Node::TopNeighbor() const { return board->GetNode(i - 1, j); }
Node* Node::BottomNeighbor() const { return board->GetNode(i + 1, j); }
Node* Node::TopLeftNeighbor() const { return board->GetNode(i - 1, j - 1); }
Node* Node::TopRightNeighbor() const { return board->GetNode(i - 1, j + 1); }
Node* Node::BottomLeftNeighbor() const { return board->GetNode(i + 1, j - 1); }
Node* Node::BottomRightNeighbor() const { return board->GetNode(i + 1, j + 1); }
int Node::OrderOnBoard() const { return board->NodeOrder(i, j); }

// ---------------------------------------------------------------------------------------------
// Creation

void Node::GenerateItem(ITEM_TYPE type) {
  const int v = item_rules::Value(type);
  if (type == ITEM_TYPE::COOKIE_RAMDOM) GenerateRandomCookie();
  else if (type == ITEM_TYPE::GINGERBREAD_RANDOM) GenerateRandomGingerbread();
  else if (type == ITEM_TYPE::ROCK_CANDY_RANDOM) GenerateRandomRockCandy();
  else if (v >= 2 && v <= 73) InstantiateItem(type);
}

void Node::GenerateRandomCookie() {
  if (!LevelLoader::instance) return;
  InstantiateItem(LevelLoader::instance->RandomCookie());
}

// Gingerbread and rock candy take their colour from the cookie weights.
void Node::GenerateRandomGingerbread() {
  if (!LevelLoader::instance) return;
  const ITEM_TYPE cookie = LevelLoader::instance->RandomCookie();
  // The colour is an offset into the family: a cookie of colour 3 gives value 31. A draw that is
  // not a cookie creates nothing.
  if (item_rules::IsCookie(cookie)) InstantiateItem(item_rules::Type(28 + item_rules::FamilyColor(cookie)));
}

void Node::GenerateRandomRockCandy() {
  if (!LevelLoader::instance) return;
  const ITEM_TYPE cookie = LevelLoader::instance->RandomCookie();
  if (item_rules::IsCookie(cookie)) InstantiateItem(item_rules::Type(41 + item_rules::FamilyColor(cookie)));
}

Item* Node::InstantiateItem(ITEM_TYPE type) {
  const std::string path = ItemTemplatePath(type);
  if (path.empty()) return nullptr;
  engine::GameObject* obj = world().Instantiate(path, gameObject);
  if (!obj) return nullptr;
  obj->name = "Item";
  obj->transform.localPosition = board->NodeLocalPosition(i, j);
  Item* piece = obj->AddComponent<Item>();
  piece->node = this;
  piece->board = board;
  piece->type = type;
  piece->color = item_rules::ColorOf(type);
  // Cell and piece must point at each other; a failed creation returns earlier and leaves the
  // cell's item as it was.
  item = piece;
  return piece;
}

// ---------------------------------------------------------------------------------------------
// Match detection

std::optional<std::vector<Item*>> Node::FindMatches(FIND_DIRECTION direction, int matches) {
  auto run = board_rules::RunThrough(board->Rules(), i, j, direction, matches);
  if (!run) return std::nullopt;
  return board->ItemsAt(*run);
}

// ---------------------------------------------------------------------------------------------
// Refill

bool Node::CanGenerateNewItem() const {
  if (!CanStoreItem()) return false;
  // A new piece falls in from above row 0, so one impassable cell or immovable piece higher up
  // cuts the column off. Movable pieces do not block.
  for (int r = i - 1; r >= 0; --r) {
    const Node* above = board->GetNode(r, j);
    if (!above) continue;
    if (!above->CanGoThrough()) return false;
    if (const Item* p = above->item.get(); p && !p->Movable()) return false;
  }
  return true;
}

namespace {

bool EmptyAndPassable(const Node* n) { return n && !n->item && n->CanGoThrough(); }

// The search for a slide's source, remembered per cell for one question: without it the three-way
// recursion through an empty region grows exponentially with the board's height.
class SourceSearch {
 public:
  Node* Find(const Node* x) {
    if (auto it = memo_.find(x); it != memo_.end()) return it->second;
    Node* found = Compute(x);
    // Dead ends are remembered as null too. Each step climbs one row, so the recursion cannot loop
    // back to an unfinished cell.
    memo_[x] = found;
    return found;
  }

 private:
  Node* Compute(const Node* x) {
    // Straight up first: through a chain of empty cells.
    if (Node* top = x->TopNeighbor(); EmptyAndPassable(top))
      if (Node* s = Find(top)) return s;
    for (Node* diagonal : {x->TopLeftNeighbor(), x->TopRightNeighbor()}) {
      if (!diagonal) continue;
      // An occupied diagonal is either the source itself or, if its piece cannot move, a dead end;
      // an empty one is searched further.
      if (diagonal->item || !diagonal->CanGoThrough()) {
        if (const Item* p = diagonal->item.get(); p && p->Movable()) return diagonal;
      } else if (Node* s = Find(diagonal)) {
        return s;
      }
    }
    return nullptr;
  }
  std::map<const Node*, Node*> memo_;
};

}  // namespace

// A new search each time, since remembered answers hold only while no piece moves.
Node* Node::GetSourceNode() const { return SourceSearch().Find(this); }

std::vector<engine::Vec3> Node::GetMovePath() const {
  // Runs from this cell upward, the source's own cell left out. With a movable piece at (1,1),
  // (1,2) blocked and (2,2) empty, cell (3,2) gives (3,2), (2,2).
  std::vector<engine::Vec3> path{board->NodeLocalPosition(i, j)};
  auto follow = [&](const Node* n) {
    const auto rest = n->GetMovePath();
    path.insert(path.end(), rest.begin(), rest.end());
  };
  if (Node* top = TopNeighbor(); EmptyAndPassable(top) && top->GetSourceNode()) {
    follow(top);
    return path;
  }
  Node* left = TopLeftNeighbor();
  // The source is reached, so the path ends before the right side is tried.
  if (left && left->item && left->item->Movable()) return path;
  if (EmptyAndPassable(left) && left->GetSourceNode()) {
    follow(left);
    return path;
  }
  if (Node* right = TopRightNeighbor(); EmptyAndPassable(right) && right->GetSourceNode()) follow(right);
  return path;
}
