#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// The listeners of a button's click. A listener bound to a component is remapped when its
// button is cloned from a template together with that component (a row template's button calls
// its own row in every copy), and is skipped once that component is gone. Plain listeners are
// copied as they are.
class ClickEvent {
 public:
  void addListener(std::function<void()> fn) { listeners_.push_back({Handle<Component>(), [f = std::move(fn)](Component*) { f(); }}); }
  template <class T>
  void addListener(T& target, std::type_identity_t<std::function<void(T&)>> fn) {
    listeners_.push_back({Handle<Component>(&target), [f = std::move(fn)](Component* c) { f(*static_cast<T*>(c)); }});
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener in order; listeners added during the call wait for the next click.
  void invoke() {
    auto now = listeners_;
    for (auto& l : now) {
      if (!l.bound) {
        l.fn(nullptr);
        continue;
      }
      if (Component* c = l.target.get()) l.fn(c);
    }
  }
  void remap(const CloneMap& map) {
    for (auto& l : listeners_)
      if (l.bound) map.remap(l.target);
  }

 private:
  struct Listener {
    Handle<Component> target;
    std::function<void(Component*)> fn;
    bool bound = false;
    Listener(Handle<Component> t, std::function<void(Component*)> f) : target(t), fn(std::move(f)), bound(t.get() != nullptr) {}
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
