#pragma once
// Safe references. Every scene object and behaviour owns a life token; a Handle keeps the token
// and reads as empty once its target has been destroyed, so lists kept across frames never dangle.
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) token_ = target->lifeToken();
  }
  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Handle(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
