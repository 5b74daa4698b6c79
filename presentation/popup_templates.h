#pragma once
// The game's dialogs, made in code and registered as templates under "Prefabs/Popups/<Name>"
// (paths in popup_opener.h): a cream panel with a title over the dimming layer, opened and closed
// with the default scale animation. Each builder is public so that a part which adds its own
// behaviour to a dialog can register the same path with a builder that calls this one first.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

struct PopupTemplateOptions {
  std::string mapScene = "Map";  // where "back to the map" goes
};

void RegisterPopupTemplates(engine::World& world, const PopupTemplateOptions& options = {});

// Builders (the object given is the popup's root).
// A short notice: its title, a picture when one is given, and a line of text smaller than the title.
void BuildNoticePopup(engine::GameObject& root, const std::string& title, const std::string& text,
                      const std::string& picture = "");
// One word on a ribbon picture, over a dimming layer of alpha `dim`: praise and "goals complete".
void BuildBannerPopup(engine::GameObject& root, const std::string& word, const std::string& ribbon, float dim);
void BuildWinPopup(engine::GameObject& root, const PopupTemplateOptions& options);
void BuildLosePopup(engine::GameObject& root, const PopupTemplateOptions& options);
void BuildSettingsPopup(engine::GameObject& root, const PopupTemplateOptions& options);  // the play scene's
void BuildSettingsPanel(engine::GameObject& root);                                      // the map's
void BuildAreYouSure(engine::GameObject& root);
void BuildLifePopup(engine::GameObject& root);

// The panel of a dialog: the root gets its Popup and animation; returns the panel object.
engine::GameObject* MakePopupPanel(engine::GameObject& root, float width, float height, const std::string& title);
// The font size the title of a panel that wide is laid out at (it may shrink further to its line).
float PanelTitleFontSize(const std::string& title, float panelWidth);
// A round close button at the panel's top right corner; `extra` runs before the popup closes.
void AddCloseButton(engine::GameObject& root, engine::GameObject* panel, std::function<void()> extra = {});
