/*
 * Parses a JSON reward list into an ordered database and keeps the player's three balances in a
 * key-value store. Loading hands the resource's text to the parser, which logs a fault instead of
 * passing it on, so callers get a shorter or empty list. Balances are range-checked when read and
 * clamped when written, and the by-type calls go through the same named accessors.
 */
#include "progress/rewards_data.h"

#include "core/balances.h"
#include "core/store_keys.h"
#include "engine/json_read.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/world.h"

std::string RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Metals: return "Metals";
    case RewardType::Coins: return "Coins";
    case RewardType::Gems: return "Gems";
  }
  return "";
}

// An index outside the list gives a default Reward: with three rewards, -1 and 3 both do, and so
// does any index on an empty database.
Reward RewardsDatabase::GetReward(int index) const {
  if (index < 0 || index >= rewardsCount()) return {};
  return rewards[index];
}

RewardsDatabase RewardsDatabase::FromText(const std::string& text, const std::string& origin) {
  RewardsDatabase db;
  try {
    const nlohmann::json doc = engine::ParseJson(text);
    // The order matters: the const operator[] of nlohmann::json must not be given a missing key,
    // so contains() comes first.
    if (!doc.is_object() || !doc.contains("rewards") || !doc["rewards"].is_array())
      throw engine::JsonReadError("no \"rewards\" list");
    for (const auto& entry : doc["rewards"]) {
      // Each earlier entry was pushed, so the size is this entry's zero-based index: the third is
      // "reward 2".
      const std::string what = "reward " + std::to_string(db.rewards.size());
      if (!entry.is_object() || !entry.contains("Type") || !entry.contains("Amount"))
        throw engine::JsonReadError(what + ": needs a \"Type\" and an \"Amount\"");
      const std::string type = engine::JsonString(entry["Type"], what + " \"Type\"");
      Reward r;
      if (type == "Metals") r.Type = RewardType::Metals;
      else if (type == "Coins") r.Type = RewardType::Coins;
      else if (type == "Gems") r.Type = RewardType::Gems;
      else throw engine::JsonReadError(what + ": \"Type\" is " + type + ", not Metals, Coins or Gems");
      r.Amount = engine::JsonInt(entry["Amount"], what + " \"Amount\"", 0);
      // Reached only when type and amount have both been read, so a fault in the third entry
      // leaves two whole rewards and skips the rest.
      db.rewards.push_back(r);
    }
  } catch (const engine::JsonReadError& e) {
    // What was read before the fault stays.
    engine::Log::Error(origin + ": " + e.what());
  }
  return db;
}

RewardsDatabase RewardsDatabase::Load(engine::World& world, const std::string& path) {
  const auto text = world.resources().LoadText(path);
  if (!text) return {};
  return FromText(*text, path);
}

int RewardsData::Read(const std::string& key) const {
  const int value = store_.GetInt(key, 0);
  if (BalanceInRange(value)) return value;
  // Never saved by the game: kept aside, and the balance starts again from 0.
  store_.SetAsideEntry(key, "entry \"" + key + "\" is " + std::to_string(value) + ", below zero");
  return 0;
}

int RewardsData::Metals() const { return Read(StoreKeys::Metals); }
int RewardsData::Coins() const { return Read(StoreKeys::Coins); }
int RewardsData::Gems() const { return Read(StoreKeys::Gems); }
void RewardsData::SetMetals(int value) { store_.SetInt(StoreKeys::Metals, ClampBalance(value)); }
void RewardsData::SetCoins(int value) { store_.SetInt(StoreKeys::Coins, ClampBalance(value)); }
void RewardsData::SetGems(int value) { store_.SetInt(StoreKeys::Gems, ClampBalance(value)); }

int RewardsData::Balance(RewardType type) const {
  switch (type) {
    case RewardType::Metals: return Metals();
    case RewardType::Coins: return Coins();
    case RewardType::Gems: return Gems();
  }
  return 0;
}

// Replaces the balance, never adds: to pay 50 onto 200, pass 250.
void RewardsData::SetBalance(RewardType type, int value) {
  switch (type) {
    case RewardType::Metals: SetMetals(value); break;
    case RewardType::Coins: SetCoins(value); break;
    case RewardType::Gems: SetGems(value); break;
  }
}
