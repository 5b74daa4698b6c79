#pragma once
// The platform services' buttons on the map: a rewarded advert for coins and the "Best scores"
// popup, each at the next place of the map's side column.
#include <string>

namespace engine {
class World;
}

// Registers "Map" as the map builds it, with the service buttons added.
void RegisterMapSceneWithServices(engine::World& world, const std::string& playScene);
void AddServiceMapButtons(engine::World& world);
