// The level popup's template and the purchase popups of its three start boosters.
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/booster.h"
#include "progress/start_booster_guide.h"
#include "progress/ui_booster_popup.h"
#include "progress/ui_level_popup.h"
#include "ui/animated_button.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"
#include "ui/popup_templates.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

// Slot n uses entry n - 1 here and in kSlotPictures, so both lists must keep the same order. This
// list also decides which purchase popups get registered below.
const BOOSTER_TYPE kSlotBoosters[3] = {BOOSTER_TYPE::BEGIN_FIVE_MOVES, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                                       BOOSTER_TYPE::BEGIN_BOMB_BREAKER};
const char* const kSlotPictures[3] = {"UI/booster_five_moves", "UI/booster_begin_rainbow", "UI/booster_begin_bomb"};

// Slots count from 1 in object names and clicks, while the popup's arrays count from 0. The click
// handler keeps a reference to `popup`, so the component must outlive the button.
void BuildSlot(GameObject* panel, UILevelPopup& popup, int slot, Vec2 at) {
  const int i = slot - 1;
  const std::string n = std::to_string(slot);
  AnimatedButton* face = MakeButton(panel, "BeginBooster" + n, "UI/button_round", at, {150, 150}, "",
                                    [&popup, slot] { popup.BeginBoosterClick(slot); });
  GameObject* o = face->gameObject;
  popup.booster[i] = MakeImage(o, "booster" + n, kSlotPictures[i], {0, 6}, {104, 104});
  // The stock on a small badge at the lower right, the booster bar's own (cream on red: brown on
  // the orange button face was too faint); the add sign and the tick take its place.
  engine::Image* badge = MakeImage(o, "numberGroup" + n, "UI/booster_badge", {50, -48}, {60, 60});
  popup.number[i] = MakeText(badge->gameObject, "number" + n, "0", {0, 1}, {46, 40}, 30, kCream);
  popup.number[i]->shrinkToFit = true;  // "12" stays inside the ring
  popup.add[i] = MakeImage(o, "add" + n, "UI/icon_add", {50, -48}, {58, 58});
  // At the other lower corner: a chosen booster still shows its stock.
  popup.tick[i] = MakeImage(o, "tick" + n, "UI/icon_tick", {-50, -48}, {60, 60});
  // The tick and the lock start hidden, so a new slot looks unlocked and unchosen until the popup
  // changes it.
  popup.tick[i]->gameObject->SetActive(false);
  popup.locked[i] = MakeImage(o, "locked" + n, "UI/icon_lock", {0, 14}, {80, 80});
  // A child of the lock, so hiding the lock hides the text too. It sits at 14 - 120 = -106 from
  // the button's centre, below the 150-high face, whose lower edge is at -75.
  popup.lockedText[i] = MakeText(popup.locked[i]->gameObject, "lockedText" + n, "", {0, -120}, {170, 70}, 26, kInk);
  popup.locked[i]->gameObject->SetActive(false);
  // The opener gets its name from the same BoosterPopupPrefab call that registers the template, so
  // the two names cannot drift apart.
  popup.beginBoosterPopup[i] = AddPopupOpener(*o, BoosterPopupPrefab(kSlotBoosters[i]));
}

}  // namespace

void BuildLevelPopup(GameObject& root, const std::string& playScene) {
  GameObject* panel = MakePopupPanel(root, 640, 940, "");
  auto* popup = root.AddComponent<UILevelPopup>();
  root.AddComponent<StartBoosterGuide>()->popup = popup;  // after the popup's own start
  popup->levelText = MakeText(panel, "levelText", "Level", {0, 390}, {500, 80}, 56, kTitle);
  engine::Image** stars[] = {&popup->star1, &popup->star2, &popup->star3};
  for (int k = 0; k < 3; ++k) {
    // The middle star is raised by 25: the three places are (-140, 265), (0, 290) and (140, 265).
    const Vec2 at{(k - 1) * 140.f, 265 + (k == 1 ? 25.f : 0.f)};
    // The grey mark shares the gold star's place but is not handed to the popup, so it stays
    // whatever the popup does with the gold one.
    MakeImage(panel, "star" + std::to_string(k + 1) + "Mark", "Prefabs/PlayScene/UI/StarGrey", at, {110, 110});
    *stars[k] = MakeImage(panel, "star" + std::to_string(k + 1), "Prefabs/PlayScene/UI/StarGold", at, {110, 110});
    popup->starScore[static_cast<size_t>(k)] =
        MakeText(panel, "star" + std::to_string(k + 1) + "Score", "", {at.x, at.y - 72}, {130, 36}, 26, kInk);
    popup->starScore[static_cast<size_t>(k)]->shrinkToFit = true;
  }
  popup->targetText = MakeText(panel, "targetText", "", {0, 92}, {540, 164}, 34, kInk);
  MakeText(panel, "BoostersLabel", "Start with", {0, -25}, {400, 50}, 34, kTitle);
  // Centres at -185, 0 and 185; faces 150 wide leave 35 between neighbours.
  for (int slot = 1; slot <= 3; ++slot) BuildSlot(panel, *popup, slot, {(slot - 2) * 185.f, -135});

  auto* toPlay = root.AddComponent<SceneTransition>();
  toPlay->scene = playScene;
  popup->transition = toPlay;
  MakeButton(panel, "PlayButton", "UI/button_green", {0, -350}, {380, 120}, "Play", [popup] { popup->PlayButtonClick(); },
             "UI/icon_play");
  const Vec2 half = panel->size * 0.5f;
  engine::Handle<GameObject> rootHandle(&root);
  // The Popup is looked up at the click because this builder adds none; if the root is gone or has
  // no Popup, the click does nothing.
  MakeButton(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "", [rootHandle] {
    if (GameObject* r = rootHandle.get())
      if (auto* p = r->GetComponent<Popup>()) p->Close();
  });
}

void RegisterLevelPopupTemplates(engine::World& world, const std::string& playScene) {
  auto& r = world.resources();
  // The scene name is captured by value, since the builder runs after this function's reference
  // may have ended.
  r.RegisterTemplate("Prefabs/Popups/LevelPopup", [playScene](GameObject& o) { BuildLevelPopup(o, playScene); });
  for (BOOSTER_TYPE check : kSlotBoosters)
    r.RegisterTemplate(BoosterPopupPrefab(check), [check](GameObject& o) { BuildBoosterPopup(o, check); });
}
