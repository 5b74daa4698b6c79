#include "presentation/popup_templates.h"

#include <algorithm>
#include <utility>

#include "core/configure.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/ui_lose_popup.h"
#include "gameplay/ui_win_popup.h"
#include "level/level_loader.h"
#include "presentation/animated_button.h"
#include "presentation/audio_switches.h"
#include "presentation/back_key.h"
#include "presentation/popup.h"
#include "presentation/popup_opener.h"
#include "presentation/transition.h"
#include "presentation/ui_kit.h"
#include "presentation/ui_settings.h"
#include "progress/life_popup.h"
#include "services/notifications_button.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

const Vec2 kButton{260, 100};
const Vec2 kWideButton{360, 110};

// Dereference the result only for a root that MakePopupPanel has prepared, since that is where the
// Popup is added.
Popup* PopupOf(GameObject& root) { return root.GetComponent<Popup>(); }

// Sets the scene alone and leaves the component's other values at their defaults. The caller
// stores the result in its behaviour's toMap field.
SceneTransition* AddMapTransition(GameObject& root, const PopupTemplateOptions& options) {
  auto* toMap = root.AddComponent<SceneTransition>();
  toMap->scene = options.mapScene;
  return toMap;
}

// A music or sound switch: its picture shows the state; a press switches and swaps the picture.
template <class SwitchT>
void AddSwitch(GameObject* panel, const std::string& name, Vec2 position, const std::string& onIcon,
               const std::string& offIcon) {
  // The handler is left empty here because it needs the switch and the swapper, which are added
  // further down.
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
    // The raw pointers are to components on the button and on its own icon, so they belong to the
    // same small tree as the listener.
    toggle->Toggle();
    swapper->SwapSprite();
  });
}

}  // namespace

// The button's centre lies 30 inside the two edges. On a 600 x 800 panel, half is {300, 400} and
// the centre is {270, 370}; being 88 wide, the button reaches 44 from there and so sticks out 14
// past the edge.
void AddCloseButton(GameObject& root, GameObject* panel, std::function<void()> extra) {
  const Vec2 half = panel->size * 0.5f;
  // A handle rather than a pointer, because `extra` runs first and may already have removed the
  // popup; get() is therefore tested before the close.
  engine::Handle<GameObject> rootHandle(&root);
  MakeButton(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "",
             [rootHandle, extra = std::move(extra)] {
               // BuildSettingsPanel and BuildLifePopup pass no `extra`, and calling an empty
               // std::function throws.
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

// The goal popup: the level's goal text, as large as it fits.
void BuildGoalPopup(GameObject& root, const std::string& text) {
  // One constant serves both the font estimate and the text's real box; if they differed, the
  // estimated size would no longer suit the space.
  constexpr Vec2 kBox{500, 300};
  GameObject* panel = MakePopupPanel(root, 580, 500, "Goals");
  MakeText(panel, "Text", text, {0, -40}, kBox, ui_kit::FittingFontSize(text, kBox, 44, 24));
}

// Does the root set-up itself instead of calling MakePopupPanel, as a banner has neither a panel
// nor a title.
void BuildBannerPopup(GameObject& root, const std::string& word, const std::string& ribbon, float dim) {
  root.size = {720, 1280};
  auto* popup = root.AddComponent<Popup>();
  // Only the alpha is replaced, so the dimming layer keeps the Popup's own colour. It needs the
  // component to have been added first.
  popup->backgroundColor.a = dim;
  AddDefaultPopupAnimation(root);
  engine::Image* banner = MakeImage(&root, "Panel", ribbon, {0, 60}, {640, 150});
  MakeText(banner->gameObject, "Text", word, {0, 14}, {600, 90}, 56, kCream);
}

// Texts built with "" are placeholders for UIWinPopup: this function gives them a place and a
// size, and the behaviour holds the pointers through which they are filled.
void BuildWinPopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 700, "Well done!");
  auto* win = root.AddComponent<UIWinPopup>();
  win->levelText = MakeText(panel, "levelText", "", {0, 195}, {500, 56}, 40);
  // Grey marks stay behind; the gold stars appear over them one by one.
  engine::Image** stars[] = {&win->star1, &win->star2, &win->star3};
  // The array of field addresses lets one loop fill the three separate star fields.
  for (int k = 0; k < 3; ++k) {
    // The middle star sits 30 higher: k = 0, 1, 2 gives {-150, 75}, {0, 105} and {150, 75}.
    const Vec2 at{(k - 1) * 150.f, 75 + (k == 1 ? 30.f : 0.f)};
    // The mark is made before the star at the same place, because later siblings are drawn on top.
    MakeImage(panel, "star" + std::to_string(k + 1) + "Mark", "Prefabs/PlayScene/UI/StarGrey", at, {120, 120});
    *stars[k] = MakeImage(panel, "star" + std::to_string(k + 1), "Prefabs/PlayScene/UI/StarGold", at, {120, 120});
  }
  MakeText(panel, "ScoreLabel", "Score", {0, -28}, {300, 40}, 28);
  win->scoreText = MakeText(panel, "scoreText", "", {0, -70}, {500, 60}, 50, kTitle);
  // The bonus: the amount in the middle with a coin before it; a win without a bonus shows its
  // text alone.
  win->bonusCoin = MakeImage(panel, "BonusCoin", "UI/icon_coin", {-50, -140}, {44, 44});
  win->bonusText = MakeText(panel, "bonusText", "", {0, -140}, {520, 50}, 30);
  win->toMap = AddMapTransition(root, options);
  MakeButton(panel, "MapButton", "UI/button_blue", {-132, -250}, {250, 90}, "Map", [win] { win->MapClick(); },
             "UI/icon_home");
  AnimatedButton* next = MakeButton(panel, "NextButton", "UI/button_green", {132, -250}, {250, 90}, "",
                                    [win] { win->NextLevelClick(); });
  // The label is made apart from the button, since MakeButton returns the button and not its text,
  // and the behaviour needs the text itself.
  win->buttonText = MakeText(next->gameObject, "buttonText", "Next level", {0, 8}, {220, 56}, 36, kCream);
}

namespace {

// A button with a label on the left and a coin with the price on the right; returns the price text.
engine::Text* MakePaidButton(GameObject* panel, const std::string& name, const std::string& sprite, Vec2 at,
                             const std::string& label, const std::string& priceName, std::function<void()> onClick,
                             AnimatedButton** button) {
  *button = MakeButton(panel, name, sprite, at, {440, 110}, "", std::move(onClick));
  // Everything below is placed from the button's centre. The face spans -220 to 220: the label
  // takes -200 to 60 and the coin 70 to 120, with the price to the right of them.
  GameObject* face = (*button)->gameObject;
  MakeText(face, "Label", label, {-70, 11}, {260, 60}, 38, kCream);
  MakeImage(face, "Coin", "UI/icon_coin", {95, 11}, {50, 50});
  // The price is empty until the owner of the returned pointer fills it. The button itself goes
  // back through `button`, so one call can fill two fields.
  return MakeText(face, priceName, "", {158, 11}, {90, 56}, 38, kCream);
}

}  // namespace

void BuildLosePopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 860, "Out of moves");
  auto* lose = root.AddComponent<UILosePopup>();
  MakeText(panel, "Text", "Still to go:", {0, 280}, {480, 50}, 34);
  // The goals with what is left of each, so the offers below can be weighed.
  lose->goalsLeft = panel->world().CreateObject("GoalsLeft", panel);
  lose->goalsLeft->transform.localPosition = {0, 185, 0};
  // The balance, so that a dimmed offer explains itself.
  engine::Text* balance = MakeText(panel, "BalanceLabel", "Your coins", {-80, 85}, {240, 44}, 30);
  balance->alignment = engine::Text::Align::Right;
  MakeImage(panel, "BalanceCoin", "UI/icon_coin", {70, 85}, {40, 40});
  lose->coinText = MakeText(panel, "coinText", "", {255, 85}, {320, 44}, 32);
  lose->coinText->alignment = engine::Text::Align::Left;
  lose->toMap = AddMapTransition(root, options);
  lose->keepCost = MakePaidButton(panel, "KeepPlayingButton", "UI/button_green", {0, -10}, "+5 moves", "keepCost",
                                  [lose] { lose->KeepPlayingBtn(); }, &lose->keepButton);
  lose->skipCost = MakePaidButton(panel, "SkipButton", "UI/button_orange", {0, -135}, "Skip level", "skipCost",
                                  [lose] { lose->SkipButtonClick(); }, &lose->skipButton);
  MakeButton(panel, "ReplayButton", "UI/button_blue", {-132, -270}, {250, 90}, "Replay",
             [lose] { lose->ReplayButtonClick(); }, "UI/icon_replay");
  MakeButton(panel, "ExitButton", "UI/button_red", {132, -270}, {250, 90}, "Leave",
             [lose] { lose->ExitButtonClick(); }, "UI/icon_home");
}

// The play scene's version: besides the switches it can replay the level or leave it, so it needs
// a behaviour with a map transition, which BuildSettingsPanel does without.
void BuildSettingsPopup(GameObject& root, const PopupTemplateOptions& options) {
  GameObject* panel = MakePopupPanel(root, 600, 800, "Settings");
  auto* settings = root.AddComponent<UISettingsPopup>();
  settings->toMap = AddMapTransition(root, options);
  AddSwitch<MusicButton>(panel, "MusicButton", {-160, 200}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {0, 200}, "UI/icon_sound_on", "UI/icon_sound_off");
  AddSwitch<NotificationsButton>(panel, "NotificationsButton", {160, 200}, "UI/icon_bell_on", "UI/icon_bell_off");
  MakeButton(panel, "MapButton", "UI/button_blue", {0, 60}, kWideButton, "Map", [settings] { settings->GoToMap(); },
             "UI/icon_home");
  MakeButton(panel, "ReplayButton", "UI/button_green", {0, -65}, kWideButton, "Replay",
             [settings] { settings->Replay(); }, "UI/icon_replay");
  MakeButton(panel, "QuitButton", "UI/button_red", {0, -190}, kWideButton, "Quit game",
             [settings] { settings->QuitGame(); });
  MakeButton(panel, "PrivacyButton", "UI/button_orange", {0, -300}, {300, 80}, "Privacy",
             [settings] { settings->PrivacyBtnClick(); });
  // CloseButtonClick runs first and the Popup closes after it, if the root still exists by then.
  AddCloseButton(root, panel, [settings] { settings->CloseButtonClick(); });
}

void BuildSettingsPanel(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 600, 560, "Settings");
  AddSwitch<MusicButton>(panel, "MusicButton", {-160, 60}, "UI/icon_music_on", "UI/icon_music_off");
  AddSwitch<SoundButton>(panel, "SoundButton", {0, 60}, "UI/icon_sound_on", "UI/icon_sound_off");
  AddSwitch<NotificationsButton>(panel, "NotificationsButton", {160, 60}, "UI/icon_bell_on", "UI/icon_bell_off");
  // InfoBtn goes on the panel, not on the root, and lives as long as the button that calls it.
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
  AnimatedButton* stay = MakeButton(panel, "NoButton", "UI/button_green", {130, -140}, kButton, "Stay", [rootHandle] {
    if (GameObject* r = rootHandle.get()) PopupOf(*r)->Close();
  });
  // Back means "stay": a second press on the bare map is what leaves.
  root.AddComponent<BackKeyDialog>()->back = [stay] { stay->Press(); };
}

void BuildLifePopup(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 560, 560, "Lives");
  auto* popup = root.AddComponent<LifePopup>();
  MakeImage(panel, "Heart", "UI/icon_heart", {0, 110}, {120, 120});
  popup->lifeRemain = MakeText(panel, "lifeRemain", "", {0, -10}, {460, 60}, 44);
  popup->nextLifeText = MakeText(panel, "nextLifeText", "", {0, -62}, {460, 50}, 32);
  AnimatedButton* refill = MakeButton(panel, "recoveryButton", "UI/button_green", {0, -150}, kWideButton, "",
                                      [popup] { popup->RecoveryButtonClick(); });
  // The field takes the button's GameObject, not the AnimatedButton that MakeButton returns.
  popup->recoveryButton = refill->gameObject;
  MakeText(refill->gameObject, "Label", "Refill", {-70, 11}, {160, 60}, 40, kCream);
  // The price group: a coin and the price.
  GameObject* price = refill->gameObject->world().CreateObject("price", refill->gameObject);
  // Children of the group are placed from this point, so on the button the coin is at 80 - 35 = 45
  // and the price at 80 + 35 = 115. Moving the group moves both.
  price->transform.localPosition = {80, 11, 0};
  MakeImage(price, "Coin", "UI/icon_coin", {-35, 0}, {56, 56});
  popup->recoveryCost = MakeText(price, "recoveryCost", "", {35, 0}, {90, 56}, 40, kCream);
  AddCloseButton(root, panel);
}

void RegisterPopupTemplates(engine::World& world, const PopupTemplateOptions& options) {
  auto& r = world.resources();
  auto notice = [&r](const std::string& path, const std::string& title, const std::string& text,
                     const std::string& picture = "") {
    r.RegisterTemplate(path, [title, text, picture](GameObject& o) { BuildNoticePopup(o, title, text, picture); });
  };
  // The goal popup says the level's own goal text, read when it opens.
  r.RegisterTemplate(PopupPrefabs::TargetPopup, [](GameObject& o) {
    const LevelLoader* level = LevelLoader::instance;
    const bool own = level && level->IsLoaded() && !level->targetText.empty();
    BuildGoalPopup(o, own ? level->targetText : "Meet every goal before the moves run out!");
  });
  auto banner = [&r](const std::string& path, const std::string& word, const std::string& ribbon, float dim) {
    r.RegisterTemplate(path, [word, ribbon, dim](GameObject& o) { BuildBannerPopup(o, word, ribbon, dim); });
  };
  banner(PopupPrefabs::CompletedPopup, "Goals complete!", "UI/button_green", 0.6f);
  notice(PopupPrefabs::NoMatchesdPopup, "No more moves", "Shuffling the cookies...");
  notice(PopupPrefabs::Plus5MovesPopup, "+5 moves", "Five more moves to play this level", "UI/booster_five_moves");
  // Praise comes during play: the board behind stays in view.
  banner(PopupPrefabs::AmazingPopup, "Amazing!", "UI/button_orange", 0.2f);
  banner(PopupPrefabs::ExcellentPopup, "Excellent!", "UI/button_blue", 0.2f);
  banner(PopupPrefabs::GreatPopup, "Great!", "UI/button_red", 0.2f);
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
