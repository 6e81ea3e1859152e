#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// A readable C++ type name ("engine::Label") for messages.
std::string readableTypeName(const std::type_info& type);

// The part of a Ref that the resolve passes see: the path it was given in data and a way to point
// it at an object without knowing its type.
class RefBase {
 public:
  virtual ~RefBase() = default;
  // The path as data gave it, without the leading '@'; empty for a reference set in code.
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  // Points at target (T = Object) or at its component of type T; false when target has no T.
  // A null target clears the reference.
  virtual bool bindObject(Object* target) = 0;
  // What it points at now, or null.
  virtual Tracked* tracked() const = 0;
  // Points at t when t is of the reference's type (used to follow a clone).
  virtual void rebind(Tracked* t) = 0;
  // "object", or the component type it wants, for messages.
  virtual std::string wants() const = 0;

 protected:
  RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase&) = default;
  std::string path_;
};

// A weak reference to an object (Ref<Object>) or to a component of type T on an object, filled
// from a path in the scene file. It reads null once its target is gone, so it may outlive it; a
// clone's references are resolved again, so they point into the clone. T may be a type declared
// but not yet defined where the Ref is declared (two components that point at each other).
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* target) : handle_(target) {}
  Ref(T& target) : handle_(&target) {}
  Ref& operator=(T* target) {
    handle_ = Handle<T>(target);
    return *this;
  }

  T* get() const { return handle_.get(); }
  T* operator->() const { return handle_.get(); }
  T& operator*() const { return *handle_.get(); }
  explicit operator bool() const { return handle_.get() != nullptr; }
  const Handle<T>& handle() const { return handle_; }

  bool bindObject(Object* target) override {
    static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>);
    if (!target) {
      handle_.reset();
      return true;
    }
    if constexpr (std::is_same_v<T, Object>) {
      handle_ = Handle<T>(target);
    } else {
      T* c = target->getComponent<T>();
      if (!c) return false;
      handle_ = Handle<T>(c);
    }
    return true;
  }
  Tracked* tracked() const override { return handle_.get(); }
  void rebind(Tracked* t) override {
    if (auto* typed = dynamic_cast<T*>(t)) handle_ = Handle<T>(typed);
  }
  std::string wants() const override {
    if constexpr (std::is_same_v<T, Object>) return "object";
    else return readableTypeName(typeid(T));
  }

 private:
  Handle<T> handle_;
};

// What the resolve passes see of a RefList.
class RefListBase {
 public:
  virtual ~RefListBase() = default;
  virtual std::size_t size() const = 0;
  virtual RefBase& at(std::size_t i) = 0;
  // Makes the list n references long (new ones empty).
  virtual void resize(std::size_t n) = 0;

 protected:
  RefListBase() = default;
  RefListBase(const RefListBase&) = default;
  RefListBase& operator=(const RefListBase&) = default;
};

// A list of references, from data as ["@a", "@b"].
template <class T>
class RefList : public RefListBase {
 public:
  std::size_t size() const override { return refs_.size(); }
  RefBase& at(std::size_t i) override { return refs_[i]; }
  void resize(std::size_t n) override { refs_.resize(n); }

  // The target of entry i, or null (also when it is gone).
  T* operator[](std::size_t i) const { return refs_[i].get(); }
  Ref<T>& ref(std::size_t i) { return refs_[i]; }
  void add(T* target) { refs_.emplace_back(target); }
  void clear() { refs_.clear(); }
  bool empty() const { return refs_.empty(); }
  auto begin() const { return refs_.begin(); }
  auto end() const { return refs_.end(); }

 private:
  std::vector<Ref<T>> refs_;
};

}  // namespace engine
