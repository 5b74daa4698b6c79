/*
 * Builds the three settings dialogs in code and registers each builder as a resource template
 * under its PopupPrefabs path. A builder is handed the dialog's root, lays a panel on it, adds the
 * behaviours that do the work and wires the buttons to them through captured pointers. The two
 * settings dialogs share AddSwitch for their round switches, while leaving, replaying and the
 * lives are handled by the behaviours, not here.
 */
#include "scenes/settings_popups.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/ui_settings.h"
#include "services/notifications_button.h"
#include "ui/animated_button.h"
#include "ui/audio_switches.h"
#include "ui/back_key.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"
#include "ui/popup_templates.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

const Vec2 kButton{260, 100};
const Vec2 kWideButton{360, 110};

// A music or sound switch: its picture shows the state; a press switches and swaps the picture.
template <class SwitchT>
void AddSwitch(GameObject* panel, const std::string& name, Vec2 position, const std::string& onIcon,
               const std::string& offIcon) {
  // Made with no label and no click action: the listener below captures the switch and its
  // swapper, which exist only once the button and its icon do.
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

// UISettingsPopup sits on the root, so the board's input is held back from its Awake until the
// close button or its OnDestroy gives it back.
void BuildSettingsPopup(GameObject& root, const std::string& mapScene) {
  GameObject* panel = MakePopupPanel(root, 600, 800, "Settings");
  auto* settings = root.AddComponent<UISettingsPopup>();
  // GoToMap and Replay both leave through this transition; with toMap null they would change no
  // scene.
  settings->toMap = root.AddComponent<SceneTransition>();
  settings->toMap->scene = mapScene;
  AddSwitch<MusicButton>(panel, "MusicButton", {-160, 200}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {0, 200}, "UI/icon_sound_on", "UI/icon_sound_off");
  AddSwitch<NotificationsButton>(panel, "NotificationsButton", {160, 200}, "UI/icon_bell_on", "UI/icon_bell_off");
  // Rows stand 125 apart (60, -65, -190) and are 110 high, which leaves 15 between them. Keep that
  // step when adding a row.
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

// Unlike the play scene's popup this one has no UISettingsPopup: it leaves touchIsSwallowed alone
// and takes no life. InfoBtn only supplies the privacy address.
void BuildSettingsPanel(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 600, 560, "Settings");
  AddSwitch<MusicButton>(panel, "MusicButton", {-160, 60}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {0, 60}, "UI/icon_sound_on", "UI/icon_sound_off");
  AddSwitch<NotificationsButton>(panel, "NotificationsButton", {160, 60}, "UI/icon_bell_on", "UI/icon_bell_off");
  auto* info = panel->AddComponent<InfoBtn>();
  MakeButton(panel, "PrivacyButton", "UI/button_orange", {0, -140}, kWideButton, "Privacy",
             [info] { info->PrivacyBtnClick(); });
  AddCloseButton(root, panel);
}

// Leaving from here saves the lives as they are; QuitApp takes none, unlike
// UISettingsPopup::QuitGame.
void BuildAreYouSure(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 560, 480, "Leave the game?");
  auto* quit = root.AddComponent<AreYouSure>();
  MakeText(panel, "Text", "Your lives keep coming back while you are away.", {0, 40}, {460, 120}, 34);
  MakeButton(panel, "YesButton", "UI/button_red", {-130, -140}, kButton, "Leave", [quit] { quit->QuitApp(); });
  // The stay action reaches the root through a handle and checks it, so a press after the root is
  // gone does nothing.
  engine::Handle<GameObject> rootHandle(&root);
  AnimatedButton* stay = MakeButton(panel, "NoButton", "UI/button_green", {130, -140}, kButton, "Stay", [rootHandle] {
    if (GameObject* r = rootHandle.get()) r->GetComponent<Popup>()->Close();
  });
  // Back means "stay": a second press on the bare map is what leaves.
  root.AddComponent<BackKeyDialog>()->back = [stay] { stay->Press(); };
}

// The scene name is captured by value because the builder runs after this call has returned, when
// the caller's string may be gone.
void RegisterSettingsPopups(engine::World& world, const std::string& mapScene) {
  auto& r = world.resources();
  r.RegisterTemplate(PopupPrefabs::SettingsPopup, [mapScene](GameObject& o) { BuildSettingsPopup(o, mapScene); });
  r.RegisterTemplate(PopupPrefabs::SettingsPanel, [](GameObject& o) { BuildSettingsPanel(o); });
  r.RegisterTemplate(PopupPrefabs::AreYouSure, [](GameObject& o) { BuildAreYouSure(o); });
}
