#pragma once
// The map scene "Map": the strip of level buttons on its scroll view, the top bar (lives bar
// "LifeBar", stars, coins), the side column of buttons and the button back to the current level.
//
// Where other folders add to the map (services put their buttons in the side column):
//   "TopBar"       the bar along the top; its right end holds the coins;
//   "SideButtons"  the column of round buttons at the right (settings, wheel, quit); add a button
//                  with AddMapSideButton, it takes the next place down the column.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine
class AnimatedButton;

inline const std::string kMapSceneName = "Map";

// The map's dialogs as templates: the lives popup, the level popup with its booster slots, the
// booster shops and the rewards' (the wheel, the coins in flight). Play in the level popup leads
// to `playScene`.
void RegisterProgressPopups(engine::World& world, const std::string& playScene);
// The scene "Map". Its dialogs are the templates above; the lasting objects it shows (Configure,
// GameData, ...) are made before (InstallGame).
void BuildMapScene(engine::World& world);

// A round button with an icon at the next place of the map's side column (nullptr when the map is
// not shown).
AnimatedButton* AddMapSideButton(engine::World& world, const std::string& name, const std::string& icon,
                                 std::function<void()> onClick);
