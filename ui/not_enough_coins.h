#pragma once
// The answer to a purchase the balance does not cover: nothing is bought and nothing changes; the
// button shakes and a short "Not enough coins" note shows above it for a moment.
#include <string>

namespace engine {
class GameObject;
}

inline const std::string kNotEnoughCoinsNote = "NotEnoughCoinsNote";
inline const std::string kNotEnoughCoinsText = "Not enough coins";

void ShowNotEnoughCoins(engine::GameObject* button);
// The same for the button of that name under `root` (depth first).
void ShowNotEnoughCoinsOn(engine::GameObject& root, const std::string& buttonName);
