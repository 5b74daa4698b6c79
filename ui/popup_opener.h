#pragma once
// PopupOpener: opens one kind of dialog. Put it on the object that owns the dialog (the board, a
// map button, ...), set `popupPrefab` to the template path and call OpenPopup(). The opened object
// is named after the template plus "(Clone)", so "Prefabs/Popups/TargetPopup" opens
// "TargetPopup(Clone)"; look that name up to close it (ClosePopupNamed in popup.h) or to avoid
// opening it twice.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "ui/popup.h"

namespace engine {
class GameObject;
}

// Template paths of the game's dialogs (each registered by the folder that builds it; InstallGame
// registers them all).
namespace PopupPrefabs {
inline const std::string TargetPopup = "Prefabs/Popups/TargetPopup";
inline const std::string CompletedPopup = "Prefabs/Popups/CompletedPopup";
inline const std::string WinPopup = "Prefabs/Popups/WinPopup";
inline const std::string LosePopup = "Prefabs/Popups/LosePopup";
inline const std::string NoMatchesdPopup = "Prefabs/Popups/NoMatchesdPopup";
inline const std::string Plus5MovesPopup = "Prefabs/Popups/Plus5MovesPopup";
inline const std::string AmazingPopup = "Prefabs/Popups/AmazingPopup";
inline const std::string ExcellentPopup = "Prefabs/Popups/ExcellentPopup";
inline const std::string GreatPopup = "Prefabs/Popups/GreatPopup";
inline const std::string SettingsPopup = "Prefabs/Popups/SettingsPopup";
inline const std::string SettingsPanel = "Prefabs/Popups/SettingsPanel";
inline const std::string AreYouSure = "Prefabs/Popups/AreYouSure";
inline const std::string LifePopup = "Prefabs/Popups/LifePopup";
}  // namespace PopupPrefabs

class PopupOpener : public engine::Behaviour {
 public:
  std::string popupPrefab;                     // template path
  engine::Handle<engine::GameObject> m_canvas;  // the object "Canvas"

  void Start() override;
  // Instantiates the template on the canvas and opens it; returns the popup object (nullptr when
  // the template is missing).
  engine::GameObject* OpenPopup();
};

// The name of the object a template opens as: "Prefabs/Popups/TargetPopup" -> "TargetPopup(Clone)".
std::string PopupCloneName(const std::string& popupPrefab);

// Convenience for scene code: a PopupOpener for a template on an object.
PopupOpener* AddPopupOpener(engine::GameObject& owner, const std::string& popupPrefab);
