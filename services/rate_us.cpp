/*
 * Builds the store address once at start and opens it on request.
 */
#include "services/rate_us.h"

#include "core/settings.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

void RateUs::Awake() {
  const Settings& s = Settings::Of(world());
  storeAddress = s.String("RateUs", "storeAddress", storeAddress);
  applicationId = s.String("RateUs", "applicationId", applicationId);
}

void RateUs::Start() {
  url = storeAddress;
  const auto at = url.find("{0}");
  // Replaces the first "{0}", 3 characters long: "shop/{0}" with the id "abc" gives "shop/abc".
  if (at != std::string::npos) url.replace(at, 3, applicationId);
  if (button && url.empty()) button->SetActive(false);
}

void RateUs::OpenUrl() {
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  world().application().OpenURL(url);
}
