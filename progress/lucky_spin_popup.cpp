/*
 * Builds the wheel popup and wires its pictures, texts, sounds and buttons into one
 * FortuneWheelManager on the root, which the spin buttons call. The settings must be applied
 * before the widgets are made, because the price label copies SpinCost while it is built. The
 * popup and ShowWheelValues share the same settings reader and label placement, so a wheel shown
 * elsewhere carries the same values in the same places. In the popup the sector labels are handed
 * over empty; ShowWheelValues fills them itself.
 */
#include "progress/lucky_spin_popup.h"

#include <cmath>

#include "core/settings.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "progress/fortune_wheel_manager.h"
#include "ui/animated_button.h"
#include "ui/popup.h"
#include "ui/popup_templates.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using namespace ui_kit;

namespace {

constexpr float kWheelSide = 500;   // canvas units; the picture is 560 wide
constexpr float kLabelRadius = 128;  // where the values stand: on the picture's cream plates, inside its coins
// The wheel's centre: low enough that the pointer on its top stays clear of the title.
constexpr float kWheelY = 105;
constexpr float kDegToRad = 3.14159265358979f / 180;

}  // namespace

// Each read passes the field's present value as the fallback, so call this on a manager that still
// holds its built-in values. The last two arguments are the limits of the setting.
void ApplyWheelSettings(FortuneWheelManager& wheel, const Settings& settings) {
  const std::string section = "FortuneWheelManager";
  for (int n = 1; n <= 12; ++n) {
    // A reference into the manager: the assignment below changes the sector itself.
    int& value = wheel.SectorValue(n);
    value = settings.Int(section, "Sector" + std::to_string(n), value, 0, 100000);
  }
  wheel.SpinCost = settings.Int(section, "SpinCost", wheel.SpinCost, 0, 100000);
  // The hours go up to one week, 168; minutes and seconds stop at 59 because larger amounts belong
  // in the next unit.
  wheel._timerMaxHours = settings.Int(section, "timerMaxHours", wheel._timerMaxHours, 0, 24 * 7);
  wheel._timerMaxMinutes = settings.Int(section, "timerMaxMinutes", wheel._timerMaxMinutes, 0, 59);
  wheel._timerMaxSeconds = settings.Int(section, "timerMaxSeconds", wheel._timerMaxSeconds, 0, 59);
}

std::array<engine::Text*, 12> AddWheelLabels(GameObject& wheel, float side) {
  // Everything on the wheel scales with its side: at 250, k is 0.5, the labels stand 64 from the
  // centre and the text size is 17.
  const float k = side / kWheelSide;
  std::array<engine::Text*, 12> labels{};
  // Sector n sits (n − 1) × 30° clockwise from the top, so a wheel stopped at −30k shows under the
  // pointer the sector the award table gives for that angle.
  for (int n = 1; n <= 12; ++n) {
    const float clockwise = (n - 1) * 30.f;
    // Turns a clockwise angle from the top into the counter-clockwise angle from the right that
    // cos and sin expect. Sector 1 gives 90 degrees, so (0, 128) at full size; sector 4 gives 0
    // degrees, so (128, 0).
    const float a = (90.f - clockwise) * kDegToRad;
    engine::Text* label = MakeText(&wheel, "Sector" + std::to_string(n) + "Text", "",
                                   {k * kLabelRadius * std::cos(a), k * kLabelRadius * std::sin(a)}, {90 * k, 44 * k},
                                   34 * k, kInk);
    // Each label leans with its own spoke, so its text stands upright when its sector is at the
    // top.
    label->gameObject->transform.localEulerAngles.z = -clockwise;
    labels[static_cast<size_t>(n - 1)] = label;
  }
  return labels;
}

void ShowWheelValues(GameObject& wheel, float side) {
  // A local manager that serves only as a holder of the values: it is attached to no object and
  // runs no spin.
  FortuneWheelManager values;
  ApplyWheelSettings(values, Settings::Of(wheel.world()));
  const auto labels = AddWheelLabels(wheel, side);
  for (int n = 1; n <= 12; ++n) labels[static_cast<size_t>(n - 1)]->text = std::to_string(values.SectorValue(n));
}

void BuildLuckySpinPopup(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 640, 1040, "Lucky Spin");
  auto* wheel = root.AddComponent<FortuneWheelManager>();
  // Must come before the paid button below, whose price text is made from SpinCost.
  ApplyWheelSettings(*wheel, Settings::Of(root.world()));
  wheel->_audioSource = root.AddComponent<engine::AudioSource>();
  wheel->spinSound = root.world().resources().LoadClip("wheelSpin");
  wheel->stopSound = root.world().resources().LoadClip("wheelStop");

  engine::Image* circle = MakeImage(panel, "Circle", "UI/wheel", {0, kWheelY}, {kWheelSide, kWheelSide});
  wheel->Circle = circle->gameObject;
  const auto labels = AddWheelLabels(*circle->gameObject, kWheelSide);
  // SectorText(n) gives the manager's own slot for label n, counted from 1, while the array counts
  // from 0.
  for (int n = 1; n <= 12; ++n) wheel->SectorText(n) = labels[static_cast<size_t>(n - 1)];
  // Hung on the panel and not on the circle, so it stays still when the circle turns. Its centre
  // is at 105 + 250 - 10 = 345, just inside the wheel's top edge at 355.
  MakeImage(panel, "Pointer", "UI/wheel_pointer", {0, kWheelY + kWheelSide * 0.5f - 10}, {64, 88});

  // The coin counter and the change of coins.
  MakeImage(panel, "Coin", "UI/icon_coin", {-10, -185}, {60, 60});
  wheel->CurrentCoinsText = MakeText(panel, "CurrentCoinsText", "", {105, -185}, {160, 60}, 44);
  wheel->CurrentCoinsText->alignment = engine::Text::Align::Left;
  wheel->DeltaCoinsText = MakeText(panel, "DeltaCoinsText", "", {-130, -185}, {140, 60}, 44, kTitle);
  wheel->DeltaCoinsText->gameObject->SetActive(false);

  AnimatedButton* free = MakeButton(panel, "FreeTurnButton", "UI/button_green", {0, -290}, {360, 110}, "Free spin",
                                    [wheel] { wheel->TurnWheelForFree(); });
  wheel->FreeTurnButton = free->gameObject;
  // It has the same place and size as the free button, so the manager is given both objects to
  // switch between them.
  AnimatedButton* paid = MakeButton(panel, "PaidTurnButton", "UI/button_orange", {0, -290}, {360, 110}, "",
                                    [wheel] { wheel->TurnWheelForCoins(); });
  MakeText(paid->gameObject, "Label", "Spin", {-60, 11}, {160, 60}, 40, kCream);
  MakeImage(paid->gameObject, "Coin", "UI/icon_coin", {40, 11}, {52, 52});
  // Written once, at building: a later change of SpinCost would not reach this text.
  MakeText(paid->gameObject, "Price", std::to_string(wheel->SpinCost), {105, 11}, {90, 56}, 40, kCream);
  wheel->PaidTurnButton = paid->gameObject;

  // The caption and the time share this parent, so hiding it hides both.
  GameObject* timer = root.world().CreateObject("NextTurnTimerWrapper", panel);
  timer->transform.localPosition = {0, -395, 0};
  MakeText(timer, "Caption", "Next free spin", {-95, 0}, {250, 44}, 30)->shrinkToFit = true;  // one line beside the time
  wheel->NextFreeTurnTimerText = MakeText(timer, "NextFreeTurnTimerText", "", {110, 0}, {200, 44}, 34, kTitle);
  wheel->NextTurnTimerWrapper = timer;

  // Closing waits for a running spin to end, so its award is seen being paid.
  const engine::Vec2 half = panel->size * 0.5f;
  engine::Handle<GameObject> rootHandle(&root);
  MakeButton(panel, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "", [rootHandle, wheel] {
    if (wheel->_isStarted) return;
    if (GameObject* r = rootHandle.get())
      if (auto* p = r->GetComponent<Popup>()) p->Close();
  });
}

void RegisterLuckySpinPopupTemplate(engine::World& world) {
  world.resources().RegisterTemplate(kLuckySpinPopupPrefab, [](GameObject& o) { BuildLuckySpinPopup(o); });
}
