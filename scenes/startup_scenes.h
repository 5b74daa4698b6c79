#pragma once
// The start-up scenes (InstallGame registers them):
//   "Splash"   the title screen; after 5 s it fades to "Privacy"; touch to start goes there at once;
//   "Privacy"  the advertising consent; agreeing goes on to `nextScene` after 1 s, declining quits.
#include <string>

namespace engine {
class World;
}

void BuildSplash(engine::World& world);
// An empty `nextScene`: the settings file's "PrivacyAds" "nextScene".
void BuildPrivacy(engine::World& world, const std::string& nextScene);
