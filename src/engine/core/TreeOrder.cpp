/*
 * Numbers active objects depth first from 0, walking again only when the version has moved since
 * the last walk.
 */
#include "engine/core/TreeOrder.h"

#include "engine/core/Engine.h"

namespace engine {

void TreeOrder::number(const Object& o, std::uint32_t& next) {
  // Returning before the children leaves the whole inactive branch unnumbered.
  if (!o.activeInHierarchy()) return;
  o.treeIndex_ = next++;
  for (const auto& child : o.children()) number(*child, next);
}

void TreeOrder::refresh(Engine& engine) {
  if (numbered_ == version_) return;
  std::uint32_t next = 0;
  engine.forEachLiveRoot([&next](Object& root) { number(root, next); });
  numbered_ = version_;
}

std::uint32_t TreeOrder::indexOf(const Object& object) { return object.treeIndex_; }

}  // namespace engine
