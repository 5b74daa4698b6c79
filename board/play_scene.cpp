/*
 * Builds a level's scene by creating one object carrying the Board behaviour.
 */
#include "board/play_scene.h"

#include "board/board.h"
#include "engine/world.h"

void BuildPlayScene(engine::World& world) { world.CreateObject("Board")->AddComponent<Board>(); }
