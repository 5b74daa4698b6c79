/*
 * Selects the advert service the game talks to and implements the local one. Its Show marks an
 * advert as running and draws a house card, which sends its events back through Report to the
 * handler for its format. Until Ended clears the mark, no further advert counts as loaded.
 */
#include "services/advert_service.h"

#include "engine/log.h"
#include "services/house_advert.h"

namespace {
// Not owned; null selects the local service.
AdvertService* installed = nullptr;
}

const char* AdEventName(AdEventType type) {
  switch (type) {
    case AdEventType::Opened: return "opened";
    case AdEventType::Closed: return "closed";
    case AdEventType::RewardEarned: return "reward earned";
    case AdEventType::Error: return "error";
  }
  return "?";
}

AdvertService& AdvertService::Current() {
  // Created on first use and kept until the program ends, so consent, handlers and the feature
  // counter outlast a single world.
  static LocalAdvertService local;
  return installed ? *installed : local;
}

void AdvertService::Install(AdvertService* service) { installed = service; }

void LocalAdvertService::SetConsent(bool consent) {
  consent_ = consent;
  engine::Log::Info(consent ? "Adverts: consent given" : "Adverts: consent refused");
}

void LocalAdvertService::Initialise(const std::string& appKey) {
  if (!initialised_) engine::Log::Info("Adverts: house adverts ready for " + appKey);
  initialised_ = true;
  // A repeated call logs nothing new but still tells the handler.
  if (initHandler_) initHandler_(true, "");
}

void LocalAdvertService::SetInitialisationHandler(AdInitHandler handler) {
  initHandler_ = std::move(handler);
  // A handler registered after the set-up finished hears of it at once.
  if (initialised_ && initHandler_) initHandler_(true, "");
}

void LocalAdvertService::SetAvailable(AdFormat format, bool available) {
  (format == AdFormat::Interstitial ? interstitialAvailable_ : rewardedAvailable_) = available;
}

bool LocalAdvertService::IsLoaded(AdFormat format) const {
  const bool available = format == AdFormat::Interstitial ? interstitialAvailable_ : rewardedAvailable_;
  // A running advert blocks both formats, not just its own.
  return initialised_ && world_ && available && !showing_;
}

void LocalAdvertService::Show(AdFormat format) {
  if (!IsLoaded(format)) {
    Report(format, {AdEventType::Error, "no advert loaded"});
    return;
  }
  showing_ = true;
  // The features take turns: with three of them, counts 0, 1, 2, 3 pick 0, 1, 2, 0. The list must
  // not be empty, as the remainder would divide by zero.
  const HouseFeature& feature = HouseFeatures()[static_cast<size_t>(shown_++) % HouseFeatures().size()];
  ShowHouseAdvert(*world_, *this, format, feature);
}

void LocalAdvertService::Report(AdFormat format, const AdEvent& event) {
  const AdEventHandler& h = format == AdFormat::Interstitial ? interstitialHandler_ : rewardedHandler_;
  if (h) h(event);
}
