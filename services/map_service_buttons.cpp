#include "services/map_service_buttons.h"

#include "engine/handle.h"
#include "engine/world.h"
#include "presentation/animated_button.h"
#include "presentation/popup_opener.h"
#include "progress/get_coins_to_watch_ad.h"
#include "progress/map_scene.h"
#include "progress/map_scene_builder.h"
#include "services/ad_service.h"
#include "services/score_board_popup.h"

void AddServiceMapButtons(engine::World& world) {
  RegisterScoreBoardTemplates(world);
  AnimatedButton* scores = AddMapSideButton(world, "BestScoresButton", "UI/icon_trophy", {});
  if (scores) {
    PopupOpener* opener = AddPopupOpener(*scores->gameObject, kScoreBoardPopup);
    engine::Handle<engine::GameObject> owner(scores->gameObject);
    scores->onClick().AddListener([opener, owner] {
      engine::GameObject* o = owner.get();
      // One board at a time.
      if (o && !o->world().Find("ScoreBoardPopup(Clone)")) opener->OpenPopup();
    });
  }
  // The advert's coins roll on the map's coin label; the map's rewards may have put the counter there already.
  if (!GetCoinsToWatchAd::Instance)
    if (engine::GameObject* holder = world.Find("MapScene"))
      if (auto* map = holder->GetComponent<MapScene>(); map && map->coinText) {
        auto* counter = map->coinText->gameObject->AddComponent<GetCoinsToWatchAd>();
        counter->currentCoins = map->coinText;
      }
  AddMapSideButton(world, "WatchAdButton", "UI/icon_video", [] {
    if (AdService::instance) AdService::instance->ShowRewardedVideoAds();
  });
}

void RegisterMapSceneWithServices(engine::World& world, const std::string& playScene) {
  RegisterMapScene(world, playScene);
  world.RegisterScene(kMapSceneName, [playScene](engine::World& w) {
    BuildMapScene(w, playScene);
    AddServiceMapButtons(w);
  });
}
