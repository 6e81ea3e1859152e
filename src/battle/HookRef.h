#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// A reference from a battle component to a screen that lives in a higher layer. The scene sets
// the screen's object; the screen's component implements the interface I (declared in
// BattleHooks.h), which is found on that object when it is needed. An empty reference, a
// destroyed object or an object without such a component all read as null, so a call through it
// is simply skipped.
template <class I>
struct HookRef {
  // The screen's object, as the scene sets it.
  engine::Handle<engine::Object> object;

  I* get() const {
    engine::Object* o = object.get();
    return o ? o->getComponent<I>() : nullptr;
  }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void setActive(bool active) const {
    if (engine::Object* o = object.get()) o->setActive(active);
  }
};

}  // namespace game
