// Board: the start of the play scene and the grid (cells, tiles, borders, layers, masks, boxes).
#include <algorithm>

#include "board/board.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/node.h"
#include "board/tile.h"
#include "core/configure.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace {

// An object from a template, or a bare one when the template is missing (the miss is logged once):
// the grid works without pictures.
engine::GameObject* Spawn(engine::World& world, const std::string& path, engine::GameObject* parent,
                          const std::string& name) {
  engine::GameObject* obj = world.Instantiate(path, parent);
  if (!obj) obj = world.CreateObject(name, parent);
  obj->name = name;
  return obj;
}

// An index outside the list gives T{}, for a layer enum its zero value. A layer list shorter than
// the grid is therefore read as zero entries for the remaining cells instead of past its end.
template <class T>
T At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
}

bool HasCollectibleGoal(const LevelLoader& l) {
  for (TARGET_TYPE t : {l.target1Type, l.target2Type, l.target3Type, l.target4Type})
    if (t == TARGET_TYPE::COLLECTIBLE) return true;
  return false;
}

}  // namespace

// Dereferences the loader without a test, so code that can run before a loader exists must check
// LevelLoader::instance first, as Start and GetNode do.
LevelLoader& Board::level() const { return *LevelLoader::instance; }

void Board::Awake() {
  LevelLoader* loader = LevelLoader::instance;
  if (!loader) {
    engine::Log::Error("The board has no LevelLoader to read the level from");
    return;
  }
  // Level 0 means nothing has been loaded yet; a level chosen earlier is kept. A load error goes
  // no further than the log, and Start then finds IsLoaded false and builds nothing.
  if (loader->level == 0) {
    try {
      loader->LoadLevel(true);
    } catch (const LevelLoadError& e) {
      engine::Log::Error(std::string("Can not load level: ") + e.what());
    }
  }
}

void Board::Start() {
  if (!LevelLoader::instance || !LevelLoader::instance->IsLoaded() || !Configure::instance) {
    engine::Log::Error("The board is not built: no complete level description or no Configure");
    return;
  }
  const LevelLoader& l = level();
  state = GAME_STATE::PREPARING_LEVEL;
  // The counters are set before BeginBooster, which adds its extra moves to moveLeft; setting them
  // later would wipe that bonus. The board must also stand by then, because the rainbow and bomb
  // boosters pick from the cookies on it.
  moveLeft = l.moves;
  target1Left = l.target1Amount;
  target2Left = l.target2Amount;
  target3Left = l.target3Amount;
  target4Left = l.target4Amount;
  GenerateBoard();
  built_ = true;
  BeginBooster();
  GenerateNoMatches();
  StartRoutine(StartTargetPopup(), "StartTargetPopup");
}

void Board::GenerateBoard() {
  LevelLoader& l = level();
  engine::World& w = world();
  const int rows = l.row, columns = l.column;

  // Row by row, so that a node's index in the list equals its NodeOrder. GetNode and every layer
  // lookup rely on this; another loop order would mix up the cells.
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      engine::GameObject* obj = Spawn(w, Configure::NodePrefab(), gameObject, "Node " + std::to_string(NodeOrder(i, j)));
      Node* node = obj->AddComponent<Node>();
      node->board = this;
      node->i = i;
      node->j = j;
      nodes.push_back(node);
    }

  for (Node* node : nodes) {
    const TILE_TYPE type = At(l.tileLayerData, node->OrderOnBoard());
    const std::string path = type == TILE_TYPE::LIGHT_TILE ? Configure::LightTilePrefab()
                             : type == TILE_TYPE::DARD_TILE ? Configure::DarkTilePrefab()
                                                            : Configure::NoneTilePrefab();
    engine::GameObject* obj = Spawn(w, path, node->gameObject, "Tile");
    obj->transform.localPosition = NodeLocalPosition(node->i, node->j);
    Tile* tile = obj->AddComponent<Tile>();
    tile->type = type;
    tile->node = node;
    node->tile = tile;
  }

  // A pass of its own, so that when a border is worked out every node already has its tile, the
  // neighbours below and to the right included.
  for (Node* node : nodes) node->tile->SetBorder();

  for (Node* node : nodes) {
    const ICE_TYPE type = At(l.iceLayerData, node->OrderOnBoard());
    if (type == ICE_TYPE::NONE) continue;
    const std::string path = type == ICE_TYPE::ICE_1 ? Configure::Ice1() : type == ICE_TYPE::ICE_2 ? Configure::Ice2() : Configure::Ice3();
    engine::GameObject* obj = Spawn(w, path, node->gameObject, "Ice");
    obj->transform.localPosition = NodeLocalPosition(node->i, node->j);
    Ice* ice = obj->AddComponent<Ice>();
    ice->type = type;
    ice->node = node;
    node->ice = ice;
  }

  for (Node* node : nodes) {
    // A cell that cannot store an item gets neither a piece nor a mask.
    if (!node->CanStoreItem()) continue;
    node->GenerateItem(At(l.itemLayerData, node->OrderOnBoard()));
    engine::GameObject* mask = Spawn(w, Configure::Mask(), node->gameObject, "Mask");
    mask->transform.localPosition = NodeLocalPosition(node->i, node->j);
  }

  for (Node* node : nodes) {
    if (At(l.cageLayerData, node->OrderOnBoard()) != CAGE_TYPE::CAGE_1) continue;
    engine::GameObject* obj = Spawn(w, Configure::Cage1(), node->gameObject, "Cage");
    obj->transform.localPosition = NodeLocalPosition(node->i, node->j);
    Cage* cage = obj->AddComponent<Cage>();
    cage->type = CAGE_TYPE::CAGE_1;
    cage->node = node;
    node->cage = cage;
  }

  // Boxes exist only for a collectible goal. This return makes them the last step: a pass added
  // below it would be skipped on all other levels.
  if (!HasCollectibleGoal(l)) return;
  const engine::Vec3 boxOffset{0, -0.76f, 0};
  auto box = [&](Node* node) {
    engine::GameObject* obj = Spawn(w, Configure::CollectibleBox(), node->gameObject, "Box");
    obj->transform.localPosition = NodeLocalPosition(node->i, node->j) + boxOffset;
  };
  // Column markers mean the bottom cell of that column. A column outside the grid gives no node
  // and is passed over.
  for (int c : l.collectibleCollectColumnMarkers)
    if (Node* node = GetNode(rows - 1, c); node && node->CanStoreItem()) box(node);
  // These markers hold cell orders, so the box can stand in any row; an order beyond the grid
  // matches no node.
  for (Node* node : nodes)
    if (std::find(l.collectibleCollectNodeMarkers.begin(), l.collectibleCollectNodeMarkers.end(), node->OrderOnBoard()) !=
        l.collectibleCollectNodeMarkers.end())
      box(node);
}

// Off-grid coordinates give nullptr, so callers may probe around a cell without checking the edges
// themselves. The size test covers calls made before GenerateBoard has filled the list.
Node* Board::GetNode(int r, int c) const {
  if (!LevelLoader::instance) return nullptr;
  const LevelLoader& l = level();
  if (r < 0 || c < 0 || r >= l.row || c >= l.column) return nullptr;
  const size_t index = static_cast<size_t>(NodeOrder(r, c));
  return index < nodes.size() ? nodes[index] : nullptr;
}

// Row-major order: with 9 columns, cell (2, 3) is 2 * 9 + 3 = 21.
int Board::NodeOrder(int i, int j) const { return i * level().column + j; }

// Centres the grid horizontally and places it one unit below the vertical centre. With 9 rows and
// 9 columns the first cell is at x = -4 and y = 4 cell sizes, less 1; the last column then lies at
// x = +4 cell sizes.
engine::Vec3 Board::CalculateFirstNodePosition() {
  const LevelLoader& l = level();
  firstNodePosition = {-((l.column - 1) * NodeSize()) * 0.5f, ((l.row - 1) * NodeSize()) * 0.5f - 1.0f, 0};
  return firstNodePosition;
}

engine::Vec3 Board::NodeLocalPosition(int i, int j) {
  // Zero stands for "not calculated yet". Should the first cell really lie at zero, the same value
  // is merely worked out again.
  if (firstNodePosition == engine::Vec3::Zero()) CalculateFirstNodePosition();
  return {firstNodePosition.x + j * NodeSize(), firstNodePosition.y - i * NodeSize(), 0};
}

// Walks down column j from row i to the first cell holding a piece. Passing the bottom row ends
// the loop, with zero as the result.
engine::Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
  for (int r = i;; ++r) {
    Node* node = GetNode(r, j);
    if (!node) return engine::Vec3::Zero();
    // Cells stand at the board's origin, so a piece's local position is its place on the board.
    if (Item* piece = node->item.get()) return piece->gameObject->transform.localPosition;
  }
}

// One entry per node in NodeOrder, with nullptr for an empty cell, so callers must test each
// entry.
std::vector<Item*> Board::GetListItems() const {
  std::vector<Item*> list;
  list.reserve(nodes.size());
  for (Node* node : nodes) list.push_back(node->item.get());
  return list;
}

// Looks upward past cells without a tile; the first cell with one decides. If its piece cannot
// move, or it is empty, the result is the item of the last cell passed, which is the node's own
// when there was no gap. A gingerbread right under a caged piece thus gets itself back, and
// MoveGingerbread neither lifts nor bakes it. Only running out of cells at the top gives nullptr
// here.
Item* Board::GetUpperItem(Node* node) const {
  Node* from = node;
  for (Node* cell = node->TopNeighbor(); cell; from = cell, cell = cell->TopNeighbor()) {
    if (!cell->tile || cell->tile->NoTile()) continue;
    if (Item* piece = cell->item.get(); piece && piece->Movable()) return piece;
    return from->item.get();
  }
  return nullptr;
}

ITEM_TYPE Board::ColorToCollectible(int color) { return item_rules::ColorToCollectible(color); }
