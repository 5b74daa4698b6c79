#pragma once
// The advertising mediation SDK as the game sees it: initialise, the handlers of its events,
// whether an advert of a kind is loaded, showing one, and the consent flag the "Privacy" scene
// hands over at every start (the game keeps no copy).
#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

enum class AdFormat { Interstitial, RewardedVideo };
enum class AdEventType { Opened, Closed, RewardEarned, Error };

struct AdEvent {
  AdEventType type = AdEventType::Opened;
  std::string errorDescription;  // empty but for errors
};

using AdEventHandler = std::function<void(const AdEvent&)>;
using AdInitHandler = std::function<void(bool success, const std::string& errorDescription)>;

const char* AdEventName(AdEventType type);

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void SetConsent(bool consent) = 0;
  // A service that offers no adverts: never loaded, nothing shown.
  virtual void Initialise(const std::string& /*appKey*/) {}
  virtual void SetInitialisationHandler(AdInitHandler) {}
  virtual void SetInterstitialHandler(AdEventHandler) {}
  virtual void SetRewardedHandler(AdEventHandler) {}
  virtual bool IsLoaded(AdFormat) const { return false; }
  virtual void Show(AdFormat) {}

  // The service the game uses; the local one unless another was installed.
  static AdvertService& Current();
  // Installs a service (nullptr goes back to the local one); the caller keeps it alive.
  static void Install(AdvertService* service);
};

// Stands in for the SDK on this platform with house adverts drawn by the game itself: an
// interstitial card for one of our features, closable after a short countdown, and a rewarded
// "video" (an animated card with a progress bar) that earns its reward only when watched to the
// end. It remembers the consent it was given for the run, as the SDK would for its requests.
class LocalAdvertService : public AdvertService {
 public:
  void SetConsent(bool consent) override;
  std::optional<bool> consent() const { return consent_; }

  void Initialise(const std::string& appKey) override;
  void SetInitialisationHandler(AdInitHandler handler) override;
  void SetInterstitialHandler(AdEventHandler handler) override { interstitialHandler_ = std::move(handler); }
  void SetRewardedHandler(AdEventHandler handler) override { rewardedHandler_ = std::move(handler); }
  bool IsLoaded(AdFormat format) const override;
  void Show(AdFormat format) override;

  // Where the adverts are drawn; null while no world runs (nothing is loaded then).
  void AttachWorld(engine::World* world) { world_ = world; }
  engine::World* world() const { return world_; }
  // Whether the network "has" an advert of each kind (the settings file can say no).
  void SetAvailable(AdFormat format, bool available);
  // Seconds of the rewarded video, and before an interstitial can be closed.
  float rewardedSeconds = 5.f;
  float interstitialCloseAfter = 3.f;

  bool initialised() const { return initialised_; }
  bool showing() const { return showing_; }
  // The advert on screen reports what happens to it.
  void Report(AdFormat format, const AdEvent& event);
  void Ended() { showing_ = false; }

 private:
  std::optional<bool> consent_;
  engine::World* world_ = nullptr;
  bool initialised_ = false;
  bool showing_ = false;
  bool interstitialAvailable_ = true;
  bool rewardedAvailable_ = true;
  int shown_ = 0;  // picks the feature the next card is about
  AdInitHandler initHandler_;
  AdEventHandler interstitialHandler_;
  AdEventHandler rewardedHandler_;
};
