#pragma once
// Tile: the background of one cell, with the decorative border pieces along the board's outline.
#include <string>

#include "core/vocabulary.h"
#include "engine/behaviour.h"

class Node;

class Tile : public engine::Behaviour {
 public:
  TILE_TYPE type = TILE_TYPE::NONE;
  Node* node = nullptr;
  float borderPosition = 0.55f;  // distance from the tile's centre to its border pieces

  // No resting place here: no cell at all, or a gap pieces only fall through.
  bool NoTile() const;
  // The cell exists and a piece may rest in it (light or dark tile).
  static bool TileNode(const Node* check);
  // Creates the border pieces on every side whose neighbour is not a tile cell.
  void SetBorder();

  // The border piece name for one side ("top", "bottom", "left", "right"); empty when that side
  // needs none. SetBorder creates exactly these.
  std::string BorderName(const std::string& side) const;
};
