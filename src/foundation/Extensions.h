#pragma once

namespace engine {
class Object;
template <class T>
class Ref;
}

namespace game {

// Small helpers on scene objects shared by the list screens.
struct Extensions {
  // Destroys every child of root, in index order, and takes them off root at once, so that root
  // reports no children right away although the destruction completes at the end of the frame.
  static void DestroyChildren(engine::Object& root);
  // Shows or hides the object a scene reference points at; nothing when it points nowhere.
  static void SetActive(const engine::Ref<engine::Object>& object, bool active);
};

}  // namespace game
