#pragma once
// The rewards on the map: the chest, the daily reward button with its notification mark and its
// panel (the offered reward, the claim button and the three balances), the lucky spin button, and
// the coin-collecting effect whose coins fly to the map's coin counter.
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
class Chest;
class CollectingEffectController;
class DailyRewards;
class GetCoinsToWatchAd;

struct MapRewards {
  Chest* chest = nullptr;
  DailyRewards* dailyRewards = nullptr;
  engine::GameObject* dailyRewardPanel = nullptr;
  engine::GameObject* luckySpinButton = nullptr;
  CollectingEffectController* collectingEffect = nullptr;
  GetCoinsToWatchAd* advertCoins = nullptr;
};

struct MapRewardsLayout {
  engine::Vec2 chest{-285, 330};
  engine::Vec2 dailyReward{-285, 150};
  engine::Vec2 luckySpin{-285, -10};
};

// Registers the templates the rewards use: the collecting effect's coin and "LuckySpinPopup".
void RegisterRewardTemplates(engine::World& world);

// Builds the rewards on the map's canvas. `coinCounter` is the map's coin counter (where the coins
// fly; it gets the advert grant's counter) and `coinLabel` its label; `openLuckySpin` opens the
// wheel (the map's own opener); without one the button opens "LuckySpinPopup" itself, once.
MapRewards BuildMapRewards(engine::GameObject& canvas, engine::GameObject* coinCounter, engine::Text* coinLabel,
                           std::function<void()> openLuckySpin = {}, const MapRewardsLayout& layout = {});
