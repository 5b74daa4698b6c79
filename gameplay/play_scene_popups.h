#pragma once
// The play scene's dialogs as templates (paths in popup_opener.h): the goal popup with the level's
// own goal text, "goals complete", the praise banners, the reshuffle and "+5 moves" notices, and
// the win and lose popups.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// `mapScene` is where the win and lose popups' way back to the map leads.
void RegisterPlayScenePopups(engine::World& world, const std::string& mapScene);

void BuildWinPopup(engine::GameObject& root, const std::string& mapScene);
void BuildLosePopup(engine::GameObject& root, const std::string& mapScene);
