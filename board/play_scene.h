#pragma once
// The play scene. Tests, the simulator and the window all start a level the same way: load the
// level into LevelLoader::instance (or leave its level at 0 for level 400), then build the scene.
// The board needs none of the display objects; whoever draws them sets them on the board after.
namespace engine {
class World;
}

// The object "Board" with its Board behaviour at the origin. The board plays with Configure::instance,
// LevelLoader::instance and AudioManager::instance, made before (InstallGame).
void BuildPlayScene(engine::World& world);
