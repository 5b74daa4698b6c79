#pragma once
// The lucky spin popup ("Prefabs/Popups/LuckySpinPopup", opened from the map's spin button): the
// wheel with its twelve sector labels, the pointer, the free and the paid spin button, the
// free-spin countdown, the coin counter and the change of coins.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine
class FortuneWheelManager;
class Settings;

inline const std::string kLuckySpinPopupPrefab = "Prefabs/Popups/LuckySpinPopup";

// The wheel's values from the settings file's "FortuneWheelManager" section (the sector values,
// "SpinCost" and the free-spin period); the built-in ones where it gives none.
void ApplyWheelSettings(FortuneWheelManager& wheel, const Settings& settings);
void BuildLuckySpinPopup(engine::GameObject& root);
void RegisterLuckySpinPopupTemplate(engine::World& world);
