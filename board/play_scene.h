#pragma once
// The play scene. Tests, the simulator and the window all start a level the same way: load the
// level into LevelLoader::instance (or leave its level at 0 for level 400), then build the scene.
// The board needs none of the display objects; whoever draws them sets them on the board after.
namespace engine {
class World;
}

// Configure (with the settings file), LevelLoader and AudioManager, each only when missing.
void EnsureGameSingletons(engine::World& world);
// The singletons, then the object "Board" with its Board behaviour at the origin.
void BuildPlayScene(engine::World& world);
