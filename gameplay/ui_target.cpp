/*
 * Fills up to four goal slots from the loaded level, then counts each one down as things arrive.
 * The number left is kept only in the slot's text, so Start has to write it before
 * UpdateTargetAmount parses, lowers and rewrites it. When it reaches 0, the tick takes the
 * number's place.
 */
#include "gameplay/ui_target.h"

#include <string>

#include "board/goals.h"
#include "core/whole_number.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace {

void Show(engine::Behaviour* widget, bool shown) {
  if (widget) widget->gameObject->SetActive(shown);
}

// The panel keeps its numbers as text; a text that is no number counts as 0.
int ReadAmount(const engine::Text& text) {
  return whole_number::Parse<int>(text.text, {.blanks = true, .plus = true, .leading = true}).value_or(0);
}

}  // namespace

UITarget::Slot UITarget::SlotOf(int order) const {
  switch (order) {
    case 1: return {target1, target1Amount, target1Tick};
    case 2: return {target2, target2Amount, target2Tick};
    case 3: return {target3, target3Amount, target3Tick};
    case 4: return {target4, target4Amount, target4Tick};
    // An order outside 1 to 4 gives an empty slot, on which UpdateTargetAmount returns without
    // doing anything.
    default: return {nullptr, nullptr, nullptr};
  }
}

void UITarget::Start() {
  if (!LevelLoader::instance) return;
  const LevelLoader& level = *LevelLoader::instance;
  for (int order = 1; order <= 4; ++order) {
    const Slot slot = SlotOf(order);
    const goals::Goal goal = goals::GoalOf(level, order);
    if (!goals::ShownInPanel(goal.type)) {
      // The whole slot goes, not only its picture.
      if (slot.image) {
        engine::GameObject* holder = slot.image->gameObject->parent();
        (holder ? holder : slot.image->gameObject)->SetActive(false);
      }
      continue;
    }
    Show(slot.image, true);
    Show(slot.amount, true);
    Show(slot.tick, false);
    if (slot.image) {
      // With no path, no template or an empty sprite, the image keeps the sprite it already has.
      const std::string path = goals::PictureTemplate(goal.type, goal.color);
      if (!path.empty())
        if (const engine::Template* t = world().resources().LoadTemplate(path); t && !t->root.sprite.empty())
          slot.image->sprite = t->root.sprite;
      engine::Vec3 scale;
      // The scale is applied only when PanelScale returns true; otherwise the image keeps its own.
      if (goals::PanelScale(goal.type, scale)) slot.image->gameObject->transform.localScale = scale;
    }
    if (slot.amount) slot.amount->text = std::to_string(goal.amount);
  }
}

void UITarget::UpdateTargetAmount(int order) {
  const Slot slot = SlotOf(order);
  if (!slot.amount) return;
  // A text of "1" becomes "0", which hides the number and shows the tick. A further arrival writes
  // "-1", still not above 0, so the tick stays.
  slot.amount->text = std::to_string(ReadAmount(*slot.amount) - 1);
  if (ReadAmount(*slot.amount) <= 0) {
    Show(slot.amount, false);
    Show(slot.tick, true);
  }
}
