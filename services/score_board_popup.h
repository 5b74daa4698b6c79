#pragma once
// The "Best scores" popup of the map: the board's rows, filled from "/highScore.json" when it opens.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class World;
}

inline const std::string kScoreBoardPopup = "Prefabs/Popups/ScoreBoardPopup";
inline const std::string kScoreBoardEntry = "Prefabs/Popups/ScoreBoardEntry";

// Stacks the rows of its object from the top, one pitch apart, and shows `emptyText` while there
// are none.
class ScoreRowsLayout : public engine::Behaviour {
 public:
  float pitch = 96;
  engine::GameObject* emptyText = nullptr;
  void Update() override;
};

void RegisterScoreBoardTemplates(engine::World& world);
