#pragma once
// The signed-in test account of the local sign-in services, switched on in the settings file
// ("TestAccount": {"signedIn": true, ...}), so that the success paths can be run and tested.
#include <optional>
#include <string>

namespace engine {
class World;
}

struct TestAccountSettings {
  std::string userId;
  std::string firstName;
  std::string picture;
};

// The account when the settings file switches it on; none otherwise.
std::optional<TestAccountSettings> ReadTestAccount(engine::World& world);
