#pragma once
// Where the privacy policy is read: the setting "PrivacyAds"/"privacyPolicyUrl". A web address
// is used as it is; a path without a scheme names a page of the content folder, opened from there.
#include <string>

namespace engine {
class World;
}

std::string PrivacyPolicyAddress(engine::World& world);
