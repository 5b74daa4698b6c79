/*
 * Changes scenes behind a fade: a colour layer and a loading picture fade in, the scene is loaded,
 * and both fade out again. LoadLevel starts the change and RunFade carries it through over several
 * frames. The canvas in `m_canvas` is kept across the scene load and doubles as the sign that a
 * change is running, so a second request is dropped, not queued.
 */
#include "ui/transition.h"

#include <algorithm>
#include <vector>

#include "core/configure.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {
// The transition canvas draws over every scene canvas.
constexpr int kTransitionSortingOrder = 1000;

void SetAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->color.a = alpha;
  if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}
}  // namespace

bool Transition::IsRunning() { return static_cast<bool>(m_canvas); }

void Transition::LoadLevel(engine::World& world, const std::string& scene, float duration, engine::Color color) {
  if (IsRunning()) {
    engine::Log::Warning("A scene change is already running; " + scene + " is not loaded");
    return;
  }
  engine::GameObject* holder = world.CreateObject("Transition");
  // Has to come before SetParent: adding the component runs Awake(), which creates the canvas that
  // `m_canvas` gives below.
  auto* transition = holder->AddComponent<Transition>();
  // Under the kept canvas the holder outlives the scene load, and with it the routine it runs.
  holder->SetParent(m_canvas.get(), false);
  holder->SetAsLastSibling();
  transition->StartRoutine(transition->RunFade(scene, duration, color), "Fade");
}

void Transition::Awake() {
  if (m_canvas) return;
  engine::GameObject* canvasObject = world().CreateObject("TransitionCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = kTransitionSortingOrder;
  world().DontDestroyOnLoad(canvasObject);
  m_canvas = canvasObject;
}

// The scene name is taken by value because the routine goes on after LoadLevel has returned, when
// a reference could point to a string that is gone.
engine::Routine Transition::RunFade(std::string scene, float duration, engine::Color color) {
  engine::World& w = world();
  engine::GameObject* canvas = m_canvas.get();

  engine::GameObject* layer = w.CreateObject("Background Layer", canvas);
  layer->SetAsFirstSibling();
  layer->size = {900, 1400};
  auto* overlay = layer->AddComponent<engine::Image>();
  overlay->color = color;
  // The alpha of `color` is not used; the fade sets its own from 0 to 1.
  overlay->color.a = 0;
  m_overlay = overlay;
  engine::Handle<engine::GameObject> loading = w.Instantiate(Configure::LoadingImage(), canvas);
  engine::Handle<engine::GameObject> background = w.Instantiate(Configure::Bg(), canvas);
  // The backdrop takes the fade's colour and lies under the loading picture: between two scenes
  // only the colour and the loading picture show.
  if (engine::GameObject* b = background.get()) {
    // The layer is at 0, so the backdrop goes to 1 and the loading picture, created before it,
    // ends up above it.
    b->SetSiblingIndex(layer->GetSiblingIndex() + 1);
    if (auto* image = b->GetComponent<engine::Image>()) image->color = {color.r, color.g, color.b, 0};
  }
  auto setAll = [&](float alpha) {
    if (auto* o = m_overlay.get()) o->color.a = alpha;
    SetAlpha(loading.get(), alpha);
    SetAlpha(background.get(), alpha);
  };
  setAll(0);

  // Half the time goes to each direction, and the lower limit keeps a duration of 0 from dividing
  // by zero. With a duration of 1 and frames of 0.2 s, `t` is 0.2, 0.4, 0.6 and the alpha 0.4,
  // 0.8, 1.
  const float half = std::max(duration / 2, 1e-4f);
  float t = 0;
  while (t < half) {
    co_await engine::EndOfFrame();
    t += w.deltaTime();
    setAll(std::min(t / half, 1.f));
  }
  if (auto* o = m_overlay.get()) o->color.a = 1;
  // Leaves a frame with the screen fully covered before the load begins.
  co_await engine::NextFrame();

  w.LoadScene(scene);
  t = 0;
  while (t < half) {
    co_await engine::EndOfFrame();
    t += w.deltaTime();
    setAll(1.f - std::min(t / half, 1.f));
  }
  if (auto* o = m_overlay.get()) o->color.a = 0;
  co_await engine::NextFrame();
  if (engine::GameObject* c = m_canvas.get()) {
    w.Destroy(c);
    // Emptied at once, so IsRunning() turns false without depending on when the removal takes
    // place.
    m_canvas.reset();
  }
}

void SceneTransition::PerformTransition() { Transition::LoadLevel(world(), scene, duration, color); }

void RegisterTransitionTemplates(engine::World& world) {
  for (const std::string& path : {Configure::LoadingImage(), Configure::Bg()}) {
    // The path is captured by copy because the template is built long after this loop's strings
    // are gone. It serves both as the template's name and as its picture.
    world.resources().RegisterTemplate(path, [path](engine::GameObject& o) {
      o.size = o.world().resources().PictureSize(path);
      auto* image = o.AddComponent<engine::Image>();
      image->sprite = path;
      image->raycastTarget = false;
    });
  }
}
