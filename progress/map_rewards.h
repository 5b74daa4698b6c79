#pragma once
// The rewards on the map: the chest, the daily reward button with its notification mark and its
// panel (the offered reward, the claim button and the three balances), the lucky spin button, and
// the coin-collecting effect whose coins fly to the map's coin counter.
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
  CollectingEffectController* collectingEffect = nullptr;
  GetCoinsToWatchAd* advertCoins = nullptr;
};

// Canvas places of the chest and the daily reward button (the left column under the top bar).
struct MapRewardsLayout {
  engine::Vec2 chest{-272, 420};
  engine::Vec2 dailyReward{-285, 235};
  // Above the top of a canvas `canvasHeight` high.
  static MapRewardsLayout Below(float canvasHeight);
};

// Registers the templates the rewards use: the collecting effect's coin and "LuckySpinPopup".
void RegisterRewardTemplates(engine::World& world);

// Builds the rewards on the map's canvas. `coinCounter` is the map's coin counter (where the coins
// fly; it gets the advert grant's counter) and `coinLabel` its label. The wheel opens from the
// map's own spin button.
MapRewards BuildMapRewards(engine::GameObject& canvas, engine::GameObject* coinCounter, engine::Text* coinLabel,
                           const MapRewardsLayout& layout = {});
