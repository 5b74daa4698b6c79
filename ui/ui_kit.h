#pragma once
// Building blocks for the screens and dialogs made in code: pictures, labels and pressable buttons
// on a canvas, in canvas units (720 x 1280 reference, origin at the centre, y up).
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine
class AnimatedButton;

namespace ui_kit {

// Warm colours of the dialogs, each at least 4.5:1 against the ground it is written on.
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.09f, 1};      // text on the cream panel
inline constexpr engine::Color kCream{1, 0.97f, 0.9f, 1};        // text on dark or coloured ground
inline constexpr engine::Color kTitle{0.66f, 0.23f, 0.055f, 1};  // dialog titles and big numbers

// The object "Canvas" of a scene, with its Canvas behaviour.
engine::GameObject* MakeCanvas(engine::World& world, const std::string& name = "Canvas", int sortingOrder = 0);

engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color = engine::Color::White());
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, float fontSize, engine::Color color = kInk);
// The largest font size, from `largest` down to `smallest`, at which the text wrapped by words
// fits the box (an estimate from the mean width of the bold font's letters).
float FittingFontSize(const std::string& text, engine::Vec2 box, float largest, float smallest);
// A pill button ("UI/button_green", ...) with a label or an icon; a click sound on press, the
// action 0.1 s later.
AnimatedButton* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 position, engine::Vec2 size, const std::string& label,
                           std::function<void()> onClick, const std::string& icon = "");
// A paid button the balance does not reach is dimmed (a press on it still says why); one it
// reaches is shown as made.
void ShowOffer(engine::GameObject* button, bool affordable);

}  // namespace ui_kit
