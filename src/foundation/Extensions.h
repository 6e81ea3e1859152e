#pragma once

namespace engine {
class Object;
}

namespace game {

// Small helpers on scene objects shared by the list screens.
struct Extensions {
  // Destroys every child of root, in index order, and takes them off root at once, so that root
  // reports no children right away although the destruction completes at the end of the frame.
  static void DestroyChildren(engine::Object& root);
};

}  // namespace game
