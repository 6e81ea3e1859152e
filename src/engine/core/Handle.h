#pragma once
#include <memory>

namespace engine {

class Object;

namespace detail {
struct Lifetime {
  bool alive = true;
};
}  // namespace detail

// Base of everything a weak Handle can point at (objects and components). The lifetime block is
// shared with the handles, so a handle outliving its target reads as absent instead of dangling.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<detail::Lifetime>()) {}
  // A copy is a new thing with a lifetime of its own.
  Tracked(const Tracked&) : life_(std::make_shared<detail::Lifetime>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }

  // False once destroyed (after the end of the frame in which destroy was asked for).
  bool alive() const { return life_->alive; }
  // The object this belongs to: an object itself, a component its object; null for anything else.
  virtual Object* ownerObject() const { return nullptr; }
  const std::shared_ptr<detail::Lifetime>& lifetime() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::Lifetime> life_;
};

// A weak reference to an object or component: get() is null once the target has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Tracked*>(target)->lifetime();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // True when both name the same target (also when it is gone).
  bool sameTarget(const Handle& other) const { return ptr_ == other.ptr_ && life_ == other.life_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Lifetime> life_;
};

}  // namespace engine
