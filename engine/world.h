#pragma once
// The world: the clock, the frame loop, the scene and its objects, and the services the game
// stands on. Step(dt) runs one frame in this order:
//   1. clock      frame time dt (scaled by timeScale) added to the time; frame count + 1
//   2. pointer    queued pointer events applied; canvases fitted; UI pointer events delivered
//   3. fixed      as many fixed ticks (0.02 s) as the accumulated time allows: FixedUpdate of every
//                 behaviour, then routines waiting for a fixed tick
//   4. update     Start (first time only) and Update of every enabled behaviour on an active object
//   5. routines   routines whose delay is due, that wait for the next frame, or whose condition holds
//   6. tweens     every tween advanced; completion callbacks
//   7. end        routines waiting for the end of the frame
//   8. destroy    objects whose destruction is due: their routines and tweens stop, OnDestroy runs,
//                 then they go; then a requested scene load (objects not marked to survive go too)
//   9. sound      the audio device's housekeeping (Tick)
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/date_time.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace engine {

struct WorldConfig {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  std::unique_ptr<AudioDevice> audio;  // silent when empty
  int screenWidth = 405;
  int screenHeight = 720;
};

// Quitting, web addresses and the pause state reported by the platform.
class Application {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void OpenURL(const std::string& url);
  std::function<void(const std::string&)> openUrlHandler;  // the platform layer's; logs when empty
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

class World {
 public:
  static constexpr double kFixedDeltaTime = 0.02;

  explicit World(WorldConfig config);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Step(double dt);
  // While set, Step runs further frames of the same length before it returns (kMaxHurryFrames at
  // most), unseen and silent: a sequence the player skips plays out at once, frame for frame as
  // it would have. Whoever sets it clears it when the sequence ends.
  bool hurry = false;
  static constexpr int kMaxHurryFrames = 3600;

  // Clock. Inside the fixed phase time() and deltaTime() read the fixed clock.
  double time() const { return inFixed_ ? fixedTime_ : time_; }
  float deltaTime() const { return static_cast<float>(inFixed_ ? kFixedDeltaTime : deltaTime_); }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  uint64_t frameCount() const { return frame_; }
  uint64_t fixedTickCount() const { return fixedTicks_; }
  float timeScale = 1.f;

  // Objects.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template* source, GameObject* parent = nullptr);
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0);
  void DontDestroyOnLoad(GameObject* object);
  // The first active object of that name, in creation order.
  GameObject* Find(const std::string& name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Behaviour* b : behaviours_)
      if (b && b->gameObject->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_) f(*o);
  }
  size_t ObjectCount() const { return objects_.size(); }

  // The object whose 2D collider holds a world point (the last created one when several do).
  GameObject* OverlapPoint(Vec2 worldPoint) const;
  // True when the pointer is over a UI raycast target of a canvas.
  bool IsPointerOverUI() const { return PointerTargetUI() != nullptr; }
  // The top-most UI raycast target under the pointer this frame (nullptr when none): found at
  // the pointer phase of a frame that presses or releases, else when first asked for in a frame,
  // so that a frame nobody asks pays nothing for the search.
  GameObject* PointerTargetUI() const;
  // The UI press under way gets no release and no click: a scroll view that took the drag over.
  void CancelPointerPress() { pressedUI_.reset(); }

  // Scenes.
  void RegisterScene(const std::string& name, std::function<void(World&)> builder);
  void LoadScene(const std::string& name);      // at the end of this frame
  void LoadSceneNow(const std::string& name);   // at once (start-up)
  const std::string& activeScene() const { return activeScene_; }
  // Scenes loaded so far; a reload of the same scene counts too.
  uint64_t sceneLoads() const { return sceneLoads_; }
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  // The registered scenes' names, in order, joined by ", ".
  std::string SceneNames() const {
    std::string names;
    for (const auto& [name, builder] : scenes_) names += (names.empty() ? "" : ", ") + name;
    return names;
  }
  bool sceneLoadPending() const { return hasPendingScene_; }
  // Called in a frame's routine phase just before it resumes routines that all waited quietly
  // (QuietWait), when nothing else is due in that phase or after it: the window looks at the
  // picture there, to tell their change from everything else's.
  std::function<void()> beforeQuietRoutines;
  // The game time at which the earliest delayed destruction falls due; infinity when none waits.
  double NextDestroyTime() const;

  // Application events from the platform.
  void SetApplicationPaused(bool paused);
  void Quit();  // OnApplicationQuit for every behaviour, the store flushed, quitRequested set

  // Services.
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Resources& resources() { return resources_; }
  KeyValueStore& prefs() { return prefs_; }
  Random& random() { return random_; }
  Tweens& tweens() { return tweens_; }
  const Tweens& tweens() const { return tweens_; }
  RoutineScheduler& routines() { return routines_; }
  const RoutineScheduler& routines() const { return routines_; }
  Audio& audio() { return audio_; }
  ParticlePool& particles() { return particles_; }
  Application& application() { return application_; }
  DateTimeSource& clock() { return clock_; }
  Ticks Now() const { return clock_.Now(unscaledTime_); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  friend class GameObject;
  void Register(Behaviour* behaviour);
  void DeliverPointerEvents();
  void RunUpdates();
  // Calls `call` (Update or FixedUpdate) on each behaviour of `list` (updaters_ or tickers_), a
  // first Start before it, skipping those whose `has` flag says they have none of their own.
  void CallEach(const std::vector<size_t>& list, bool Behaviour::*has, void (Behaviour::*call)());
  void DestroyDue();
  void DestroyNow(const std::vector<GameObject*>& roots);
  void StepFrame(double dt);

  // Raised whenever an object is switched on or off or changes parent, which is what every
  // object's activeInHierarchy() depends on.
  uint64_t hierarchyVersion_ = 1;
  std::filesystem::path dataDir_;
  Resources resources_;
  KeyValueStore prefs_;
  Random random_;
  Input input_;
  Camera camera_;
  Tweens tweens_;
  RoutineScheduler routines_;
  Audio audio_;
  ParticlePool particles_;
  Application application_;
  DateTimeSource clock_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // Where in behaviours_ those stand that have an Update (or a FixedUpdate) of their own, or have
  // not been called yet, on objects active in the hierarchy: most have neither, or sit in hidden
  // popups, and a frame need not look at them. Worked out again when the hierarchy changes, also in
  // the middle of a loop (which then goes on after the behaviour it last called).
  std::vector<size_t> updaters_, tickers_;
  bool callListsStale_ = true;
  uint64_t callListsVersion_ = 0;  // the hierarchy version they were worked out for
  void RefreshCallLists();
  // Refreshes, then the place in `list` (updaters_ or tickers_) of the first entry at `from` or after.
  size_t RefreshCallListsFrom(const std::vector<size_t>& list, size_t from);
  std::vector<class Canvas*> canvases_;      // kept apart so the pointer phase need not search
  std::vector<class Collider2D*> colliders_;
  std::map<std::string, std::function<void(World&)>> scenes_;
  std::string activeScene_;
  uint64_t sceneLoads_ = 0;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool pendingDestroy_ = false;

  double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
  uint64_t frame_ = 0, fixedTicks_ = 0, nextObjectId_ = 1;
  bool inFixed_ = false;
  bool quitting_ = false;

  // UI pointer state.
  Handle<GameObject> pressedUI_;
  mutable Handle<GameObject> pointerTarget_;
  mutable uint64_t pointerTargetFrame_ = UINT64_MAX;  // the frame it was found in
};

}  // namespace engine
