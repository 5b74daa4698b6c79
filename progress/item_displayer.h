#pragma once
// The fixed coin grant bound to a control: `quantity` coins a second after the tap, shown on its
// own coin counter (which is also where the collecting effect's coins fly).
#include "engine/routine.h"
#include "gameplay/coin_counter.h"

class ItemDisplayer : public CoinCounter {
 public:
  int quantity = 10;

  void Start() override;
  void AddItem();

 private:
  engine::Routine AddItemAfterDelay();
};
