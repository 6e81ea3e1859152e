#pragma once
#include <vector>

namespace game {

namespace singleton_detail {
// How to delete each singleton made so far, oldest first (read only by ForgetSingletonsForTests).
inline std::vector<void (*)()>& made() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace singleton_detail

// A process-wide object created on first use. Instance() constructs T with its parameterless
// constructor, stores it, and only then calls its virtual Initialize(), so that Initialize may
// itself reach Instance(). There is no locking and no teardown: the object lives until the
// process ends, across the switch from the intro to the battle. Tests start each case from scratch
// with ForgetSingletonsForTests.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (instance_ == nullptr) {
      instance_ = new T();
      singleton_detail::made().push_back(&Forget);
      instance_->Initialize();
    }
    return *instance_;
  }

  // True once Instance() has created the object.
  static bool HasInstance() { return instance_ != nullptr; }

  virtual void Initialize() {}
  virtual ~Singleton() = default;

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static void Forget() {
    delete instance_;
    instance_ = nullptr;
  }
  static inline T* instance_ = nullptr;
};

// For tests only, between two cases: deletes every singleton made so far, newest first, so that
// the next Instance() builds a fresh one from the save and tables of the next case. The game
// itself never calls it.
inline void ForgetSingletonsForTests() {
  auto& made = singleton_detail::made();
  while (!made.empty()) {
    void (*forget)() = made.back();
    made.pop_back();
    forget();
  }
}

}  // namespace game
