#pragma once
// The play scene as a player sees it: the board with the top bar (level, score, moves, progress
// bar, cake), the goal panel, the settings button and the dialogs the turn cycle opens. The same
// scene runs in the window and in the simulator.
#include <string>

namespace engine {
class World;
}
class Board;

inline const std::string kPlaySceneName = "Play";

// The display around a board already in the scene; wires UITop, UITarget, the goal icons and the
// dialog openers into the board.
void BuildPlaySceneDisplay(engine::World& world, Board& board);
// The whole play scene: the board (BuildPlayScene) and its display. Its dialogs are the templates
// InstallGame registers.
void BuildFullPlayScene(engine::World& world);
