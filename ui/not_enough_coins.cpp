#include "ui/not_enough_coins.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/ui_kit.h"

namespace {

constexpr float kNoteSeconds = 1.2f;

engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (engine::GameObject* c : root->children())
    if (engine::GameObject* found = FindUnder(c, name)) return found;
  return nullptr;
}

}  // namespace

void ShowNotEnoughCoins(engine::GameObject* button) {
  if (!button) return;
  engine::World& world = button->world();
  // A second tap restarts the shake from rest instead of adding to it.
  world.tweens().StopByName(button, "NotEnoughCoins");
  button->transform.localEulerAngles.z = 0;
  world.tweens().ShakeRotation(button, {0, 0, 10}, {.time = 0.4f, .name = "NotEnoughCoins"});

  // The note stands on the canvas itself, so the shake does not turn it; one note at a time.
  engine::Canvas* canvas = engine::CanvasOf(button);
  engine::GameObject* layer = canvas ? canvas->gameObject : button->parent();
  if (!layer) return;
  if (engine::GameObject* old = layer->FindChild(kNotEnoughCoinsNote)) {
    old->name = kNotEnoughCoinsNote + "(old)";
    old->Destroy();
  }
  engine::Image* note = ui_kit::MakeImage(layer, kNotEnoughCoinsNote, "UI/white", {0, 0}, {400, 64},
                                          engine::Color{0.2f, 0.1f, 0.04f, 0.85f});
  note->raycastTarget = false;
  const float above = button->size.y * 0.5f * button->lossyScale().y + 40 * layer->lossyScale().y;
  note->gameObject->SetPosition(button->position() + engine::Vec3{0, above, 0});
  ui_kit::MakeText(note->gameObject, "Text", kNotEnoughCoinsText, {0, 0}, {380, 56}, 34, ui_kit::kCream)
      ->shrinkToFit = true;  // on its plate, never wrapped below it
  note->gameObject->Destroy(kNoteSeconds);
}

void ShowNotEnoughCoinsOn(engine::GameObject& root, const std::string& buttonName) {
  ShowNotEnoughCoins(FindUnder(&root, buttonName));
}
