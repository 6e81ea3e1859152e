#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/BackButtonInterface.h"
#include "foundation/Singleton.h"

namespace game {

// The panels the back key can close, most recently shown on top. Panels push themselves when
// they are shown and pop when they hide; Pop takes the top entry whoever hides.
//
// An entry that is an engine object or component (every panel is) is held weakly: when its panel
// is destroyed while still listed (hidden out of order, then destroyed), the entry stays in place
// but top() reads it as null instead of handing out a dangling pointer.
class BackButtonStack {
 public:
  void push(BackButtonInterface* bb);
  // Removes the top entry; nothing on an empty stack.
  void pop();
  // The top entry without removing it; null on an empty stack or when its panel is gone.
  BackButtonInterface* top() const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  // The entry at index (0 is the bottom), under the same rule as top().
  BackButtonInterface* at(std::size_t index) const;

 private:
  struct Entry {
    BackButtonInterface* target = nullptr;
    // Empty for a plain (non-engine) entry, which is trusted to outlive its listing.
    std::shared_ptr<engine::detail::Lifetime> life;
  };
  static BackButtonInterface* live(const Entry& e);
  std::vector<Entry> entries_;
};

class BackButtonController : public Singleton<BackButtonController> {
 public:
  void Initialize() override { backStack.clear(); }

  // Puts bb on top of the stack.
  void Push(BackButtonInterface* bb) { backStack.push(bb); }
  // Removes the top entry if there is one; it does not check which entry that is.
  void Pop() { backStack.pop(); }

  // Asks the top panel to go back (the HUD's back key). False when the stack is empty, so that the
  // caller may do something else with the key; a listed panel that is gone takes the key and does
  // nothing.
  bool TopBackAction();
  // Enter: the top panel presses its default button. False when the stack is empty, the top panel
  // is gone or has no default button on screen.
  bool TopDefaultAction();

  BackButtonStack backStack;

 private:
  friend class Singleton<BackButtonController>;
  BackButtonController() = default;
};

}  // namespace game
