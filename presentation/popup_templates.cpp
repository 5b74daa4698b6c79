#include "presentation/popup_templates.h"

#include "core/configure.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "presentation/animated_button.h"
#include "presentation/audio_switches.h"
#include "presentation/popup.h"
#include "presentation/popup_opener.h"
#include "presentation/transition.h"
#include "presentation/ui_kit.h"
#include "presentation/ui_settings.h"
#include "progress/life_popup.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

const Vec2 kButton{260, 100};
const Vec2 kWideButton{360, 110};

Popup* PopupOf(GameObject& root) { return root.GetComponent<Popup>(); }

// A round close button at the panel's top right corner.
void AddCloseButton(GameObject& root, GameObject* panel, std::function<void()> extra = {}) {
  const Vec2 half = panel->size * 0.5f;
  engine::Handle<GameObject> rootHandle(&root);
  MakeButton(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "",
             [rootHandle, extra] {
               if (extra) extra();
               if (GameObject* r = rootHandle.get())
                 if (auto* p = r->GetComponent<Popup>()) p->Close();
             });
}

SceneTransition* AddMapTransition(GameObject& root, const PopupTemplateOptions& options) {
  auto* toMap = root.AddComponent<SceneTransition>();
  toMap->scene = options.mapScene;
  return toMap;
}

// A music or sound switch: its picture shows the state; a press switches and swaps the picture.
template <class SwitchT>
void AddSwitch(GameObject* panel, const std::string& name, Vec2 position, const std::string& onIcon,
               const std::string& offIcon) {
  AnimatedButton* button = MakeButton(panel, name, "UI/button_round", position, {120, 120}, "", {});
  engine::Image* icon = MakeImage(button->gameObject, "Icon", onIcon, {0, 4}, {84, 84});
  // The swapped picture is the "off" one: a switch stored off swaps once when it starts.
  auto* swapper = icon->gameObject->AddComponent<SpriteSwapper>();
  swapper->enabledSprite = offIcon;
  swapper->disabledSprite = onIcon;
  auto* toggle = button->gameObject->AddComponent<SwitchT>();
  toggle->m_spriteSwapper = swapper;
  // Toggle and the picture swap on one press; ToggleSprite too would flip the state back.
  button->onClick().AddListener([toggle, swapper] {
    toggle->Toggle();
    swapper->SwapSprite();
  });
}

}  // namespace

GameObject* MakePopupPanel(GameObject& root, float width, float height, const std::string& title) {
  root.size = {720, 1280};
  root.AddComponent<Popup>();
  AddDefaultPopupAnimation(root);
  engine::Image* panel = MakeImage(&root, "Panel", "UI/panel", {0, 0}, {width, height});
  panel->raycastTarget = true;  // a tap on the panel stays on the panel
  if (!title.empty())
    MakeText(panel->gameObject, "Title", title, {0, height * 0.5f - 80}, {width - 140, 80}, 52, kTitle);
  return panel->gameObject;
}

void BuildNoticePopup(GameObject& root, const std::string& title, const std::string& text) {
  GameObject* panel = MakePopupPanel(root, 480, 400, title);
  if (!text.empty()) MakeText(panel, "Text", text, {0, -30}, {400, 160}, 40);
}

void BuildWinPopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 700, "Level complete!");
  MakeText(panel, "levelText", "", {0, 180}, {500, 60}, 44);
  for (int k = 0; k < 3; ++k)
    MakeImage(panel, "star" + std::to_string(k + 1), "Prefabs/PlayScene/UI/StarGrey", {(k - 1) * 150.f, 60 + (k == 1 ? 30.f : 0.f)},
              {120, 120});
  MakeText(panel, "scoreText", "", {0, -70}, {500, 56}, 42);
  MakeText(panel, "bonusText", "", {0, -140}, {500, 50}, 36);
  SceneTransition* toMap = AddMapTransition(root, options);
  AnimatedButton* next = MakeButton(panel, "NextButton", "UI/button_green", {0, -250}, kWideButton, "", [toMap] {
    toMap->PerformTransition();
  });
  MakeText(next->gameObject, "buttonText", "Continue", {0, 11}, {320, 60}, 40, kCream);
}

void BuildLosePopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 700, "Out of moves");
  MakeText(panel, "Text", "The goals were not met this time.", {0, 100}, {480, 160}, 40);
  SceneTransition* toMap = AddMapTransition(root, options);
  MakeButton(panel, "ExitButton", "UI/button_red", {0, -200}, kWideButton, "Leave",
             [toMap] { toMap->PerformTransition(); }, "UI/icon_home");
}

void BuildSettingsPopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 800, "Settings");
  auto* settings = root.AddComponent<UISettingsPopup>();
  settings->toMap = AddMapTransition(root, options);
  AddSwitch<MusicButton>(panel, "MusicButton", {-90, 200}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {90, 200}, "UI/icon_sound_on", "UI/icon_sound_off");
  MakeButton(panel, "MapButton", "UI/button_blue", {0, 60}, kWideButton, "Map", [settings] { settings->GoToMap(); },
             "UI/icon_home");
  MakeButton(panel, "ReplayButton", "UI/button_green", {0, -65}, kWideButton, "Replay",
             [settings] { settings->Replay(); }, "UI/icon_replay");
  MakeButton(panel, "QuitButton", "UI/button_red", {0, -190}, kWideButton, "Quit game",
             [settings] { settings->QuitGame(); });
  MakeButton(panel, "PrivacyButton", "UI/button_orange", {0, -300}, {300, 80}, "Privacy",
             [settings] { settings->PrivacyBtnClick(); });
  AddCloseButton(root, panel, [settings] { settings->CloseButtonClick(); });
}

void BuildSettingsPanel(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 600, 560, "Settings");
  AddSwitch<MusicButton>(panel, "MusicButton", {-90, 60}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {90, 60}, "UI/icon_sound_on", "UI/icon_sound_off");
  auto* info = panel->AddComponent<InfoBtn>();
  MakeButton(panel, "PrivacyButton", "UI/button_orange", {0, -140}, kWideButton, "Privacy",
             [info] { info->PrivacyBtnClick(); });
  AddCloseButton(root, panel);
}

void BuildAreYouSure(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 560, 480, "Leave the game?");
  auto* quit = root.AddComponent<AreYouSure>();
  MakeText(panel, "Text", "Your lives keep coming back while you are away.", {0, 40}, {460, 120}, 34);
  MakeButton(panel, "YesButton", "UI/button_red", {-130, -140}, kButton, "Leave", [quit] { quit->QuitApp(); });
  engine::Handle<GameObject> rootHandle(&root);
  MakeButton(panel, "NoButton", "UI/button_green", {130, -140}, kButton, "Stay", [rootHandle] {
    if (GameObject* r = rootHandle.get()) PopupOf(*r)->Close();
  });
}

void BuildLifePopup(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 560, 560, "Lives");
  auto* popup = root.AddComponent<LifePopup>();
  MakeImage(panel, "Heart", "UI/icon_heart", {0, 110}, {120, 120});
  popup->lifeRemain = MakeText(panel, "lifeRemain", "", {0, -10}, {460, 60}, 44);
  AnimatedButton* refill = MakeButton(panel, "recoveryButton", "UI/button_green", {0, -150}, kWideButton, "",
                                      [popup] { popup->RecoveryButtonClick(); });
  popup->recoveryButton = refill->gameObject;
  MakeText(refill->gameObject, "Label", "Refill", {-70, 11}, {160, 60}, 40, kCream);
  // The price group: a coin and the price.
  GameObject* price = refill->gameObject->world().CreateObject("price", refill->gameObject);
  price->transform.localPosition = {80, 11, 0};
  MakeImage(price, "Coin", "UI/icon_coin", {-35, 0}, {56, 56});
  popup->recoveryCost = MakeText(price, "recoveryCost", "", {35, 0}, {90, 56}, 40, kCream);
  AddCloseButton(root, panel);
}

void RegisterPopupTemplates(engine::World& world, const PopupTemplateOptions& options) {
  auto& r = world.resources();
  auto notice = [&r](const std::string& path, std::string title, std::string text) {
    r.RegisterTemplate(path, [title, text](GameObject& o) { BuildNoticePopup(o, title, text); });
  };
  notice(PopupPrefabs::TargetPopup, "Goals", "Meet every goal before the moves run out!");
  notice(PopupPrefabs::CompletedPopup, "Goals complete!", "");
  notice(PopupPrefabs::NoMatchesdPopup, "No more moves", "Shuffling the cookies...");
  notice(PopupPrefabs::Plus5MovesPopup, "+5 moves", "");
  notice(PopupPrefabs::AmazingPopup, "Amazing!", "");
  notice(PopupPrefabs::ExcellentPopup, "Excellent!", "");
  notice(PopupPrefabs::GreatPopup, "Great!", "");
  r.RegisterTemplate(PopupPrefabs::WinPopup, [options](GameObject& o) { BuildWinPopup(o, options); });
  r.RegisterTemplate(PopupPrefabs::LosePopup, [options](GameObject& o) { BuildLosePopup(o, options); });
  r.RegisterTemplate(PopupPrefabs::SettingsPopup, [options](GameObject& o) { BuildSettingsPopup(o, options); });
  r.RegisterTemplate(PopupPrefabs::SettingsPanel, [](GameObject& o) { BuildSettingsPanel(o); });
  r.RegisterTemplate(PopupPrefabs::AreYouSure, [](GameObject& o) { BuildAreYouSure(o); });
  r.RegisterTemplate(PopupPrefabs::LifePopup, [](GameObject& o) { BuildLifePopup(o); });

  // The two pictures of a scene fade, as canvas images at their own size.
  for (const std::string& path : {Configure::LoadingImage(), Configure::Bg()}) {
    r.RegisterTemplate(path, [path](GameObject& o) {
      o.size = o.world().resources().PictureSize(path);
      auto* image = o.AddComponent<engine::Image>();
      image->sprite = path;
      image->raycastTarget = false;
    });
  }
}
