#pragma once
// UILevelPopup: the level popup of the map. It shows the level's number, best stars and goals,
// offers the three start boosters (five extra moves, rainbow, bomb; each from its own level on)
// and starts the level: one life spent and a fade to the play scene.
#include <array>
#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine
class PopupOpener;
class SceneTransition;

class UILevelPopup : public engine::Behaviour {
 public:
  engine::Text* levelText = nullptr;
  engine::Text* targetText = nullptr;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;
  // The score each star needs, under its star.
  std::array<engine::Text*, 3> starScore{};
  // Start booster slots 1 to 3 (index 0 to 2): five extra moves, rainbow, bomb.
  std::array<engine::Image*, 3> tick{};
  std::array<engine::Image*, 3> add{};
  std::array<engine::Text*, 3> number{};
  std::array<engine::Image*, 3> booster{};
  std::array<engine::Image*, 3> locked{};
  std::array<engine::Text*, 3> lockedText{};
  std::array<bool, 3> available{};
  std::array<PopupOpener*, 3> beginBoosterPopup{};
  SceneTransition* transition = nullptr;

  void Start() override;
  void PlayButtonClick();
  // Slot 1, 2 or 3.
  void BeginBoosterClick(int slot);

  // The stock, gate level and selection flag of a slot.
  static int Stock(int slot);
  static int Gate(int slot);
  static bool& Selected(int slot);

 private:
  static void Show(engine::Image* image, bool shown);
  void ShowNumberGroup(int i, bool shown);
};

// Registers "Prefabs/Popups/LevelPopup" and the start boosters' purchase popups
// "Prefabs/Popups/BeginBooster1Popup" to "BeginBooster3Popup". `playScene` is where Play leads.
void RegisterLevelPopupTemplates(engine::World& world, const std::string& playScene);
void BuildLevelPopup(engine::GameObject& root, const std::string& playScene);
