#pragma once
// The machinery of the game's dialogs, made in code and registered as templates under
// "Prefabs/Popups/<Name>" (paths in popup_opener.h): a cream panel with a title over the dimming
// layer, opened and closed with the default scale animation. Each folder registers its own dialogs
// with these pieces (the play scene's in gameplay, the map's in progress, the services' and the
// settings' at the top); the composition root calls them all once.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builders (the object given is the popup's root).
// A short notice: its title, a picture when one is given, and a line of text smaller than the title.
void BuildNoticePopup(engine::GameObject& root, const std::string& title, const std::string& text,
                      const std::string& picture = "");
// One word on a ribbon picture, over a dimming layer of alpha `dim`: praise and "goals complete".
void BuildBannerPopup(engine::GameObject& root, const std::string& word, const std::string& ribbon, float dim);
// The two as templates at `path`.
void RegisterNoticePopup(engine::World& world, const std::string& path, const std::string& title,
                         const std::string& text, const std::string& picture = "");
void RegisterBannerPopup(engine::World& world, const std::string& path, const std::string& word,
                         const std::string& ribbon, float dim);

// The panel of a dialog: the root gets its Popup and animation; returns the panel object.
engine::GameObject* MakePopupPanel(engine::GameObject& root, float width, float height, const std::string& title);
// The font size the title of a panel that wide is laid out at (it may shrink further to its line).
float PanelTitleFontSize(const std::string& title, float panelWidth);
// A round close button at the panel's top right corner; `extra` runs before the popup closes.
void AddCloseButton(engine::GameObject& root, engine::GameObject* panel, std::function<void()> extra = {});
