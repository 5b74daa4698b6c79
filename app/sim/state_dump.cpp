/*
 * Turns the state of a running world into one line of JSON, for the board or for the map. Both
 * dumps read the world, the game's singletons and the scene's components at the moment of the call
 * and keep nothing between calls. The board dump takes the grid's size from the level loader and
 * walks the board's nodes; the map dump starts from saved progress and adds the parts whose
 * objects it finds. Both end with the same list of popups.
 */
#include "app/sim/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "board/board.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/node.h"
#include "board/tile.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "progress/chest.h"
#include "progress/daily_rewards.h"
#include "progress/map_scene.h"
#include "progress/rewards_data.h"
#include "progress/ui_level.h"
#include "ui/popup.h"

namespace sim {

// A popup counts only while it and its parents are active, so one kept hidden in the scene is left
// out. Names come in the world's visiting order, and two popups of one name give two entries.
std::vector<std::string> OpenPopups(const engine::World& world) {
  std::vector<std::string> names;
  world.ForEachObject([&](const engine::GameObject& o) {
    if (o.activeInHierarchy() && o.GetComponent<Popup>()) names.push_back(o.name);
  });
  return names;
}

bool LevelBeingPlayed(const engine::World& world) {
  if (world.activeScene() != kPlaySceneName || !world.Find("Board")) return false;
  bool dialog = false;
  world.ForEachObject([&](const engine::GameObject& o) {
    // The visit has no early exit, so once a popup is found the flag short-circuits the test for
    // the remaining objects.
    dialog = dialog || (o.activeInHierarchy() && o.GetComponent<Popup>());
  });
  return !dialog;
}

std::string BoardStateJson(const engine::World& world, const Board& b) {
  using json = nlohmann::ordered_json;  // members in the documented order
  // The loader is dereferenced at once, so a level must be loaded before this is called.
  const LevelLoader& l = *LevelLoader::instance;
  json tiles = json::array(), items = json::array(), ice = json::array(), cage = json::array();
  for (int i = 0; i < l.row; ++i) {
    json tr = json::array(), ir = json::array(), cr = json::array(), gr = json::array();
    for (int j = 0; j < l.column; ++j) {
      const Node* n = b.GetNode(i, j);
      tr.push_back(n && n->tile ? static_cast<int>(n->tile->type) : 0);
      // A cell without an item is written as null, while the other three grids write 0 for nothing
      // there.
      if (const Item* it = n ? n->item.get() : nullptr) ir.push_back(static_cast<int>(it->type));
      else ir.push_back(nullptr);
      cr.push_back(n && n->ice ? static_cast<int>(n->ice->type) : 0);
      gr.push_back(n && n->cage ? static_cast<int>(n->cage->type) : 0);
    }
    tiles.push_back(tr);
    items.push_back(ir);
    ice.push_back(cr);
    cage.push_back(gr);
  }
  json out = json::object();
  out["frame"] = world.frameCount();
  // Rounded to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
  out["time"] = std::round(world.time() * 1000) / 1000;
  out["state"] = GameStateName(b.state);
  out["moveLeft"] = b.moveLeft;
  out["score"] = b.score;
  out["dropTime"] = b.dropTime;
  out["targetsLeft"] = json::array({b.target1Left, b.target2Left, b.target3Left, b.target4Left});
  out["rows"] = l.row;
  out["columns"] = l.column;
  out["tiles"] = tiles;
  out["items"] = items;
  out["ice"] = ice;
  out["cage"] = cage;
  out["popups"] = OpenPopups(world);
  // Without an indent, dump() stays on one line; it throws if a string, such as a popup's name, is
  // not valid UTF-8.
  return out.dump();
}

// Missing game data or configuration gives zeros and an empty booster list, but without a MapScene
// the keys for stars, strip and levels are absent altogether.
std::string MapStateJson(engine::World& world) {
  using json = nlohmann::ordered_json;
  json out = json::object();
  out["frame"] = world.frameCount();
  out["time"] = std::round(world.time() * 1000) / 1000;
  out["scene"] = world.activeScene();
  const GameData* data = GameData::instance;
  const Configure* cfg = Configure::instance;
  out["openedLevel"] = data ? data->openedLevel : 0;
  out["coins"] = data ? data->playerCoin : 0;
  out["life"] = cfg ? cfg->life : 0;
  // The stocks of the eight boosters, in the order the data file keeps them.
  out["boosters"] = data ? json::array({data->singleBreaker, data->rowBreaker, data->columnBreaker, data->rainbowBreaker,
                                        data->ovenBreaker, data->beginFiveMoves, data->beginRainbow,
                                        data->beginBombBreaker})
                         : json::array();
  engine::GameObject* mapObject = world.Find("MapScene");
  const MapScene* map = mapObject ? mapObject->GetComponent<MapScene>() : nullptr;
  if (map) {
    out["stars"] = map->starText ? map->starText->text : "";
    // The level whose button is nearest the middle of the screen.
    int centred = 0;
    float best = 1e9f;
    json levels = json::array();
    if (map->levels)
      for (engine::GameObject* child : map->levels->children()) {
        const auto* button = child->GetComponent<UILevel>();
        if (!button) continue;
        // Strip offset plus the button's own height, measured from mid-canvas: with a strip at
        // -300, a button at 900 and a canvas 1280 high, the distance is 40.
        const float d = std::abs(map->StripY() + child->transform.localPosition.y - map->canvasHeight * 0.5f);
        // This stands before the locked check, so centredLevel can name a level that is not in the
        // list. On a tie the earlier child wins; with no buttons it stays 0.
        if (d < best) best = d, centred = button->level;
        if (button->status == MAP_LEVEL_STATUS::LOCKED) continue;
        levels.push_back({{"level", button->level},
                          {"status", button->status == MAP_LEVEL_STATUS::CURRENT ? "CURRENT" : "OPENED"},
                          {"stars", data ? data->GetLevelStar(button->level) : 0}});
      }
    out["centredLevel"] = centred;
    out["stripY"] = std::lround(map->StripY());  // 0: the strip stands at its bottom end
    out["levels"] = levels;  // every button that is not locked
  }
  out["popups"] = OpenPopups(world);
  // The rewards as the map shows them.
  if (const Chest* chest = world.FindObjectOfType<Chest>()) out["chest"] = chest->chestTimer ? chest->chestTimer->text : "";
  if (const DailyRewards* daily = world.FindObjectOfType<DailyRewards>()) {
    const RewardsData balances(world.prefs());
    out["dailyReward"] = {{"ready", daily->isRewardReady},
                          {"next", daily->nextRewardIndex},
                          {"Metals", balances.Metals()},
                          {"Coins", balances.Coins()},
                          {"Gems", balances.Gems()}};
  }
  return out.dump();
}

}  // namespace sim
