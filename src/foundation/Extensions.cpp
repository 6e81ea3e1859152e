#include "foundation/Extensions.h"

#include "engine/core/Engine.h"

namespace game {

void Extensions::DestroyChildren(engine::Object& root) {
  engine::Engine& eng = root.engine();
  // Each call takes the first child off root, so the next one moves up to index 0.
  while (root.childCount() > 0) eng.destroyDetached(root.child(0));
}

}  // namespace game
