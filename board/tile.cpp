/*
 * Classifies board cells as tile or gap and builds the border pieces along the outline. SetBorder
 * asks BorderName for each of the four sides and creates an object for every name that is not
 * empty. The names depend on the neighbours' tiles, so those must be set before SetBorder runs; a
 * neighbour without a tile counts as open and gets a border.
 */
#include "board/tile.h"

#include "board/board.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/world.h"

bool Tile::NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

bool Tile::TileNode(const Node* check) {
  return check && check->tile && (check->tile->type == TILE_TYPE::LIGHT_TILE || check->tile->type == TILE_TYPE::DARD_TILE);
}

std::string Tile::BorderName(const std::string& side) const {
  if (!node || NoTile()) return {};
  const Node& n = *node;
  // One end of an edge: a tile on the diagonal wins and gives a bevel, otherwise a tile alongside
  // continues the edge straight, otherwise the edge ends in a corner.
  auto pick = [](bool bevel, bool straight, const char* a, const char* b, const char* c) {
    return std::string(bevel ? a : straight ? b : c);
  };
  // A lone tile gives top_left_corner_right_corner; one with tiles to its left and right but none
  // in the row above gives top_top_top.
  if (side == "top") {
    if (TileNode(n.TopNeighbor())) return {};
    return "top_" + pick(TileNode(n.TopLeftNeighbor()), TileNode(n.LeftNeighbor()), "left_bevel_", "top_", "left_corner_") +
           pick(TileNode(n.TopRightNeighbor()), TileNode(n.RightNeighbor()), "right_bevel", "top", "right_corner");
  }
  if (side == "bottom") {
    if (TileNode(n.BottomNeighbor())) return {};
    return "bottom_" +
           pick(TileNode(n.BottomLeftNeighbor()), TileNode(n.LeftNeighbor()), "left_bevel_", "bottom_", "left_corner_") +
           pick(TileNode(n.BottomRightNeighbor()), TileNode(n.RightNeighbor()), "right_bevel", "bottom", "right_corner");
  }
  if (side == "left") {
    if (TileNode(n.LeftNeighbor())) return {};
    return "left_" + pick(TileNode(n.TopLeftNeighbor()), TileNode(n.TopNeighbor()), "top_bevel_", "left_", "top_corner_") +
           pick(TileNode(n.BottomLeftNeighbor()), TileNode(n.BottomNeighbor()), "bottom_bevel", "left", "bottom_corner");
  }
  if (side == "right") {
    if (TileNode(n.RightNeighbor())) return {};
    return "right_" +
           pick(TileNode(n.TopRightNeighbor()), TileNode(n.TopNeighbor()), "top_bevel_", "right_", "top_corner_") +
           pick(TileNode(n.BottomRightNeighbor()), TileNode(n.BottomNeighbor()), "bottom_bevel", "right", "bottom_corner");
  }
  return {};
}

void Tile::SetBorder() {
  if (NoTile()) return;
  struct Side {
    const char* name;
    std::string folder;
    engine::Vec3 offset;
  };
  const Side sides[4] = {{"top", Configure::TileBorderTop(), {0, borderPosition, 0}},
                         {"bottom", Configure::TileBorderBottom(), {0, -borderPosition, 0}},
                         {"left", Configure::TileBorderLeft(), {-borderPosition, 0, 0}},
                         {"right", Configure::TileBorderRight(), {borderPosition, 0, 0}}};
  for (const Side& s : sides) {
    // BorderName also returns an empty name for a tile without a node, so such a tile gets no
    // border.
    const std::string name = BorderName(s.name);
    if (name.empty()) continue;
    engine::GameObject* piece = world().Instantiate(s.folder + name, gameObject);
    if (!piece) piece = world().CreateObject(name, gameObject);  // the outline logic needs no picture
    // The name is set on both routes, so a piece can be identified by its border name whether or
    // not its prefab was found.
    piece->name = name;
    piece->SetPosition(gameObject->position() + s.offset);
  }
}
