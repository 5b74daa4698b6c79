// The grid: geometry, object names, tiles and their borders, holes and gaps, layers, boxes.
#include <gtest/gtest.h>

#include "board/cage.h"
#include "board/ice.h"
#include "board/tile.h"
#include "engine/sprite.h"
#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;

namespace {

// Builds small levels from strings and checks the grid the board makes of them: positions, object
// names, tiles, borders, layers and collectible boxes. Each level test passes false to the
// fixture, so the scene runs the single frame that builds the grid and stops before the first
// move. Cells are reached by row and column through the board, or by an object name whose number
// is row * width + column. The template test needs no level and reads the object descriptions
// straight from the resources.
void ExpectAt(engine::Vec3 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4);
  EXPECT_NEAR(p.y, y, 1e-4);
  EXPECT_EQ(p.z, 0);
}

// Keeps the order of the children, so comparing with a whole list also checks the order in which
// the parts were attached and that there are no extra ones.
std::vector<std::string> ChildNames(const engine::GameObject* o) {
  std::vector<std::string> names;
  for (const auto* c : o->children()) names.push_back(c->name);
  return names;
}

// The colour follows (row + column) % 3 as b, g, o, so no two neighbours in a row or column match.
// Cell (1, 3) gives 4 % 3 = 1, which is g, the COOKIE_2 expected below.
const char* kNine[] = {"bgobgobgo", "gobgobgob", "obgobgobg", "bgobgobgo", "gobgobgob",
                       "obgobgobg", "bgobgobgo", "gobgobgob", "obgobgobg"};

TEST(BoardGrid, NineByNineGeometryAndObjectNames) {
  Level lv;
  lv.items.assign(std::begin(kNine), std::end(kNine));
  Play play(lv, 1, false);
  Board& b = *play.board;
  // Cells are 0.96 apart and the grid is centred on (0, -1). The first of nine lies four steps
  // out: x = -4 * 0.96 = -3.84 and y = -1 + 3.84 = 2.84, with y falling as rows go down.
  ExpectAt(b.NodeLocalPosition(0, 0), -3.84f, 2.84f);
  ExpectAt(b.NodeLocalPosition(8, 8), 3.84f, -4.84f);
  ExpectAt(b.NodeLocalPosition(4, 4), 0, -1.0f);
  ExpectAt(b.firstNodePosition, -3.84f, 2.84f);

  ASSERT_EQ(b.nodes.size(), 81u);
  // In a grid nine wide, 12 = 1 * 9 + 3, which is row 1, column 3.
  engine::GameObject* cell = play.world().Find("Node 12");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->parent(), b.gameObject);
  Node* node = cell->GetComponent<Node>();
  EXPECT_EQ(node, b.nodes[12]);
  EXPECT_EQ(node->i, 1);
  EXPECT_EQ(node->j, 3);
  EXPECT_EQ(node->OrderOnBoard(), 12);
  EXPECT_EQ(ChildNames(cell), (std::vector<std::string>{"Tile", "Item", "Mask"}));
  // Pieces stand at their cell's centre in board space.
  ExpectAt(play.at(1, 3)->gameObject->position(), -3.84f + 3 * 0.96f, 2.84f - 0.96f);
  ExpectAt(cell->FindChild("Mask")->position(), -3.84f + 3 * 0.96f, 2.84f - 0.96f);
  EXPECT_EQ(play.at(1, 3)->type, ITEM_TYPE::COOKIE_2);
  EXPECT_EQ(play.at(1, 3)->color, 2);

  EXPECT_EQ(b.GetNode(-1, 0), nullptr);
  // The column needs its own bound: in a flat list of nodes, row 0 with column 9 would otherwise
  // land on index 9, the first cell of row 1.
  EXPECT_EQ(b.GetNode(0, 9), nullptr);
  EXPECT_EQ(b.GetNode(9, 0), nullptr);
  EXPECT_EQ(b.GetNode(0, 0)->TopNeighbor(), nullptr);
  EXPECT_EQ(b.GetNode(0, 0)->TopLeftNeighbor(), nullptr);
  EXPECT_EQ(b.GetNode(8, 8)->BottomRightNeighbor(), nullptr);
  EXPECT_EQ(b.GetNode(4, 4)->TopRightNeighbor(), b.GetNode(3, 5));
  EXPECT_EQ(b.GetNode(4, 4)->BottomLeftNeighbor(), b.GetNode(5, 3));
}

TEST(BoardGrid, OneCellBoardHasAllFourCornerBorders) {
  Level lv;
  lv.items = {"b"};
  Play play(lv, 1, false);
  ExpectAt(play.board->NodeLocalPosition(0, 0), 0, -1.0f);
  engine::GameObject* tile = play.world().Find("Node 0")->FindChild("Tile");
  ASSERT_NE(tile, nullptr);
  // The order is top, bottom, left, right. With no neighbour anywhere, both ends of every side are
  // corners.
  EXPECT_EQ(ChildNames(tile), (std::vector<std::string>{"top_left_corner_right_corner", "bottom_left_corner_right_corner",
                                                         "left_top_corner_bottom_corner",
                                                         "right_top_corner_bottom_corner"}));
  // Half a cell is 0.48, so a border piece at 0.55 from the centre sits 0.07 outside the cell's
  // edge.
  ExpectAt(tile->FindChild("top_left_corner_right_corner")->position(), 0, -1.0f + 0.55f);
  ExpectAt(tile->FindChild("left_top_corner_bottom_corner")->position(), -0.55f, -1.0f);
  // Border pieces draw from their own picture on the border layer.
  auto* sr = tile->FindChild("right_top_corner_bottom_corner")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sprite, "Prefabs/PlayScene/TileLayer/Right/right_top_corner_bottom_corner");
  EXPECT_EQ(sr->sortingLayer, "Border");
}

// A name is the side followed by its two ends, left then right for top and bottom, top then bottom
// for left and right. An end is a corner where the outline turns away, a bevel where a diagonal
// cell makes it turn inward, and the side's own name where it runs straight on. For (0, 1) on the
// right, nothing lies above, giving top_corner, while the cell at (1, 2) lies diagonally below,
// giving bottom_bevel.
TEST(BoardGrid, BorderNamesFollowTheOutline) {
  // ..#
  // ...
  Level lv;
  lv.items = {"bg-", "gob"};
  lv.tiles = {"..#", "..."};
  Play play(lv, 1, false);
  auto border = [&](int i, int j, const char* side) { return play.node(i, j)->tile->BorderName(side); };
  struct Case {
    int i, j;
    const char* side;
    const char* name;
  } cases[] = {
      {0, 0, "top", "top_left_corner_top"},     {0, 0, "left", "left_top_corner_left"},
      {0, 0, "bottom", ""},                     {0, 0, "right", ""},
      {0, 1, "top", "top_top_right_corner"},    {0, 1, "right", "right_top_corner_bottom_bevel"},
      {1, 2, "top", "top_left_bevel_right_corner"}, {1, 2, "right", "right_top_corner_bottom_corner"},
      {1, 1, "bottom", "bottom_bottom_bottom"}, {1, 0, "bottom", "bottom_left_corner_bottom"},
      {0, 2, "top", ""},  // no cell: no border of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j) + " " + c.side);
    EXPECT_EQ(border(c.i, c.j, c.side), c.name);
  }
  // The pieces SetBorder made are the names above, as children of the tile.
  EXPECT_EQ(ChildNames(play.world().Find("Node 5")->FindChild("Tile")),
            (std::vector<std::string>{"top_left_bevel_right_corner", "bottom_bottom_right_corner",
                                      "right_top_corner_bottom_corner"}));
}

TEST(BoardGrid, HolesAndGapsGetNoPieceMaskOrBorderAndAreNoTileForTheirNeighbours) {
  // A gap (':') and a hole ('#') whose item code names a piece.
  Level lv;
  lv.items = {"bgb", "gog", "bgb"};
  lv.tiles = {"...", ".:#", "..."};
  Play play(lv, 1, false);
  for (auto [i, j, type] : {std::tuple{1, 1, TILE_TYPE::PASS_THROUGH}, std::tuple{1, 2, TILE_TYPE::NONE}}) {
    Node* n = play.node(i, j);
    EXPECT_EQ(n->tile->type, type);
    EXPECT_TRUE(n->tile->NoTile());
    EXPECT_FALSE(Tile::TileNode(n));
    EXPECT_EQ(n->item.get(), nullptr);
    EXPECT_EQ(ChildNames(n->gameObject), (std::vector<std::string>{"Tile"}));
    EXPECT_TRUE(n->tile->gameObject->children().empty());
    EXPECT_EQ(n->tile->gameObject->GetComponent<engine::SpriteRenderer>()->sprite, "Prefabs/PlayScene/TileLayer/NoneTile");
  }
  // This is where the two kinds differ: pieces may fall through a gap but not through a hole,
  // though neither counts as a tile.
  EXPECT_TRUE(play.node(1, 1)->CanGoThrough());
  EXPECT_FALSE(play.node(1, 1)->CanStoreItem());
  EXPECT_FALSE(play.node(1, 2)->CanGoThrough());
  // Their neighbours draw a border toward them.
  EXPECT_EQ(play.node(0, 1)->tile->BorderName("bottom"), "bottom_left_bevel_bottom");
  EXPECT_EQ(play.node(1, 0)->tile->BorderName("right"), "right_top_bevel_bottom_bevel");
  // Light and dark alternate with row + column: (0, 0) is even and light, (0, 1) is odd and dark.
  EXPECT_EQ(play.node(0, 0)->tile->gameObject->GetComponent<engine::SpriteRenderer>()->sprite,
            "Prefabs/PlayScene/TileLayer/LightTile");
  EXPECT_EQ(play.node(0, 1)->tile->gameObject->GetComponent<engine::SpriteRenderer>()->sprite,
            "Prefabs/PlayScene/TileLayer/DarkTile");

  const std::vector<Item*> list = play.board->GetListItems();
  // Cells without a piece keep a null entry, so an index still maps to a cell: 4 is (1, 1), 5 is
  // (1, 2) and 3 is (1, 0). Callers must expect nulls.
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[4], nullptr);
  EXPECT_EQ(list[5], nullptr);
  EXPECT_EQ(list[3], play.at(1, 0));
  EXPECT_EQ(std::count(list.begin(), list.end(), nullptr), 2);
}

TEST(BoardGrid, IceAndCageLayers) {
  Level lv;
  lv.items = {"bgo", "gob"};
  lv.ice = {"1.3", ".2."};
  lv.cages = {".c.", "..."};
  Play play(lv, 1, false);
  Node* n = play.node(0, 2);
  // Asserted rather than expected, since the following lines go through the ice pointer.
  ASSERT_TRUE(n->ice);
  EXPECT_EQ(n->ice->type, ICE_TYPE::ICE_3);
  EXPECT_EQ(n->ice->node, n);
  EXPECT_EQ(n->ice->gameObject->name, "Ice");
  EXPECT_EQ(n->ice->gameObject->GetComponent<engine::SpriteRenderer>()->sortingLayer, "Ice");
  EXPECT_EQ(play.node(1, 1)->ice->type, ICE_TYPE::ICE_2);
  EXPECT_FALSE(play.node(0, 1)->ice);
  Node* caged = play.node(0, 1);
  ASSERT_TRUE(caged->cage);
  EXPECT_EQ(caged->cage->type, CAGE_TYPE::CAGE_1);
  EXPECT_EQ(caged->cage->gameObject->name, "Cage");
  // The cage holds its piece; the ice does not.
  EXPECT_FALSE(caged->item->Movable());
  EXPECT_TRUE(play.at(0, 2)->Movable());
  EXPECT_EQ(ChildNames(caged->gameObject), (std::vector<std::string>{"Tile", "Item", "Mask", "Cage"}));
}

TEST(BoardGrid, CollectibleBoxesOnlyWithACollectibleGoal) {
  Level lv;
  lv.items = {"bgo", "gob", "bgo"};
  lv.tiles = {"...", "...", ".:."};
  // The first property lists columns and the second lists cell indexes. In a grid three wide, 7 is
  // (2, 1) and 4 is (1, 1).
  lv.props = {{"collectible_collect_marker", "0,1"}, {"collectible_collect_node_marker", "7,4"}};
  {
    // The inner scope ends this scene before the next one starts; the fixture reports a failure
    // when two are alive at once, because they would share the game's singletons.
    Play play(lv, 1, false);
    int boxes = 0;
    play.world().ForEachObject([&](const engine::GameObject& o) { boxes += o.name == "Box"; });
    EXPECT_EQ(boxes, 0);
  }
  // The leading 5 makes this a collectible goal, here three pieces of kind 12. The markers are
  // unchanged, so the goal alone makes the boxes appear.
  lv.props["target_2"] = "5,3,12";
  Play play(lv, 1, false);
  // Column 0's bottom cell gets one; column 1's bottom cell is a gap and gets none by column, but
  // cell 7 (that same gap) and cell 4 are listed by index and get theirs.
  auto boxOf = [&](int i, int j) { return play.node(i, j)->gameObject->FindChild("Box"); };
  ASSERT_NE(boxOf(2, 0), nullptr);
  ASSERT_NE(boxOf(2, 1), nullptr);
  ASSERT_NE(boxOf(1, 1), nullptr);
  EXPECT_EQ(boxOf(2, 2), nullptr);
  int boxes = 0;
  play.world().ForEachObject([&](const engine::GameObject& o) { boxes += o.name == "Box"; });
  // The total also catches a second box in one cell, which looking boxes up by name would miss.
  EXPECT_EQ(boxes, 3);
  const engine::Vec3 c = play.board->NodeLocalPosition(2, 0);
  ExpectAt(boxOf(2, 0)->position(), c.x, c.y - 0.76f);
  auto* sr = boxOf(2, 0)->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sr->sortingOrder, -1);
}

// Every board object resolves to a description under content/ that names its picture and its
// drawing layer; pieces show inside the masks and can be pressed.
TEST(BoardGrid, EveryBoardTemplateResolvesWithItsLayer) {
  testing_support::TestWorld tw;
  engine::Resources& res = tw->resources();
  auto check = [&](const std::string& path, const std::string& layer, bool piece) {
    SCOPED_TRACE(path);
    const engine::Template* t = res.LoadTemplate(path);
    // Inside the lambda a failed assertion leaves only this check, so the remaining paths are
    // still tried.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root.sprite, path);
    EXPECT_TRUE(res.FindPicture(path).has_value());
    EXPECT_EQ(t->root.sortingLayer, layer);
    EXPECT_EQ(t->root.visibleInsideMask, piece);
    EXPECT_EQ(t->root.boxCollider.has_value(), piece);
    if (piece) {
      EXPECT_EQ(*t->root.boxCollider, (engine::Vec2{0.96f, 0.96f}));
    }
  };
  int pieces = 0;
  // The range holds 72 values, and the two without a path are skipped. The count of 70 afterwards
  // keeps a type that lost its path from slipping through that skip.
  for (int v = 2; v <= 73; ++v) {
    const std::string path = ItemTemplatePath(static_cast<ITEM_TYPE>(v));
    if (path.empty()) continue;  // the two placeholders
    check(path, "Item", true);
    ++pieces;
  }
  EXPECT_EQ(pieces, 70);
  for (const char* tile : {"LightTile", "DarkTile", "NoneTile"})
    check(std::string("Prefabs/PlayScene/TileLayer/") + tile, "Tile", false);
  for (const std::string& ice : {Configure::Ice1(), Configure::Ice2(), Configure::Ice3()}) check(ice, "Ice", false);
  check(Configure::Cage1(), "Cage", false);
  check(Configure::CollectibleBox(), "Item", false);
  EXPECT_EQ(res.LoadTemplate(Configure::CollectibleBox())->root.sortingOrder, -1);
  // Each side's folder holds the nine border pieces that side can ask for.
  const char* halves[3][2] = {{"left_bevel_", "right_bevel"}, {"X_", "X"}, {"left_corner_", "right_corner"}};
  for (auto [side, folder] : {std::pair{"top", Configure::TileBorderTop()}, {"bottom", Configure::TileBorderBottom()}}) {
    for (auto& a : halves)
      for (auto& b : halves) {
        std::string first = a[0], second = b[1];
        if (first == "X_") first = std::string(side) + "_";
        if (second == "X") second = side;
        check(folder + side + "_" + first + second, "Border", false);
      }
  }
  const char* vertical[3][2] = {{"top_bevel_", "bottom_bevel"}, {"X_", "X"}, {"top_corner_", "bottom_corner"}};
  for (auto [side, folder] : {std::pair{"left", Configure::TileBorderLeft()}, {"right", Configure::TileBorderRight()}}) {
    for (auto& a : vertical)
      for (auto& b : vertical) {
        std::string first = a[0], second = b[1];
        if (first == "X_") first = std::string(side) + "_";
        if (second == "X") second = side;
        check(folder + side + "_" + first + second, "Border", false);
      }
  }
}

TEST(BoardGrid, OneSeedOneBoard) {
  Level lv;
  lv.items = {".......", ".......", ".......", ".......", ".......", "......."};
  auto layout = [&](uint64_t seed) {
    // The scene lives only inside this call, so the layouts can be compared without two scenes
    // existing together. The random cells are read before any move can change them.
    Play play(lv, seed, false);
    return play.Dump();
  };
  EXPECT_EQ(layout(7), layout(7));
  // The seeds are fixed, so this comparison gives the same result on every run and cannot fail by
  // chance.
  EXPECT_NE(layout(7), layout(8));
}

}  // namespace
