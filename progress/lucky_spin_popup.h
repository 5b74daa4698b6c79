#pragma once
// The lucky spin popup ("Prefabs/Popups/LuckySpinPopup", opened from the map's spin button): the
// wheel with its twelve sector labels, the pointer, the free and the paid spin button, the
// free-spin countdown, the coin counter and the change of coins.
#include <array>
#include <string>

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
class FortuneWheelManager;
class Settings;

inline const std::string kLuckySpinPopupPrefab = "Prefabs/Popups/LuckySpinPopup";

// The wheel's values from the settings file's "FortuneWheelManager" section (the sector values,
// "SpinCost" and the free-spin period); the built-in ones where it gives none.
void ApplyWheelSettings(FortuneWheelManager& wheel, const Settings& settings);
// Twelve labels on a wheel picture `side` canvas units across, on its cream plates, sector 1
// first; their texts are left empty.
std::array<engine::Text*, 12> AddWheelLabels(engine::GameObject& wheel, float side);
// The wheel's picture as the popup shows it, with the values of the settings file on its plates,
// for wherever else the wheel is shown (an advert about it).
void ShowWheelValues(engine::GameObject& wheel, float side);
void BuildLuckySpinPopup(engine::GameObject& root);
void RegisterLuckySpinPopupTemplate(engine::World& world);
