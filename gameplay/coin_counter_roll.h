#pragma once
// The coin counter roll: a shown balance counts up (or down) to its new value over half a second.
// Every coin counter uses it: the advert grant, the fixed grant, the wheel and the map's counters.
#include "engine/routine.h"

namespace engine {
class Behaviour;
class Text;
class World;
}  // namespace engine

// The label shown for elapsed time e into a roll from `previous` to `current`.
int CoinRollValue(int previous, int current, double elapsed);

// Resumed at the end of every frame: the label shows ⌊previous + (current − previous) × min(2e, 1)⌋;
// after 0.5 s `*previous` becomes `current` and the label shows it. Pointers, because the routine
// outlives the call; both belong to the behaviour that owns the routine.
engine::Routine RollCoinCounter(engine::World* world, engine::Text* label, int* previous, int current);

// Starts the roll as the routine "RollCoinCounter" of `owner`, stopping a roll still running there
// (the new roll then starts from the amount the counter last settled on).
void StartCoinRoll(engine::Behaviour& owner, engine::Text* label, int* previous, int current);
