/*
 * Hands a back press to one dialog at most. The root canvases are searched from the top one down
 * and their direct children from last to first; the first dialog met takes the press and ends the
 * search. In the play scene a press that no dialog took opens the settings instead.
 */
#include "ui/back_key.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/animated_button.h"
#include "ui/popup.h"
#include "ui/settings_button.h"

namespace {

// Depth first, the object itself before its children. A close button that is hidden or not
// interactable is passed over, so the result can be null although the dialog has one.
AnimatedButton* CloseButtonUnder(engine::GameObject* o) {
  if (o->name == "CloseButton" && o->activeInHierarchy())
    if (auto* b = o->GetComponent<AnimatedButton>(); b && b->interactable) return b;
  for (engine::GameObject* c : o->children())
    if (AnimatedButton* b = CloseButtonUnder(c)) return b;
  return nullptr;
}

// A dialog still up: one closing already (its removal is due) is passed over, so that a second
// press goes to the dialog under it.
bool IsDialog(engine::GameObject* o) {
  if (!o->activeInHierarchy() || o->destroyRequested()) return false;
  if (auto* d = o->GetComponent<BackKeyDialog>(); d && d->enabled) return true;
  return o->GetComponent<Popup>() != nullptr;
}

// The root canvases from the top one down: the order they are drawn in, reversed.
std::vector<engine::GameObject*> CanvasesTopFirst(engine::World& world) {
  std::vector<engine::GameObject*> canvases;
  world.ForEachObject([&](engine::GameObject& o) {
    if (!o.parent() && o.activeSelf() && !o.destroyRequested() && o.GetComponent<engine::Canvas>())
      canvases.push_back(&o);
  });
  // Equal sorting orders keep the order of the visit, and the reversal then puts the later one
  // first: A 0, B 10, C 0 sort to A, C, B and come out as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(), [](engine::GameObject* a, engine::GameObject* b) {
    return a->GetComponent<engine::Canvas>()->sortingOrder < b->GetComponent<engine::Canvas>()->sortingOrder;
  });
  std::reverse(canvases.begin(), canvases.end());
  return canvases;
}

}  // namespace

bool BackToTopDialog(engine::World& world) {
  for (engine::GameObject* canvas : CanvasesTopFirst(world)) {
    const auto& children = canvas->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      engine::GameObject* o = *it;
      if (!IsDialog(o)) continue;
      auto* marked = o->GetComponent<BackKeyDialog>();
      if (marked && marked->back) marked->back();
      else if (AnimatedButton* close = CloseButtonUnder(o)) close->Press();
      // The press is used up even when nothing was there to press. Returning here also means that
      // the child list, which the callback may have changed, is not walked any further.
      return true;
    }
  }
  return false;
}

void PlaySceneBackKey::Update() {
  engine::World& w = world();
  if (!w.input().backPressedThisFrame()) return;
  if (BackToTopDialog(w)) return;
  if (settings) settings->SettingsClick();
}
