/*
 * Computes the amount to show at a moment of a roll, writes it to the label frame by frame, and
 * keeps one named roll per owner.
 */
#include "gameplay/coin_counter_roll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "engine/world.h"

int CoinRollValue(int previous, int current, double elapsed) {
  // Going from 100 to 200, 0.25 s gives f = 0.5 and the label 150; from 10 down to 5 it gives 7.5,
  // floored to 7.
  const double f = std::min(2.0 * std::max(elapsed, 0.0), 1.0);
  return static_cast<int>(std::floor(previous + (static_cast<double>(current) - previous) * f));
}

engine::Routine RollCoinCounter(engine::World* world, engine::Text* label, int* previous, int current) {
  double elapsed = 0;
  while (elapsed < 0.5) {
    if (label) label->text = std::to_string(CoinRollValue(*previous, current, elapsed));
    co_await engine::EndOfFrame();
    elapsed += world->deltaTime();
  }
  *previous = current;
  if (label) label->text = std::to_string(current);
}

void StartCoinRoll(engine::Behaviour& owner, engine::Text* label, int* previous, int current) {
  owner.StopRoutine("RollCoinCounter");
  owner.StartRoutine(RollCoinCounter(&owner.world(), label, previous, current), "RollCoinCounter");
}
