#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Visits the active objects of a canvas's tree in drawing order (a parent before its children,
// earlier siblings before later ones), each with its node for this frame. visit(object, node)
// returns false to skip the object's children.
class UiWalker {
 public:
  template <class Visit>
  static void walk(const Canvas& canvas, Visit&& visit) {
    const Object& root = canvas.object();
    if (!root.activeInHierarchy()) return;
    UiNode node = canvas.rootNode();
    if (!visit(root, node)) return;
    children(root, node, visit);
  }

 private:
  template <class Visit>
  static void children(const Object& parent, const UiNode& parentNode, Visit& visit) {
    for (const auto& child : parent.children()) {
      if (!child->activeSelf()) continue;
      UiNode node = RectTransform::childNode(*child, parentNode);
      if (!visit(*child, node)) continue;
      children(*child, node, visit);
    }
  }
};

}  // namespace engine
