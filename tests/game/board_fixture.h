#pragma once
// Small inline levels for board tests, and a play scene to run them in.
//
//   board_test::Level lv;
//   lv.items = {"rgb", "bgr", "rrb"};      // one string per row, one char per cell
//   board_test::Play play(lv);            // loads the text, builds the scene, runs to the first move
//   play.Swipe(0, 0, 0, 1);               // pointer press on (0, 0), drag right, release
//
// Item chars: '.' random cookie, '-' no piece, b g o p r y the plain cookies, or any char given
// in Level::legend (char -> tile name). Tile chars: '.' light/dark, '#' no cell, ':' pass-through.
// Ice chars '1'..'3', cage char 'c'.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "board/play_scene.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "scenes/install_game.h"
#include "tests/support/test_world.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

#include <gtest/gtest.h>

namespace board_test {

// The lasting objects the board plays with, made as the game makes them.
inline void MakeBoardSingletons(engine::World& world) {
  CreateConfigure(world);
  world.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  world.CreateObject("AudioManager")->AddComponent<AudioManager>();
}

inline const std::vector<std::string>& TileNames() {
  static const std::vector<std::string> names = [] {
    const char* colors[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    std::vector<std::string> n = {"none_tile", "pass_through_tile", "light_tile", "dark_tile", "ice_1", "ice_2",
                                  "ice_3", "cage_1", "random_item", "rainbow"};
    for (const char* c : colors)
      for (const char* s : {"", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"})
        n.push_back(std::string(c) + s);
    n.push_back("marshmallow");
    n.push_back("generic_gingerbread");
    for (const char* c : colors) n.push_back(std::string(c) + "_gingerbread");
    for (int k = 1; k <= 6; ++k) n.push_back("chocolate_" + std::to_string(k));
    n.push_back("generic_rock_candy");
    for (const char* c : colors) n.push_back(std::string(c) + "_rock_candy");
    for (int k = 1; k <= 20; ++k) n.push_back("collectible_" + std::to_string(k));
    return n;
  }();
  return names;
}

// Global tile id (layer value) of a tile name; 0 for none.
inline int Gid(const std::string& name) {
  const auto& n = TileNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

struct Level {
  std::vector<std::string> items;
  std::vector<std::string> tiles;  // empty: every cell playable
  std::vector<std::string> ice;
  std::vector<std::string> cages;
  std::map<char, std::string> legend;
  std::map<std::string, std::string> props;  // overrides of the defaults below
};

inline std::string ItemName(const Level& lv, char c) {
  if (auto it = lv.legend.find(c); it != lv.legend.end()) return it->second;
  switch (c) {
    case '.': return "random_item";
    case 'b': return "blue";
    case 'g': return "green";
    case 'o': return "orange";
    case 'p': return "purple";
    case 'r': return "red";
    case 'y': return "yellow";
    default: return "";
  }
}

inline std::string Quote(const std::string& s) { return "\"" + s + "\""; }

inline std::string LevelJson(const Level& lv) {
  const int height = static_cast<int>(lv.items.size());
  const int width = height ? static_cast<int>(lv.items[0].size()) : 0;
  auto cell = [](const std::vector<std::string>& rows, int i, int j, char fallback) {
    return i < static_cast<int>(rows.size()) && j < static_cast<int>(rows[i].size()) ? rows[i][j] : fallback;
  };
  std::string tiles = "{";
  const auto& names = TileNames();
  for (size_t k = 0; k < names.size(); ++k)
    tiles += (k ? "," : "") + Quote(std::to_string(k)) + ":{\"image\":" + Quote("tiles/" + names[k] + ".png") + "}";
  tiles += "}";
  std::string tileData, iceData, itemData, cageData;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      const std::string sep = (i || j) ? "," : "";
      const char t = cell(lv.tiles, i, j, '.');
      const int tile = t == '#' ? Gid("none_tile") : t == ':' ? Gid("pass_through_tile")
                                                              : Gid((i + j) % 2 ? "dark_tile" : "light_tile");
      const char ice = cell(lv.ice, i, j, '.');
      const char cage = cell(lv.cages, i, j, '.');
      tileData += sep + std::to_string(tile);
      iceData += sep + std::to_string(ice >= '1' && ice <= '3' ? Gid(std::string("ice_") + ice) : 0);
      itemData += sep + std::to_string(Gid(ItemName(lv, lv.items[i][j])));
      cageData += sep + std::to_string(cage == 'c' ? Gid("cage_1") : 0);
    }
  std::map<std::string, std::string> props = {
      {"cookies", "1,1,1,1,1,1"}, {"cookies_weight", "1,1,1,1,1,1"}, {"moves", "20"},
      {"target_1", ""}, {"target_2", ""}, {"target_3", ""}, {"target_4", ""},
      {"score_1_star", "100"}, {"score_2_star", "200"}, {"score_3_star", "300"}, {"cake", "1"},
      {"target_text", "inline"}};
  for (const auto& [k, v] : lv.props) props[k] = v;
  std::string properties = "{";
  bool first = true;
  for (const auto& [k, v] : props) {
    properties += (first ? "" : ",") + Quote(k) + ":" + Quote(v);
    first = false;
  }
  properties += "}";
  auto layer = [](const char* name, const std::string& data) {
    return std::string("{\"name\":\"") + name + "\",\"data\":[" + data + "]}";
  };
  return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
         ",\"tilesets\":[{\"firstgid\":1,\"tiles\":" + tiles + "}],\"layers\":[" + layer("tile_layer", tileData) + "," +
         layer("ice_layer", iceData) + "," + layer("item_layer", itemData) + "," + layer("cage_layer", cageData) +
         "],\"properties\":" + properties + "}";
}

// A board whose one move, the reds of the bottom row swiped together (cell 3,2 to the right),
// leaves it without a move. Row 0 holds no cells, so nothing new comes in.
inline Level DeadAfterTheReds() {
  Level lv;
  lv.items = {"----", "bgob", "gobg", "rrgr"};
  lv.tiles = {"####", "....", "....", "...."};
  lv.props = {{"cookies", "1,1,1,0,1,0"}, {"cookies_weight", "1,1,1,0,0,0"}, {"target_1", "1,500"}};
  return lv;
}

// A play scene on an inline level.
class Play {
 public:
  explicit Play(const Level& lv, uint64_t seed = 1, bool toFirstMove = true) : tw(seed) {
    // The game's singletons are process-wide: a second scene would share the first one's.
    if (Alive()++ > 0) ADD_FAILURE() << "two play scenes at once";
    tw->prefs().SetInt("sound_on", 1);
    // 64 pixels per world unit: pointer moves in whole pixels are exact in world units.
    tw->camera().orthographicSize = tw->camera().screenHeight / 128.f;
    MakeBoardSingletons(*tw);
    loader().level = 1;
    loader().LoadLevelFromText("inline", LevelJson(lv));
    BuildPlayScene(*tw);
    board = tw->Find("Board")->GetComponent<Board>();
    tw->Step(1.0 / 60);  // the board's first frame builds the grid
    if (toFirstMove) RunUntilInput();
  }

  ~Play() { --Alive(); }
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;

  testing_support::TestWorld tw;
  Board* board = nullptr;

  engine::World& world() { return *tw; }
  LevelLoader& loader() { return *LevelLoader::instance; }
  Configure& config() { return *Configure::instance; }

  void Run(double seconds) { tw.Run(seconds); }
  void Frame() { tw->Step(1.0 / 60); }
  // Steps until `done` holds; false when `limit` seconds pass first.
  template <class F>
  bool RunUntil(F done, double limit = 10) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Steps until the board takes input (the goal popup routine takes 4 s), or until it finds it has
  // no move and starts re-colouring (tests assert the state).
  void RunUntilInput(double limit = 10) {
    for (double t = 0; t < limit && board->state != GAME_STATE::WAITING_USER_SWAP &&
                       board->state != GAME_STATE::NO_MATCHES_REGENERATING;
         t += 1.0 / 60)
      Frame();
  }
  // Steps until the board is still: past a swap's length, then no clearing routine and nothing
  // destroyed or falling for two frames in a row.
  void Settle(double limit = 20) {
    Run(0.25);
    int quiet = 0;
    for (double t = 0; t < limit && quiet < 2; t += 1.0 / 60) {
      Frame();
      const bool still = board->matching == 0 && board->destroyingItems == 0 && board->droppingItems == 0;
      quiet = still ? quiet + 1 : 0;
    }
  }

  Node* node(int i, int j) { return board->GetNode(i, j); }
  Item* at(int i, int j) { return node(i, j) ? node(i, j)->item.get() : nullptr; }

  // The whole pixel nearest to the centre of a cell.
  engine::Vec2 ScreenOf(int i, int j) {
    const engine::Vec3 p = node(i, j)->gameObject->LocalToWorld(board->NodeLocalPosition(i, j));
    const engine::Vec2 s = world().camera().WorldToScreen(p);
    return {std::round(s.x), std::round(s.y)};
  }
  // A swipe through the pointer path: press on (i, j), drag by (di, dj) cells of `cells` length,
  // release. Rows grow downwards.
  void Swipe(int i, int j, int di, int dj, float cells = 0.5f) {
    const float px = std::round(cells * Board::NodeSize() * world().camera().pixelsPerUnit());
    Drag(ScreenOf(i, j), {dj * px, di * px});
  }

  // The board as rows of type values ("3 7 11 / ..."), for messages.
  std::string Dump() {
    std::string out;
    for (int i = 0; i < loader().row; ++i) {
      for (int j = 0; j < loader().column; ++j) {
        Item* p = at(i, j);
        out += (j ? " " : "") + (p ? std::to_string(static_cast<int>(p->type)) : std::string("."));
      }
      out += "\n";
    }
    return out;
  }

  static int& Alive() {
    static int n = 0;
    return n;
  }

  int Played(const std::string& clip) const { return tw.audio->CountPlayed(clip); }

  // A popup opener for a template that makes a bare popup, so the board's popups can be seen.
  PopupOpener* AddOpener(const std::string& prefab) {
    world().resources().RegisterTemplate(prefab, [](engine::GameObject& o) { o.AddComponent<Popup>(); });
    return AddPopupOpener(*board->gameObject, prefab);
  }

  // Presses at a pixel, moves the pointer by (dx, dy) pixels, releases; one frame each.
  void Drag(engine::Vec2 from, engine::Vec2 by, bool release = true) {
    world().input().Press(from);
    Frame();
    world().input().MoveTo({from.x + by.x, from.y + by.y});
    Frame();
    if (release) {
      world().input().Release({from.x + by.x, from.y + by.y});
      Frame();
    }
  }
};

}  // namespace board_test
