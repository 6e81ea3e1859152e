#pragma once
#include <array>
#include <cassert>
#include <cstddef>

namespace engine {

// Up to N values in place, in the order added: for the small per-draw lists (the pieces of a
// sliced picture, the corners of a fill) that a frame would otherwise allocate and free each time.
template <class T, std::size_t N>
class FixedList {
 public:
  void push_back(const T& value) {
    assert(size_ < N && "FixedList is full");
    if (size_ < N) items_[size_++] = value;
  }
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return N; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& front() const { return items_[0]; }
  const T& back() const { return items_[size_ - 1]; }
  const T* data() const { return items_.data(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  std::size_t size_ = 0;
};

}  // namespace engine
