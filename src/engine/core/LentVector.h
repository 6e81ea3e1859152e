#pragma once
#include <utility>
#include <vector>

namespace engine {

// Lends a vector kept by its owner for the length of one call, so that a call made every frame
// allocates nothing once the vector has grown; it goes back, emptied, when the call ends. A nested
// call (a callback reaching the same owner) finds nothing to borrow and grows its own.
//   LentVector<Handle<Component>> listeners(listenerScratch_);
//   listeners->push_back(...);
template <class T>
class LentVector {
 public:
  explicit LentVector(std::vector<T>& home) : home_(home) {
    items_.swap(home_);
    items_.clear();
  }
  ~LentVector() {
    items_.clear();
    home_.swap(items_);
  }
  LentVector(const LentVector&) = delete;
  LentVector& operator=(const LentVector&) = delete;

  std::vector<T>& operator*() { return items_; }
  std::vector<T>* operator->() { return &items_; }

 private:
  std::vector<T>& home_;
  std::vector<T> items_;
};

}  // namespace engine
