#include "services/service_objects.h"

#include "engine/world.h"
#include "progress/game_data.h"
#include "progress/reward_reminders.h"
#include "services/score_board.h"
#include "services/ad_service.h"
#include "services/android_notifications.h"

void EnsureServiceObjects(engine::World& world) {
  if (!androidNotifications::instance)
    world.CreateObject("androidNotifications")->AddComponent<androidNotifications>();
  if (!AdService::instance) world.CreateObject("AdService")->AddComponent<AdService>();
  // The chest's and the wheel's reminders go to the notifier of the running game.
  RewardReminders::registerDailyNotification = [] {
    if (androidNotifications::instance) androidNotifications::instance->RegisterDailyNotification();
  };
  // Each won level goes on the local scoreboard.
  GameData::onLevelResult = [](int level, int score, int /*star*/) {
    if (GameData::instance) Quillmark::ScoreBoards::AddWonLevel(GameData::instance->world(), level, score);
  };
  RewardReminders::turnWheelNotification = [] {
    if (androidNotifications::instance) androidNotifications::instance->TurnWheelNotification();
  };
}
