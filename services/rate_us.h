#pragma once
// The rate-us button: opens the game's page in the store.
#include <string>

#include "engine/behaviour.h"

class RateUs : public engine::Behaviour {
 public:
  std::string url;
  std::string iOSAppID;
  // The maker's store page; "{0}" stands for the application's identifier.
  std::string storeAddress;
  std::string applicationId;

  void Awake() override;
  void Start() override;
  void OpenUrl();
};
