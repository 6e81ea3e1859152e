#pragma once
#include <cstdint>

namespace engine {

class Engine;
class Object;

// Where each active object of the live scenes stands in tree order (the active scene's roots,
// then the kept scene's; a parent before its children, earlier siblings first), for registries
// that keep their members in an order of their own but must break ties the way a walk of the
// tree would. Objects report every change of shape or activation; the numbers are worked out
// again on the next ask after one, by one walk over the active objects only.
class TreeOrder {
 public:
  // Something moved, was added, removed, switched on or off, or gained or lost a component.
  void changed() { ++version_; }
  // Goes up with every change; a registry that saw the same version may keep what it sorted.
  std::uint64_t version() const { return version_; }
  // Numbers the active objects again if anything changed since the last time.
  void refresh(Engine& engine);
  // The position of an active object of a live scene, valid after refresh() until the next
  // change. Inactive objects keep a stale number.
  static std::uint32_t indexOf(const Object& object);

 private:
  static void number(const Object& object, std::uint32_t& next);

  std::uint64_t version_ = 1;
  std::uint64_t numbered_ = 0;
};

}  // namespace engine
