#pragma once
// Node: one cell of the board. It knows its place, its neighbours, its tile and layers and the
// piece standing in it; it creates pieces, finds the runs through itself and answers the refill's
// questions about what may fall into it.
#include <optional>
#include <utility>
#include <vector>

#include "core/vocabulary.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class Board;
class Tile;
class Ice;
class Item;
class Cage;
namespace engine {
class GameObject;
}

class Node : public engine::Behaviour {
 public:
  Board* board = nullptr;
  Tile* tile = nullptr;
  engine::Handle<Ice> ice;
  engine::Handle<Item> item;
  engine::Handle<Cage> cage;
  engine::Handle<engine::GameObject> ovenActive;
  int i = 0;
  int j = 0;

  // A piece may rest here (light or dark tile).
  bool CanStoreItem() const;
  // A falling piece may pass (any tile but NONE).
  bool CanGoThrough() const;

  Node* LeftNeighbor() const;
  Node* RightNeighbor() const;
  Node* TopNeighbor() const;
  Node* BottomNeighbor() const;
  Node* TopLeftNeighbor() const;
  Node* TopRightNeighbor() const;
  Node* BottomLeftNeighbor() const;
  Node* BottomRightNeighbor() const;
  int OrderOnBoard() const;

  // Piece creation in this cell (placeholders resolved from the level's weights).
  void GenerateItem(ITEM_TYPE type);
  void GenerateRandomCookie();
  void GenerateRandomGingerbread();
  void GenerateRandomRockCandy();
  Item* InstantiateItem(ITEM_TYPE type);

  // Match detection: the run or runs through this cell, none when it holds nothing matchable.
  std::optional<std::vector<Item*>> FindMatches(FIND_DIRECTION direction, int matches);

  // Refill.
  bool CanGenerateNewItem() const;
  Node* GetSourceNode() const;
  std::vector<engine::Vec3> GetMovePath() const;

  // Layers under play: one ice layer goes when the piece above qualifies; a hit cage breaks.
  void IceExplode();
  void CageExplode();

  // The oven booster's marker on a picked cell.
  void AddOvenBoosterActive();
  void RemoveOvenBoosterActive();
};
