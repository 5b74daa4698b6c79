#pragma once
// The platform services' buttons on the map: a rewarded advert for coins and the "Best scores"
// popup, each at the next place of the map's side column.
#include <string>

namespace engine {
class World;
}

// The buttons, added to the map scene built (InstallGame's "Map").
void AddServiceMapButtons(engine::World& world);
// The services' dialogs as templates: the best scores (and their rows) and the account popup.
void RegisterServicesPopups(engine::World& world);
