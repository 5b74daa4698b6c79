/*
 * Puts three service buttons in the map's side column and registers the dialogs that two of them
 * open. Those two name their dialog by template, so RegisterServicesPopups must have run before a
 * press can open anything. The advert button pays out through a coin counter attached to the map's
 * coin label when no counter exists yet.
 */
#include "services/map_service_buttons.h"

#include "engine/handle.h"
#include "engine/world.h"
#include "progress/get_coins_to_watch_ad.h"
#include "progress/map_scene.h"
#include "progress/map_scene_builder.h"
#include "services/account_popup.h"
#include "services/ad_service.h"
#include "services/score_board_popup.h"
#include "ui/animated_button.h"
#include "ui/popup_opener.h"

namespace {

// A side button that opens one popup of a template at a time.
void AddPopupButton(engine::World& world, const std::string& name, const std::string& icon,
                    const std::string& popup) {
  AnimatedButton* button = AddMapSideButton(world, name, icon, {});
  if (!button) return;
  PopupOpener* opener = AddPopupOpener(*button->gameObject, popup);
  const std::string openName = PopupCloneName(popup);
  engine::Handle<engine::GameObject> owner(button->gameObject);
  // The handle is tested before the raw opener pointer is used, because the opener sits on the
  // button's object. While a clone named openName is in the world, a press does nothing.
  button->onClick().AddListener([opener, owner, openName] {
    engine::GameObject* o = owner.get();
    if (o && !o->world().Find(openName)) opener->OpenPopup();
  });
}

}  // namespace

void AddServiceMapButtons(engine::World& world) {
  AddPopupButton(world, "BestScoresButton", "UI/icon_trophy", kScoreBoardPopup);
  AddPopupButton(world, "AccountButton", "UI/icon_player", kAccountPopup);
  // The advert's coins roll on the map's coin label; the map's rewards may have put the counter there already.
  if (!GetCoinsToWatchAd::Instance)
    if (engine::GameObject* holder = world.Find("MapScene"))
      if (auto* map = holder->GetComponent<MapScene>(); map && map->coinText) {
        auto* counter = map->coinText->gameObject->AddComponent<GetCoinsToWatchAd>();
        counter->currentCoins = map->coinText;
      }
  // The ad service is looked up at each press, so a press without one does nothing.
  AddMapSideButton(world, "WatchAdButton", "UI/icon_video", [] {
    if (AdService::instance) AdService::instance->ShowRewardedVideoAds();
  });
}

void RegisterServicesPopups(engine::World& world) {
  RegisterScoreBoardTemplates(world);
  RegisterAccountPopupTemplate(world);
}
