/*
 * Keeps the stack of panels the back key acts on and passes back and Enter to the top one. Reads
 * go through live(), which checks an entry's lifetime before giving out its pointer.
 */
#include "foundation/BackButtonController.h"

namespace game {

void BackButtonStack::push(BackButtonInterface* bb) {
  Entry e{bb, nullptr};
  // Every panel is a component; a plain interface implementation has no lifetime to watch.
  if (auto* tracked = dynamic_cast<const engine::Tracked*>(bb)) e.life = tracked->lifetime();
  entries_.push_back(std::move(e));
}

void BackButtonStack::pop() {
  if (!entries_.empty()) entries_.pop_back();
}

BackButtonInterface* BackButtonStack::live(const Entry& e) {
  if (e.life && !e.life->alive) return nullptr;
  return e.target;
}

BackButtonInterface* BackButtonStack::top() const { return entries_.empty() ? nullptr : live(entries_.back()); }

BackButtonInterface* BackButtonStack::at(std::size_t index) const {
  return index < entries_.size() ? live(entries_[index]) : nullptr;
}

bool BackButtonController::TopBackAction() {
  // Tests the stack rather than top(), which is null for a destroyed panel too. With such a panel
  // on top, the entry below it is not asked.
  if (backStack.empty()) return false;
  if (BackButtonInterface* top = backStack.top()) top->BackAction();
  return true;
}

bool BackButtonController::TopDefaultAction() {
  BackButtonInterface* top = backStack.top();
  return top && top->PressDefaultButton();
}

}  // namespace game
