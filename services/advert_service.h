#pragma once
// The advertising mediation SDK as the game sees it. Only the consent flag is needed so far:
// the "Privacy" scene hands the player's answer over at every start; the game keeps no copy.
#include <optional>

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void SetConsent(bool consent) = 0;

  // The service the game uses; the local one unless another was installed.
  static AdvertService& Current();
  // Installs a service (nullptr goes back to the local one); the caller keeps it alive.
  static void Install(AdvertService* service);
};

// Stands in for the SDK on this platform: it remembers the consent it was given, as the SDK would
// for its requests, and logs it.
class LocalAdvertService : public AdvertService {
 public:
  void SetConsent(bool consent) override;
  std::optional<bool> consent() const { return consent_; }

 private:
  std::optional<bool> consent_;
};
