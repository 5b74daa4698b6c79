#pragma once
// The rate-us button: opens the game's page in the store, the "RateUs" settings' address.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

class RateUs : public engine::Behaviour {
 public:
  std::string url;
  // The button that rates us: hidden when there is no page to open (no store address is set).
  engine::GameObject* button = nullptr;
  std::string iOSAppID;
  // The maker's store page; "{0}" stands for the application's identifier.
  std::string storeAddress;
  std::string applicationId;

  void Awake() override;
  void Start() override;
  void OpenUrl();
};
