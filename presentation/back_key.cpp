/*
 * Turns a back press into a press on the top open popup's close button, or into a settings click
 * when no popup is open.
 */
#include "presentation/back_key.h"

#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "presentation/animated_button.h"
#include "presentation/popup.h"
#include "presentation/ui_settings.h"

namespace {

// Tests the object itself before its children, depth first; an inactive button does not count.
AnimatedButton* CloseButtonUnder(engine::GameObject* o) {
  if (o->name == "CloseButton" && o->activeInHierarchy())
    if (auto* b = o->GetComponent<AnimatedButton>()) return b;
  for (engine::GameObject* c : o->children())
    if (AnimatedButton* b = CloseButtonUnder(c)) return b;
  return nullptr;
}

}  // namespace

void PlaySceneBackKey::Update() {
  engine::World& w = world();
  if (!w.input().backPressedThisFrame()) return;
  engine::GameObject* canvas = w.Find("Canvas");
  if (!canvas) return;
  const auto& children = canvas->children();
  // Later siblings draw over earlier ones, so the walk runs from last to first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject* o = *it;
    if (!o->activeInHierarchy() || o->destroyRequested() || !o->GetComponent<Popup>()) continue;
    // The top popup still open decides.
    if (AnimatedButton* close = CloseButtonUnder(o)) close->Press();
    return;
  }
  if (settings) settings->SettingsClick();
}
