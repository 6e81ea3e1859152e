#pragma once
#include <type_traits>

#include "engine/core/Slot.h"

namespace testsupport {

// Fills a slot of game::Hooks with a test's stand-in for the length of a scope, then empties it
// again, so that no later case calls a stand-in that is gone.
template <class I>
class FillSlot {
 public:
  FillSlot(engine::Slot<I>& slot, std::type_identity_t<I>& with) : slot_(slot) { slot_.fill(&with); }
  ~FillSlot() { slot_.clear(); }
  FillSlot(const FillSlot&) = delete;
  FillSlot& operator=(const FillSlot&) = delete;

 private:
  engine::Slot<I>& slot_;
};

}  // namespace testsupport
