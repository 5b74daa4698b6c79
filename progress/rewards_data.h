#pragma once
// The daily rewards' data: the kinds of reward, the reward list (a content file,
// "Rewards/RewardsDatabase": {"rewards": [{"Type": "Coins", "Amount": 10}, ...]}) and the three
// balances the daily rewards pay into. Those balances are their own, apart from the game's coin
// balance in GameData; nothing moves them into it.
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

enum class RewardType { Metals = 0, Coins = 1, Gems = 2 };

// "Metals", "Coins" or "Gems".
std::string RewardTypeName(RewardType type);

struct Reward {
  RewardType Type = RewardType::Coins;
  int Amount = 0;
};

class RewardsDatabase {
 public:
  std::vector<Reward> rewards;

  int rewardsCount() const { return static_cast<int>(rewards.size()); }
  // Element `index`; an empty reward when the index is outside the list.
  Reward GetReward(int index) const;

  // Reads the list from a content path. A missing or malformed file is logged and gives what
  // was read before the fault (an empty list when nothing was).
  static RewardsDatabase Load(engine::World& world, const std::string& path = "Rewards/RewardsDatabase");
  static RewardsDatabase FromText(const std::string& text, const std::string& origin);
};

// The balances live in the store under "Metals", "Coins" and "Gems" (0 when missing or out of
// range); each set writes the store at once, so every world reads and writes its own.
class RewardsData {
 public:
  explicit RewardsData(engine::KeyValueStore& store) : store_(store) {}
  int Metals() const;
  int Coins() const;
  int Gems() const;
  void SetMetals(int value);
  void SetCoins(int value);
  void SetGems(int value);

  int Balance(RewardType type) const;
  void SetBalance(RewardType type, int value);

 private:
  // A balance out of range (below zero) is set aside in the store and reads as 0.
  int Read(const std::string& key) const;
  engine::KeyValueStore& store_;
};
