#pragma once

namespace game {

// A process-wide object created on first use. Instance() constructs T with its parameterless
// constructor, stores it, and only then calls its virtual Initialize(), so that Initialize may
// itself reach Instance(). There is no locking and no teardown: the object lives until the
// process ends (tests run one process per case, so every case starts fresh).
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (instance_ == nullptr) {
      instance_ = new T();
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
  static inline T* instance_ = nullptr;
};

}  // namespace game
