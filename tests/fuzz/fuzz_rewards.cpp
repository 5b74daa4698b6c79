// The daily rewards' list: any text. What is read is a list of rewards of the three kinds with
// amounts of zero or more; a fault keeps what came before it. Claiming the whole list, round after
// round, onto balances near the top leaves every balance within its range.
#include <cstdint>
#include <string>

#include "core/balances.h"
#include "progress/rewards_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  const RewardsDatabase db = RewardsDatabase::FromText(text, "fuzz");
  for (const Reward& r : db.rewards) {
    fuzz::Expect(r.Type == RewardType::Metals || r.Type == RewardType::Coins || r.Type == RewardType::Gems,
                 "a reward of no known kind");
    fuzz::Expect(r.Amount >= 0, "a negative amount: " + std::to_string(r.Amount));
    fuzz::Expect(!RewardTypeName(r.Type).empty(), "a kind without a name");
  }
  // Outside the list: the empty reward, never a read past its end.
  for (int index : {-1, db.rewardsCount(), db.rewardsCount() + 1}) {
    const Reward none = db.GetReward(index);
    fuzz::Expect(none.Amount == 0, "a reward outside the list at " + std::to_string(index));
  }
  // The same text read twice gives the same list.
  const RewardsDatabase again = RewardsDatabase::FromText(text, "fuzz");
  fuzz::Expect(again.rewardsCount() == db.rewardsCount(), "two readings of one text differ");
  int balances[3] = {kMaxBalance - 1000, kMaxBalance - 1, 0};
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < db.rewardsCount(); ++i) {
      const Reward r = db.GetReward(i);
      int& balance = balances[static_cast<int>(r.Type)];
      const int before = balance;
      balance = AddToBalance(balance, r.Amount);
      fuzz::Expect(BalanceInRange(balance) && balance >= before, "a claim took a balance out of range");
    }
  return 0;
}
