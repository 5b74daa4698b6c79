/*
 * Builds canvas interfaces in code by stacking small makers. MakeImage and MakeText each create a
 * child object, place and size it, then attach one component; MakeButton turns such an image into
 * a pressable face and hangs its icon and label beneath it. ShowOffer later recolours that face,
 * while FittingFontSize only calculates and touches no object.
 */
#include "ui/ui_kit.h"

#include <algorithm>

#include "engine/ui.h"
#include "engine/world.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"

namespace ui_kit {

engine::GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder) {
  engine::GameObject* o = world.CreateObject(name);
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return o;
}

engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::GameObject* o = parent->world().CreateObject(name, parent);
  o->transform.localPosition = {position.x, position.y, 0};
  o->size = size;
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // Pictures let presses through by default, so an icon does not block the button under it; a
  // caller that wants presses must switch this on, as MakeButton does.
  image->raycastTarget = false;
  return image;
}

engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, float fontSize, engine::Color color) {
  engine::GameObject* o = parent->world().CreateObject(name, parent);
  o->transform.localPosition = {position.x, position.y, 0};
  o->size = size;
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

AnimatedButton* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 position, engine::Vec2 size, const std::string& label,
                           std::function<void()> onClick, const std::string& icon) {
  engine::Image* face = MakeImage(parent, name, sprite, position, size);
  face->raycastTarget = true;
  engine::GameObject* o = face->gameObject;
  auto* button = o->AddComponent<AnimatedButton>();
  AddDefaultButtonAnimation(*o);
  // The sound has its own listener, so a button without an action still clicks, and a world
  // without an AudioManager is merely silent.
  button->onClick().AddListener([] {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
  });
  if (onClick) button->onClick().AddListener(std::move(onClick));
  // The face sits in the top four fifths of the button picture; the rest is its depth.
  const float faceY = size.y * 0.1f;
  if (!icon.empty()) {
    const float side = size.y * 0.6f;
    // Alone, the icon is centred. Beside a label on a 300 x 100 button, side is 60 and x is -95,
    // leaving 25 units to the left edge.
    const float x = label.empty() ? 0.f : -size.x * 0.5f + side * 0.5f + size.y * 0.25f;
    MakeImage(o, "Icon", icon, {x, faceY}, {side, side});
  }
  if (!label.empty()) {
    // With an icon the label takes the room right of it.
    const float left = icon.empty() ? 20.f : size.y * 0.85f + 10.f;
    // On that 300 x 100 button with an icon, left is 95 and width 185: the label starts 10 units
    // after the icon and ends 20 before the right edge.
    const float width = size.x - left - 20.f;
    const float fontSize = std::min(size.y * 0.36f, 44.f);
    // One line, smaller where it is long: two lines would spill over the button's rim.
    MakeText(o, "Label", label, {-size.x * 0.5f + left + width * 0.5f, faceY}, {width, size.y * 0.6f}, fontSize,
             kCream)
        ->shrinkToFit = true;
  }
  return button;
}

void ShowOffer(engine::GameObject* button, bool affordable) {
  if (!button) return;
  // Only the face's own tint changes; icon and label are separate child objects and keep their
  // colours.
  if (auto* face = button->GetComponent<engine::Image>())
    face->color = affordable ? engine::Color::White() : engine::Color{0.6f, 0.6f, 0.6f, 0.7f};
}

}  // namespace ui_kit

namespace ui_kit {

float FittingFontSize(const std::string& text, engine::Vec2 box, float largest, float smallest) {
  constexpr float kLetterWidth = 0.62f;  // of the font size, bold letters and spaces on average
  constexpr float kLineHeight = 1.2f;
  // Simulates the wrapping at each size. "Hello big world" in a 100 x 60 box needs three lines at
  // 20 and 18, too tall, but two at 16, so 16 is returned.
  for (float size = largest; size > smallest; size -= 2) {
    const float perLine = box.x / (kLetterWidth * size);
    int lines = 1;
    float used = 0;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      float word = static_cast<float>(end - at);
      if (used > 0 && used + 1 + word > perLine) {
        ++lines;
        used = 0;
      }
      // A word longer than a line is broken over as many lines as it needs.
      while (word > perLine) {
        // With 8 letters to a line, a 20-letter word adds two lines and leaves 4 letters on the
        // last, where the next word may follow.
        ++lines;
        word -= perLine;
      }
      used += (used > 0 ? 1 : 0) + word;
      at = end + 1;
    }
    if (lines * size * kLineHeight <= box.y) return size;
  }
  // Returned without being measured, so the text may still overflow the box at this size.
  return smallest;
}

}  // namespace ui_kit
