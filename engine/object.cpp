/*
 * Keeps the parent and child links of scene objects, converts points between local and world
 * space, and passes behaviours' routine calls to the world. Nothing in world space is stored:
 * positions, scales and rotations are composed by walking up the parents on every call. Switching
 * or reparenting an object raises the world's shared hierarchyVersion_, which makes every cached
 * activeInHierarchy answer stale at once.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0.f) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), hierarchyVersion_(&world.hierarchyVersion_) {}

// Tokens are shared, so a holder can still read one after its object has gone. All the behaviours
// are marked dead before the first is destroyed, because members are destroyed only after this
// body.
GameObject::~GameObject() {
  token_->alive = false;
  for (auto& b : behaviours_) b->token_->alive = false;
}

// The back pointer is set before Register and Awake, so Awake can already use gameObject and
// world(). Awake runs before AddComponent returns its pointer.
void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  raw->gameObject = this;
  behaviours_.push_back(std::move(behaviour));
  world_->Register(raw);
  raw->Awake();
}

void GameObject::DetachFromParent() {
  if (!parent_) return;
  ++world_->hierarchyVersion_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // World values are read while the old parent is still linked; after the relinking they would be
  // composed through the new one.
  const Vec3 worldPos = position();
  const Vec3 worldScale = lossyScale();
  const float worldRot = worldRotationZ();
  DetachFromParent();
  // Raised here too, since DetachFromParent returns early for an object that had no parent.
  ++world_->hierarchyVersion_;
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    SetPosition(worldPos);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // Local values are the world ones with the new parent's taken out: world scale 6 under a
    // parent scale of 2 gives 3, world rotation 90 under 30 gives 60. A parent scale of 0 leaves
    // the world scale as it is.
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    transform.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    transform.localEulerAngles.z = worldRot - (parent_ ? parent_->worldRotationZ() : 0.f);
  }
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places in the list without this object: moving A to 1 in [A, B, C] gives [B, A,
// C]. The clamp also brings SetAsLastSibling's index, one too large after the removal, back to the
// end.
void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (GameObject* c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ++world_->hierarchyVersion_;
}

// Climbs only as far as the first ancestor whose own answer is still current.
bool GameObject::WorkOutActiveInHierarchy() const {
  activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy());
  activeKnownAt_ = *hierarchyVersion_;
  return activeInHierarchy_;
}

Vec3 GameObject::LocalToWorld(Vec3 p) const {
  // Scale, then turn, then move, at each level: (1, 0) in an object of scale 2, turned by 90 and
  // placed at (5, 0), becomes (2, 0), (0, 2), (5, 2).
  for (const GameObject* o = this; o; o = o->parent_)
    p = RotateZ(Scale(p, o->transform.localScale), o->transform.localEulerAngles.z) + o->transform.localPosition;
  return p;
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->LocalToWorld(transform.localPosition) : transform.localPosition;
}

Vec3 GameObject::WorldToLocal(Vec3 worldPoint) const {
  if (!parent_) return worldPoint;
  // Undo the parents from the root down.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = parent_; o; o = o->parent_) chain.push_back(o);
  Vec3 p = worldPoint;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = (*it)->transform;
    p = RotateZ(p - t.localPosition, -t.localEulerAngles.z);
    // An axis scaled to 0 cannot be undone, so its coordinate becomes 0.
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    p = {div(p.x, t.localScale.x), div(p.y, t.localScale.y), div(p.z, t.localScale.z)};
  }
  return p;
}

void GameObject::SetPosition(Vec3 worldPosition) { transform.localPosition = WorldToLocal(worldPosition); }

Vec3 GameObject::lossyScale() const {
  Vec3 s = Vec3::One();
  for (const GameObject* o = this; o; o = o->parent_) s = Scale(s, o->transform.localScale);
  return s;
}

float GameObject::worldRotationZ() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->transform.localEulerAngles.z;
  return r;
}

void GameObject::Destroy(float delay) { world_->Destroy(this, delay); }

Behaviour::~Behaviour() { token_->alive = false; }

// Needs gameObject, which Attach sets, so routines can be started from Awake on but not in a
// constructor.
World& Behaviour::world() const { return gameObject->world(); }

bool Behaviour::isActiveAndEnabled() const { return enabled && gameObject && gameObject->activeInHierarchy(); }

uint64_t Behaviour::StartRoutine(Routine routine, std::string name) {
  return world().routines().Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(const std::string& name) { world().routines().StopNamed(this, name); }
void Behaviour::StopRoutine(uint64_t id) { world().routines().Stop(id); }
void Behaviour::StopAllRoutines() { world().routines().StopOwner(this); }
bool Behaviour::IsRoutineRunning(const std::string& name) const {
  return world().routines().CountRunning(this, &name) > 0;
}

}  // namespace engine
