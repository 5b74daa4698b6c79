#include "services/advert_service.h"

#include "engine/log.h"

namespace {
AdvertService* installed = nullptr;
}

AdvertService& AdvertService::Current() {
  static LocalAdvertService local;
  return installed ? *installed : local;
}

void AdvertService::Install(AdvertService* service) { installed = service; }

void LocalAdvertService::SetConsent(bool consent) {
  consent_ = consent;
  engine::Log::Info(consent ? "Adverts: consent given" : "Adverts: consent refused");
}
