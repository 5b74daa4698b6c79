#pragma once
// The fixed coin grant bound to a control: `quantity` coins, saved at the tap and shown a second
// later on its own coin counter (which is also where the collecting effect's coins fly).
#include "engine/routine.h"
#include "progress/coin_grant.h"

class ItemDisplayer : public GrantCounter {
 public:
  int quantity = 10;

  void Start() override;
  void AddItem();

 private:
  engine::Routine ShowAfterDelay(int added);
};
