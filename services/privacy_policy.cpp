/*
 * Turns the privacy policy setting into an address to open, or an empty string when there is none.
 */
#include "services/privacy_policy.h"

#include <filesystem>

#include "core/settings.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"

std::string PrivacyPolicyAddress(engine::World& world) {
  std::string setting = Settings::Of(world).String("PrivacyAds", "privacyPolicyUrl", "");
  // An empty setting must leave here: joined to the content folder it would name the folder
  // itself.
  if (setting.empty() || setting.find("://") != std::string::npos) return setting;
  const auto page = std::filesystem::absolute(world.resources().contentDir() / setting);
  if (!std::filesystem::exists(page)) {
    engine::Log::Warning("The privacy policy page " + page.string() + " is missing");
    return {};
  }
  return engine::FileUri(page);
}
