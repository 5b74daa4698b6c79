#pragma once
// Scene changes through a colour fade: a full-screen layer fades in over half the duration, the
// next scene loads under it, and it fades out over the other half. The layer, with the loading
// picture and the background picture, stands on its own canvas "TransitionCanvas", which survives
// the load and goes when the fade has ended.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

class Transition : public engine::Behaviour {
 public:
  static inline engine::Handle<engine::GameObject> m_canvas;  // "TransitionCanvas"
  engine::Handle<engine::Image> m_overlay;                    // the coloured layer

  // A faded change to the named scene. While one is running a second request is ignored, so a
  // double tap cannot load twice or pull the canvas away from under the running fade.
  static void LoadLevel(engine::World& world, const std::string& scene, float duration, engine::Color color);
  static bool IsRunning();

  void Awake() override;

 private:
  engine::Routine RunFade(std::string scene, float duration, engine::Color color);
};

// Names one scene change of a scene (its target, fade time and colour).
class SceneTransition : public engine::Behaviour {
 public:
  std::string scene = "<Insert scene name>";
  float duration = 0.5f;
  engine::Color color = engine::Color::White();

  void PerformTransition();
};

// The fade's two pictures as templates, each a canvas image at its own size.
void RegisterTransitionTemplates(engine::World& world);
