#pragma once
// The player's balances (coins, booster stocks, the daily-reward balances): whole numbers from 0
// to kMaxBalance. Every change goes through these two, which saturate, so neither a saved value
// nor a large reward can wrap a balance around or take it below zero.
#include <cstdint>
#include <limits>

inline constexpr int kMaxBalance = std::numeric_limits<int32_t>::max();

constexpr bool BalanceInRange(int64_t value) { return value >= 0 && value <= kMaxBalance; }

constexpr int ClampBalance(int64_t value) {
  return value < 0 ? 0 : value > kMaxBalance ? kMaxBalance : static_cast<int>(value);
}

// `balance` + `amount`, at most kMaxBalance (and never below zero for a negative amount).
constexpr int AddToBalance(int balance, int amount) {
  return ClampBalance(static_cast<int64_t>(balance) + amount);
}

// `balance` − `amount`, never below zero. Callers check first that the balance covers a price;
// this only keeps a mistake from leaving a negative balance behind.
constexpr int TakeFromBalance(int balance, int amount) {
  return ClampBalance(static_cast<int64_t>(balance) - amount);
}
