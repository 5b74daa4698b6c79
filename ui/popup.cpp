/*
 * Runs a dialog from opening to removal, together with the dimming layer behind it. Open() creates
 * the layer next to the popup and keeps a handle to it, which Close() uses to fade it out and
 * remove it with the popup. The popup must already have its parent and place among its siblings
 * when Open() runs, because the layer copies both. The default animation supplies the "Open" and
 * "Close" states that Close() looks for by name.
 */
#include "ui/popup.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/easing.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {
constexpr float kBackgroundFadeIn = 0.4f;
constexpr float kBackgroundFadeOut = 0.2f;
// Must stay longer than kBackgroundFadeOut, or the layer would vanish before it has faded out.
constexpr float kCloseDelay = 0.5f;
}  // namespace

void Popup::Open() {
  engine::World& w = world();
  engine::GameObject* holder = gameObject->parent() ? gameObject->parent() : w.Find("Canvas");
  if (!holder) return;
  engine::GameObject* background = w.CreateObject("PopupBackground", holder);
  // Right behind the popup: taking its index pushes the popup one place up.
  background->SetSiblingIndex(gameObject->GetSiblingIndex());
  background->transform.localScale = engine::Vec3::One();
  background->size = holder->size;
  auto* image = background->AddComponent<engine::Image>();
  const engine::Color color = backgroundColor;
  image->color = color;
  image->color.a = 0;
  // The tween holds a handle, not the raw pointer, since the image can be gone while the tween
  // still runs.
  engine::Handle<engine::Image> imageHandle(image);
  w.tweens().ValueTo(background, 0.f, 1.f,
                     [imageHandle, color](float v) {
                       // `v` runs from 0 to 1 and scales the chosen alpha: with 0.6, halfway gives
                       // 0.3.
                       if (auto* i = imageHandle.get()) i->color.a = color.a * v;
                     },
                     {.time = kBackgroundFadeIn});
  m_background = background;

  if (gameObject->GetComponent<engine::SpriteRenderer>()) FitSpriteToScreen(*gameObject);
}

void Popup::Close() {
  engine::World& w = world();
  if (auto* animator = gameObject->GetComponent<engine::Animator>(); animator && animator->IsInState("Open"))
    animator->Play("Close");
  if (engine::GameObject* background = m_background.get()) {
    auto* image = background->GetComponent<engine::Image>();
    // The fade starts from the alpha reached so far. A popup closed when its layer is only at 0.3
    // fades from 0.3 to 0, with no jump to the full 0.6.
    const float alpha = image ? image->color.a : 0.f;
    engine::Handle<engine::Image> imageHandle(image);
    // A fade-in still running would otherwise write the same alpha as the fade-out.
    w.tweens().StopAll(background);
    w.tweens().ValueTo(background, alpha, 0.f,
                       [imageHandle](float v) {
                         if (auto* i = imageHandle.get()) i->color.a = v;
                       },
                       {.time = kBackgroundFadeOut});
    w.Destroy(background, kCloseDelay);
  }
  w.Destroy(gameObject, kCloseDelay);
}

bool ClosePopupNamed(engine::World& world, const std::string& objectName) {
  engine::GameObject* object = world.Find(objectName);
  if (!object) return false;
  auto* popup = object->GetComponent<Popup>();
  if (!popup) return false;
  popup->Close();
  return true;
}

void FitSpriteToScreen(engine::GameObject& object) {
  auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  engine::World& w = object.world();
  engine::Vec2 size = sprite->drawSize;
  // Without a draw size of its own the sprite counts 100 picture pixels to a world unit.
  if (size.x <= 0 || size.y <= 0) size = w.resources().PictureSize(sprite->sprite) * 0.01f;
  if (size.x <= 0 || size.y <= 0) return;
  const engine::Camera& camera = w.camera();
  // The orthographic size is half the view's height. With size 5 on a 720 x 1280 screen the view
  // is 10 high and 10 / 1280 * 720 = 5.625 wide. Each axis gets its own scale, so a sprite of
  // other proportions is stretched, not cropped.
  const float height = 2.f * camera.orthographicSize;
  const float width = height / camera.screenHeight * camera.screenWidth;
  object.transform.localScale = {width / size.x, height / size.y, 1};
}

void AddDefaultPopupAnimation(engine::GameObject& popup) {
  auto* animator = popup.GetComponent<engine::Animator>();
  if (!animator) animator = popup.AddComponent<engine::Animator>();
  animator->AddState({"Open", 0.3f, false, "", [](engine::GameObject& o, float t) {
                        const float s = engine::Evaluate(engine::Ease::EaseOutBack, t);
                        o.transform.localScale = {s, s, 1};
                      }});
  animator->AddState({"Close", 0.2f, false, "", [](engine::GameObject& o, float t) {
                        const float s = 1.f - engine::Evaluate(engine::Ease::EaseInBack, t);
                        // The easing can leave the 0 to 1 range, and a negative scale would mirror
                        // the popup.
                        o.transform.localScale = {std::max(s, 0.f), std::max(s, 0.f), 1};
                      }});
  animator->Play("Open");
}
