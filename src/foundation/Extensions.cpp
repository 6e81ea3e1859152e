#include "foundation/Extensions.h"

#include "engine/core/Ref.h"

#include "engine/core/Engine.h"

namespace game {

void Extensions::DestroyChildren(engine::Object& root) {
  engine::Engine& eng = root.engine();
  // Each call takes the first child off root, so the next one moves up to index 0. A child that is
  // already out of play (root itself was taken out earlier in this frame, and its cells with it)
  // is not taken off by destroyDetached; it is destroyed and moved off by hand instead, so that
  // root still reports no children and the loop always ends.
  std::size_t kept = 0;
  while (root.childCount() > kept) {
    engine::Object* child = root.child(kept);
    eng.destroyDetached(child);
    if (root.child(kept) != child) continue;
    eng.destroy(child);
    child->setParent(nullptr);
    if (root.child(kept) == child) ++kept;  // it cannot be moved at all: leave it in place
  }
}

void Extensions::SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->setActive(active);
}

}  // namespace game
