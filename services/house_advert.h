#pragma once
// The house adverts of the local advert layer: a card about one of the game's own features,
// drawn over everything on a canvas of its own. An interstitial can be closed once its countdown
// has run; a rewarded "video" plays for a few seconds with a progress bar, earns its reward only
// when it reaches the end, and closed before that earns nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "services/advert_service.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

struct HouseFeature {
  std::string title;
  std::string picture;
  std::string text;
  // Draws on the picture what it shows in the game (the wheel's values), `side` units across.
  std::function<void(engine::GameObject& picture, float side)> dress;
};
const std::vector<HouseFeature>& HouseFeatures();

class HouseAdvert : public engine::Behaviour {
 public:
  LocalAdvertService* service = nullptr;
  AdFormat format = AdFormat::Interstitial;
  float duration = 5.f;  // the video, or the countdown before the close button shows
  engine::Image* progressFill = nullptr;
  engine::Text* countdown = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* picture = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The close button: ends the advert; a video closed before its end earns nothing.
  void Close();

  float elapsed() const { return elapsed_; }
  bool rewarded() const { return rewarded_; }

 private:
  void Refresh();
  // Over once: the service hears "closed" a single time; false when it had already ended.
  bool End();
  float elapsed_ = 0;
  double lastTime_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
};

// Builds the advert's canvas and card in the world and starts it (it reports "opened" at once).
HouseAdvert* ShowHouseAdvert(engine::World& world, LocalAdvertService& service, AdFormat format,
                             const HouseFeature& feature);
