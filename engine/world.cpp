/*
 * Owns the game's objects and moves them forward frame by frame. Step runs StepFrame, which takes
 * clock, pointer, fixed ticks, updates, routines, tweens, destruction and scene load in that
 * order. Destroy and LoadScene only leave a request that the end of the frame carries out, so game
 * code can call them from inside a callback. behaviours_ holds raw pointers in order of
 * registration and the call lists hold places in it, so whatever adds or removes a behaviour must
 * mark those lists stale.
 */
#include "engine/world.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/animator.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (openUrlHandler) openUrlHandler(url);
  else Log::Info("Open URL: " + url);
}

World::World(WorldConfig config)
    : dataDir_(config.dataDir.empty() ? DefaultDataFolder() : config.dataDir),
      resources_(config.contentDir),
      prefs_(dataDir_ / "prefs.json"),
      random_(config.seed),
      audio_(std::move(config.audio)),
      particles_(*this) {
  camera_.screenWidth = config.screenWidth;
  camera_.screenHeight = config.screenHeight;
  audio_.quietWhile = &hurry;
}

World::~World() {
  // Every object goes the normal way, so OnDestroy clears the singletons it set.
  std::vector<GameObject*> all;
  for (auto& o : objects_) all.push_back(o.get());
  DestroyNow(all);
  routines_.StopAll();
  routines_.Purge();
}

// Needs a fully constructed behaviour: inside a base class's constructor dynamic_cast would not
// yet find the Canvas or Collider2D.
void World::Register(Behaviour* behaviour) {
  behaviours_.push_back(behaviour);
  callListsStale_ = true;
  if (auto* c = dynamic_cast<Canvas*>(behaviour)) canvases_.push_back(c);
  if (auto* c = dynamic_cast<Collider2D*>(behaviour)) colliders_.push_back(c);
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject* obj = objects_.back().get();
  obj->id_ = nextObjectId_++;
  if (parent) obj->SetParent(parent, false);
  return obj;
}

namespace {
void BuildNode(World& world, GameObject& obj, const TemplateNode& node) {
  obj.transform.localPosition = node.position;
  obj.transform.localScale = node.scale;
  obj.transform.localEulerAngles = {0, 0, node.rotation};
  obj.size = node.size;
  obj.SetActive(node.active);
  if (!node.sprite.empty()) {
    auto* sr = obj.AddComponent<SpriteRenderer>();
    sr->sprite = node.sprite;
    sr->sortingLayer = node.sortingLayer;
    sr->sortingOrder = node.sortingOrder;
    sr->color = node.color;
    sr->drawSize = node.drawSize;
    if (node.visibleInsideMask) sr->maskInteraction = MaskInteraction::VisibleInsideMask;
  }
  if (node.mask) obj.AddComponent<SpriteMask>()->size = *node.mask;
  if (node.boxCollider) obj.AddComponent<BoxCollider2D>()->boxSize = *node.boxCollider;
  if (node.circleCollider) obj.AddComponent<CircleCollider2D>()->radius = *node.circleCollider;
  if (!node.frames.empty()) {
    // A flip-book: one state that shows the frames in turn; the object goes when it ends.
    auto* anim = obj.AddComponent<Animator>();
    const std::vector<std::string> frames = node.frames;
    const float fps = node.fps > 0 ? node.fps : 24.f;
    const float length = node.length > 0 ? node.length : frames.size() / fps;
    // t is a fraction of the state, so fps cancels out: with 12 frames, t = 0.5 picks frame 6, and
    // t = 1 gives 12, which is held to 11, the last. The frames are captured by value, so the
    // animation does not lean on the template.
    anim->AddState({"Play", length, false, "", [frames, fps](GameObject& o, float t) {
                      if (auto* sr = o.GetComponent<SpriteRenderer>()) {
                        const float elapsed = t * frames.size() / fps;
                        size_t i = static_cast<size_t>(elapsed * fps);
                        sr->sprite = frames[std::min(i, frames.size() - 1)];
                      }
                    }});
    // Only a length given by the node removes the object at the end; a length worked out from the
    // frames leaves it in place.
    if (node.length > 0) anim->onStateEnd = [&obj](const std::string&) { obj.Destroy(); };
  }
  for (const auto& child : node.children) BuildNode(world, *world.CreateObject(child.name, &obj), child);
}
}  // namespace

GameObject* World::Instantiate(const Template* source, GameObject* parent) {
  if (!source) return nullptr;
  GameObject* obj = CreateObject(source->name + "(Clone)", parent);
  BuildNode(*this, *obj, source->root);
  if (source->build) source->build(*obj);
  return obj;
}

GameObject* World::Instantiate(const std::string& templatePath, GameObject* parent) {
  return Instantiate(resources_.LoadTemplate(templatePath), parent);
}

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  const double at = time_ + std::max(delay, 0.f);
  // The earliest time wins: an object due at 7 ignores a request for 9, but one for 6 moves it
  // forward. This is scaled game time, so a timeScale of 0 holds delays back.
  if (object->destroyRequested_ && object->destroyAt_ <= at) return;
  object->destroyRequested_ = true;
  object->destroyAt_ = at;
  pendingDestroy_ = true;
}

double World::NextDestroyTime() const {
  double next = std::numeric_limits<double>::infinity();
  if (!pendingDestroy_) return next;
  for (const auto& o : objects_)
    if (o->destroyRequested_) next = std::min(next, o->destroyAt_);
  return next;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // the whole tree survives
  // LoadSceneNow reads this flag only on objects without a parent, so it has to sit on the root.
  object->dontDestroyOnLoad_ = true;
}

GameObject* World::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::OverlapPoint(Vec2 worldPoint) const {
  GameObject* hit = nullptr;
  // No early exit: colliders stand in order of registration, and the last one that holds the point
  // wins.
  for (Collider2D* c : colliders_)
    if (c->enabled && c->gameObject->activeInHierarchy() && c->OverlapPoint(worldPoint)) hit = c->gameObject;
  return hit;
}

void World::RegisterScene(const std::string& name, std::function<void(World&)> builder) {
  scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
  pendingScene_ = name;
  hasPendingScene_ = true;
}

void World::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Unknown scene: " + name);
    return;
  }
  std::vector<GameObject*> leaving;
  for (auto& o : objects_)
    if (!o->parent_ && !o->dontDestroyOnLoad_) leaving.push_back(o.get());
  DestroyNow(leaving);
  particles_.Forget();
  activeScene_ = name;
  ++sceneLoads_;
  it->second(*this);
}

void World::SetApplicationPaused(bool paused) {
  const SaveBatch saves;
  audio_.device().SetApplicationPaused(paused);
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]) b->OnApplicationPause(paused);
}

void World::Quit() {
  if (quitting_) return;
  // Set before the callbacks, so a behaviour that calls Quit from OnApplicationQuit does not start
  // it again.
  quitting_ = true;
  const SaveBatch saves;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]) b->OnApplicationQuit();
  prefs_.Save();
  application_.Quit();
}

namespace {

// The last raycast target, in drawing order, whose rectangle holds the point.
void FindUiTarget(GameObject* o, Vec3 at, GameObject*& hit) {
  if (!o->activeSelf()) return;
  for (const auto& b : o->behaviours()) {
    auto* g = dynamic_cast<Graphic*>(b.get());
    if (!g || !g->enabled || !g->raycastTarget) continue;
    const Vec3 c = o->position();
    const Vec3 s = o->lossyScale();
    // The position is the middle of the rectangle: size 200 at scale 0.01 is 2 world units wide,
    // so it reaches 1 to each side. abs lets a mirrored (negative) scale work.
    if (std::abs(at.x - c.x) <= std::abs(o->size.x * s.x) * 0.5f && std::abs(at.y - c.y) <= std::abs(o->size.y * s.y) * 0.5f)
      hit = o;
  }
  for (GameObject* child : o->children()) FindUiTarget(child, at, hit);
}

}  // namespace

GameObject* World::PointerTargetUI() const {
  if (pointerTargetFrame_ == frame_) return pointerTarget_.get();
  std::vector<Canvas*> canvases;
  for (Canvas* c : canvases_)
    if (c->gameObject->activeInHierarchy()) canvases.push_back(c);
  // Later canvases overwrite the hit of earlier ones, so the highest sortingOrder wins; the stable
  // sort leaves equal orders as registered.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Vec3 at = camera_.ScreenToWorld(input_.pointer().position);
  GameObject* hit = nullptr;
  for (Canvas* c : canvases) FindUiTarget(c->gameObject, at, hit);
  pointerTarget_ = hit;
  pointerTargetFrame_ = frame_;
  return hit;
}

void World::DeliverPointerEvents() {
  // Canvases follow the camera and the screen size.
  for (Canvas* c : canvases_)
    if (c->gameObject->activeInHierarchy()) c->Fit(camera_);
  const Pointer& p = input_.pointer();
  if (!p.pressedThisFrame && !p.releasedThisFrame) return;
  GameObject* hit = PointerTargetUI();

  auto handlerObject = [](GameObject* o) -> GameObject* {
    for (; o; o = o->parent())
      for (const auto& b : o->behaviours())
        if (dynamic_cast<PointerHandler*>(b.get()) && b->enabled) return o;
    return nullptr;
  };
  auto deliver = [](GameObject* o, void (PointerHandler::*fn)()) {
    if (!o) return;
    // The handlers are collected first because a callback may add behaviours to the object and so
    // change the list being walked.
    std::vector<PointerHandler*> handlers;
    for (const auto& b : o->behaviours())
      if (auto* h = dynamic_cast<PointerHandler*>(b.get()); h && b->enabled) handlers.push_back(h);
    for (auto* h : handlers) (h->*fn)();
  };
  if (p.pressedThisFrame) {
    GameObject* target = handlerObject(hit);
    pressedUI_ = target;
    deliver(target, &PointerHandler::OnPointerDown);
  }
  if (p.releasedThisFrame) {
    GameObject* pressed = pressedUI_.get();
    deliver(pressed, &PointerHandler::OnPointerUp);
    // A click needs press and release on the same handler object; both in one frame also count, as
    // the press was stored just above.
    if (pressed && pressed == handlerObject(hit)) deliver(pressed, &PointerHandler::OnPointerClick);
    pressedUI_.reset();
  }
}

void World::RunUpdates() { CallEach(updaters_, &Behaviour::hasUpdate_, &Behaviour::Update); }

void World::CallEach(const std::vector<size_t>& list, bool Behaviour::*has, void (Behaviour::*call)()) {
  // Behaviours added meanwhile wait for the next frame, as they did when every one was looked at.
  if (callListsStale_ || callListsVersion_ != hierarchyVersion_) RefreshCallLists();
  const size_t limit = behaviours_.size();
  size_t from = 0;  // the least place in behaviours_ still to visit
  for (size_t k = 0; k < list.size(); ++k) {
    // A change in the hierarchy rewrites list in place, so k is found anew. If place 2 was visited
    // last, from is 3, and a new list of 0, 1, 2, 4, 5 goes on at k = 3, which is place 4.
    if (callListsVersion_ != hierarchyVersion_) k = RefreshCallListsFrom(list, from);
    if (k >= list.size()) break;
    const size_t i = list[k];
    if (i >= limit) break;
    from = i + 1;
    Behaviour* b = i < behaviours_.size() ? behaviours_[i] : nullptr;
    // A behaviour not started yet passes whatever its flag says, because Start has to run first.
    // enabled is tested here and not in the lists, so switching it needs no rebuild.
    if (!b || (b->started_ && !(b->*has)) || !b->enabled || !b->gameObject->activeInHierarchy()) continue;
    if (!b->started_) {  // Start comes before a behaviour's first update or fixed tick
      b->started_ = true;
      b->Start();
      if (!behaviours_[i]) continue;
    }
    (b->*call)();
    if (!(b->*has)) callListsStale_ = true;
  }
}

void World::Step(double dt) {
  if (dt < 0) dt = 0;
  StepFrame(dt);
  // Hurry frames need time to pass, so a zero dt becomes 1/60 s for them. They stop when hurry is
  // cleared or at kMaxHurryFrames.
  const double frame = dt > 0 ? dt : 1.0 / 60;
  for (int n = 0; hurry && n < kMaxHurryFrames; ++n) StepFrame(frame);
}

void World::StepFrame(double dt) {
  // A store saved several times in the frame is written once, by the end of it.
  const SaveBatch saves;
  // 1. clock
  ++frame_;
  unscaledTime_ += dt;
  deltaTime_ = dt * timeScale;
  time_ += deltaTime_;
  routines_.frame = frame_;
  routines_.now = time_;

  // 2. pointer
  input_.BeginFrame();
  DeliverPointerEvents();

  // 3. fixed ticks
  accumulator_ += deltaTime_;
  // Whole ticks are taken and the rest is kept: with a tick of 0.02, an accumulated 0.05 runs two
  // and leaves 0.01. The 1e-9 stops a rounding error from putting off a tick that is due.
  while (accumulator_ + 1e-9 >= kFixedDeltaTime) {
    accumulator_ -= kFixedDeltaTime;
    ++fixedTicks_;
    fixedTime_ += kFixedDeltaTime;
    inFixed_ = true;
    routines_.now = fixedTime_;
    routines_.tick = fixedTicks_;
    CallEach(tickers_, &Behaviour::hasFixedUpdate_, &Behaviour::FixedUpdate);
    routines_.ResumeFixed();
    inFixed_ = false;
    routines_.now = time_;
  }

  // 4. per-frame updates
  RunUpdates();
  // 5. routines due this frame
  if (beforeQuietRoutines && tweens_.CountRunning() == 0 && !hasPendingScene_ && NextDestroyTime() > time_ + 1e-9 &&
      routines_.OnlyQuietDue())
    beforeQuietRoutines();
  // The 1e-9 in the condition above matches the one in DestroyDue, so an object that goes at the
  // end of this frame holds the hook back.
  routines_.ResumeFrame();
  // 6. tweens
  tweens_.Update(static_cast<float>(deltaTime_));
  // 7. end of frame
  routines_.ResumeEndOfFrame();
  // 8. deferred destruction, then a scene load
  DestroyDue();
  routines_.Purge();
  if (hasPendingScene_) {
    // Cleared before the load, so a LoadScene called by the builder stays waiting for the next
    // frame.
    hasPendingScene_ = false;
    LoadSceneNow(pendingScene_);
  }
  audio_.device().Tick();
}

void World::DestroyDue() {
  if (!pendingDestroy_) return;
  // Cleared before the scan: objects due later set it again, and so does an OnDestroy that calls
  // Destroy.
  pendingDestroy_ = false;
  std::vector<GameObject*> due;
  for (auto& o : objects_) {
    if (!o->destroyRequested_) continue;
    if (o->destroyAt_ <= time_ + 1e-9) due.push_back(o.get());
    else pendingDestroy_ = true;
  }
  if (!due.empty()) DestroyNow(due);
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
  if (roots.empty()) return;
  // The objects and everything under them, parents before children.
  std::vector<GameObject*> all;
  std::set<GameObject*> seen;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    if (!seen.insert(o).second) return;
    all.push_back(o);
    for (GameObject* c : o->children_) collect(c);
  };
  for (GameObject* r : roots) collect(r);

  for (GameObject* o : all) {
    tweens_.StopAll(o);
    for (auto& b : o->behaviours_) routines_.StopOwner(b.get());
  }
  // OnDestroy runs while the whole group still exists, so it can reach its parents and children.
  // Going by index allows for behaviours added during the loop.
  for (GameObject* o : all)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) o->behaviours_[i]->OnDestroy();
  // Routine frames go before the behaviours they belong to.
  routines_.Purge();

  for (GameObject* o : all) {
    o->token_->alive = false;
    for (auto& b : o->behaviours_) {
      b->token_->alive = false;
      auto it = std::find(behaviours_.begin(), behaviours_.end(), b.get());
      if (it != behaviours_.end()) *it = nullptr;
      std::erase(canvases_, b.get());
      std::erase(colliders_, b.get());
    }
  }
  // A surviving parent must let go of its child here, or its children list would point to freed
  // memory.
  for (GameObject* r : roots)
    if (r->parent_ && !seen.count(r->parent_)) r->DetachFromParent();
  for (GameObject* o : all) {
    if (o->parent_ && !seen.count(o->parent_)) o->DetachFromParent();
  }
  std::erase_if(objects_, [&](const auto& o) { return seen.count(o.get()) != 0; });
  std::erase(behaviours_, nullptr);
  // The erase moved later behaviours to lower places, so the places in the call lists no longer
  // fit.
  callListsStale_ = true;
}

void World::RefreshCallLists() {
  callListsStale_ = false;
  callListsVersion_ = hierarchyVersion_;
  updaters_.clear();
  tickers_.clear();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    if (!b || !b->gameObject->activeInHierarchy()) continue;
    // A behaviour not started goes into both lists, since either pass may be the one that starts
    // it. Going up through behaviours_ keeps the lists sorted, which the search in
    // RefreshCallListsFrom needs.
    if (!b->started_ || b->hasUpdate_) updaters_.push_back(i);
    if (!b->started_ || b->hasFixedUpdate_) tickers_.push_back(i);
  }
}

// list has to be updaters_ or tickers_ itself, not a copy, as the refresh fills those two and the
// search must see the result.
size_t World::RefreshCallListsFrom(const std::vector<size_t>& list, size_t from) {
  RefreshCallLists();
  return static_cast<size_t>(std::lower_bound(list.begin(), list.end(), from) - list.begin());
}

}  // namespace engine
