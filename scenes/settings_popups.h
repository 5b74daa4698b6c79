#pragma once
// The settings dialogs as templates (paths in popup_opener.h): the play scene's settings popup, the
// map's settings panel and the quit confirmation.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// `mapScene` is where the play scene's settings popup goes back to.
void RegisterSettingsPopups(engine::World& world, const std::string& mapScene);

void BuildSettingsPopup(engine::GameObject& root, const std::string& mapScene);  // the play scene's
void BuildSettingsPanel(engine::GameObject& root);                              // the map's
void BuildAreYouSure(engine::GameObject& root);
