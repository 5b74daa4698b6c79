#include "ui/popup_templates.h"

#include <algorithm>
#include <utility>

#include "engine/ui.h"
#include "engine/world.h"
#include "ui/animated_button.h"
#include "ui/popup.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

void AddCloseButton(GameObject& root, GameObject* panel, std::function<void()> extra) {
  const Vec2 half = panel->size * 0.5f;
  engine::Handle<GameObject> rootHandle(&root);
  MakeButton(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "",
             [rootHandle, extra = std::move(extra)] {
               if (extra) extra();
               if (GameObject* r = rootHandle.get())
                 if (auto* p = r->GetComponent<Popup>()) p->Close();
             });
}

GameObject* MakePopupPanel(GameObject& root, float width, float height, const std::string& title) {
  root.size = {720, 1280};
  root.AddComponent<Popup>();
  AddDefaultPopupAnimation(root);
  engine::Image* panel = MakeImage(&root, "Panel", "UI/panel", {0, 0}, {width, height});
  panel->raycastTarget = true;  // a tap on the panel stays on the panel
  // One line, and clear of the frame's inner line, which the picture's stretch moves down on a
  // tall panel: a title over it loses its contrast.
  const Vec2 titleBox{width - 140, 80};
  const float frameLine = 40.f * height / 700.f;  // from the top, in the 600 x 700 picture's proportion
  const float fromTop = std::max(80.f, frameLine + 34.f);
  if (!title.empty()) {
    engine::Text* text = MakeText(panel->gameObject, "Title", title, {0, height * 0.5f - fromTop}, titleBox,
                                  PanelTitleFontSize(title, width), kTitle);
    // The estimate above is a guess at the letters' widths; a title it misjudges shrinks to
    // its line instead of wrapping into the text below.
    text->shrinkToFit = true;
  }
  return panel->gameObject;
}

float PanelTitleFontSize(const std::string& title, float panelWidth) {
  return FittingFontSize(title, {panelWidth - 140, 70}, 52, 30);
}

void BuildNoticePopup(GameObject& root, const std::string& title, const std::string& text, const std::string& picture) {
  constexpr float kWidth = 560, kHeight = 420;
  GameObject* panel = MakePopupPanel(root, kWidth, kHeight, title);
  // The text reads as what the title says more of: smaller than the title.
  const float largest = std::min(36.f, PanelTitleFontSize(title, kWidth) - 6);
  if (!picture.empty()) MakeImage(panel, "Picture", picture, {0, 10}, {130, 130});
  const Vec2 box = picture.empty() ? Vec2{440, 160} : Vec2{460, 80};
  const float y = picture.empty() ? -30 : -110;
  if (!text.empty()) MakeText(panel, "Text", text, {0, y}, box, FittingFontSize(text, box, largest, 24));
}

void BuildBannerPopup(GameObject& root, const std::string& word, const std::string& ribbon, float dim) {
  root.size = {720, 1280};
  auto* popup = root.AddComponent<Popup>();
  popup->backgroundColor.a = dim;
  AddDefaultPopupAnimation(root);
  engine::Image* banner = MakeImage(&root, "Panel", ribbon, {0, 60}, {640, 150});
  MakeText(banner->gameObject, "Text", word, {0, 14}, {600, 90}, 56, kCream);
}

void RegisterNoticePopup(engine::World& world, const std::string& path, const std::string& title,
                         const std::string& text, const std::string& picture) {
  world.resources().RegisterTemplate(
      path, [title, text, picture](GameObject& o) { BuildNoticePopup(o, title, text, picture); });
}

void RegisterBannerPopup(engine::World& world, const std::string& path, const std::string& word,
                         const std::string& ribbon, float dim) {
  world.resources().RegisterTemplate(path, [word, ribbon, dim](GameObject& o) { BuildBannerPopup(o, word, ribbon, dim); });
}
