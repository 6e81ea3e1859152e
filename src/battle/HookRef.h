#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A reference to a component that is found on its object only when it is used. The scene sets
// the object; the component is looked up on it (a cross-cast, so I may be an interface such as
// those in BattleHooks.h, or a class that is not complete where the reference is declared, which
// breaks include cycles like Enemy <-> GameController). An empty reference, a destroyed object or
// an object without such a component all read as null, so a call through it is simply skipped.
template <class I>
struct HookRef {
  // The object, as the scene sets it.
  engine::Ref<engine::Object> object;

  I* get() const {
    engine::Object* o = object.get();
    return o ? o->getComponent<I>() : nullptr;
  }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Points at the object carrying target (null clears it).
  HookRef& operator=(I* target) {
    auto* c = dynamic_cast<engine::Component*>(target);
    object = c ? &c->object() : nullptr;
    return *this;
  }
  void setActive(bool active) const {
    if (engine::Object* o = object.get()) o->setActive(active);
  }
};

}  // namespace game
