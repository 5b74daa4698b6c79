#pragma once
// The map's account popup: social log-in with the player's first name and picture, sharing a
// link, the platform account's sign-in and rate-us.
#include <string>

namespace engine {
class World;
}

inline const std::string kAccountPopup = "Prefabs/Popups/AccountPopup";

void RegisterAccountPopupTemplate(engine::World& world);
