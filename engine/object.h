#pragma once
// Scene objects: a name, a place in the hierarchy, a transform and a list of behaviours.
// Objects are owned by their World; destruction is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class World;
class Behaviour;

struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees; sprites turn about z only
  Vec3 localScale = Vec3::One();
};

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  Transform transform;
  // Rectangle size for widgets on a canvas (canvas units) and for collider-less hit tests.
  Vec2 size;
  // It and everything below it draw within that rectangle or close by (a level button with its
  // number and stars): while the rectangle is more than a screen away from the screen, the window
  // passes over the whole subtree, in its hash of the picture and in drawing.
  bool keepsChildrenNear = false;

  World& world() const { return *world_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // keepWorldPosition true keeps where the object stands on screen; false keeps its local values.
  void SetParent(GameObject* newParent, bool keepWorldPosition);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  GameObject* FindChild(const std::string& childName) const;  // direct children only

  // Activation.
  bool activeSelf() const { return active_; }
  // Asked for every behaviour every frame and every object the picture is made of: the answer is
  // kept until an object of the world is switched or moved in the hierarchy.
  bool activeInHierarchy() const {
    return activeKnownAt_ == *hierarchyVersion_ ? activeInHierarchy_ : WorkOutActiveInHierarchy();
  }
  void SetActive(bool active);

  // World-space placement (composed through the parents).
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Vec3 lossyScale() const;
  float worldRotationZ() const;
  Vec3 WorldToLocal(Vec3 worldPoint) const;  // into this object's parent's space
  Vec3 LocalToWorld(Vec3 localPoint) const;  // from this object's own space

  // Behaviours.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Marks for destruction at the end of the frame (or after a delay in seconds).
  void Destroy(float delay = 0);
  bool destroyRequested() const { return destroyRequested_; }

  std::shared_ptr<const LifeToken> lifeToken() const { return token_; }
  uint64_t id() const { return id_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Behaviour> behaviour);
  void DetachFromParent();
  bool WorkOutActiveInHierarchy() const;

  World* world_;
  const uint64_t* hierarchyVersion_;  // the world's
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool active_ = true;
  mutable bool activeInHierarchy_ = true;
  mutable uint64_t activeKnownAt_ = 0;  // the world's hierarchy version it was worked out for
  bool destroyRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  double destroyAt_ = -1;
  uint64_t id_ = 0;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* own = GetComponent<T>()) return own;
  for (auto* c : children_)
    if (auto* t = c->GetComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace engine
