#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

std::string readableTypeName(const std::type_info& type);

// The part of a Slot the scene loader sees: which component of an object can fill it, and filling.
class SlotBase {
 public:
  virtual ~SlotBase() = default;
  // The first component of target that implements the slot's interface, or null.
  virtual Component* implementer(const Object& target) const = 0;
  // Fills the slot with c, one of target's implementers.
  virtual void fillWith(Component& c) = 0;
  // The interface, for messages ("game::InGamePanelHook").
  virtual std::string wants() const = 0;

 protected:
  SlotBase() = default;
  SlotBase(const SlotBase&) = default;
  SlotBase& operator=(const SlotBase&) = default;
};

// Where a lower layer calls a higher one: a typed place that the higher one fills, either a
// component (from a scene file's "connections", or in code) or an object that lives to the end of
// the process (a service). The interface I is cast once, when the slot is filled; a call reads one
// pointer and the filler's lifetime. Until it is filled, after it is cleared and once the component
// that filled it is destroyed, the slot is empty: get() is null and -> reaches an I of its own,
// whose bodies say what a call through an empty slot does (I has a body for every call).
template <class I>
class Slot final : public SlotBase {
 public:
  // The filler, or null while the slot is empty.
  I* get() const {
    if (!watched_) return target_;
    return watch_.get() ? target_ : nullptr;
  }
  // The filler, or the empty I when there is none: slot->Refresh() is always safe.
  I* operator->() const {
    if (I* t = get()) return t;
    static I none;
    return &none;
  }
  I& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Fills the slot from code; null empties it. A target that is a component (or an object) of the
  // engine empties the slot again when it is destroyed; anything else must outlive the slot.
  void fill(I* target) {
    target_ = target;
    Tracked* tracked = dynamic_cast<Tracked*>(target);
    watched_ = tracked != nullptr;
    watch_ = Handle<Tracked>(tracked);
  }
  void clear() { fill(nullptr); }

  Component* implementer(const Object& target) const override {
    for (const auto& c : target.components())
      if (dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
  }
  void fillWith(Component& c) override { fill(dynamic_cast<I*>(&c)); }
  std::string wants() const override { return readableTypeName(typeid(I)); }

 private:
  I* target_ = nullptr;
  Handle<Tracked> watch_;
  bool watched_ = false;
};

// Names a registry's slots for the scene loader: a registry lists each slot once,
// list.slot("ingamePanel", ingamePanel), and a scene file's "connections" fill them by name.
class SlotList {
 public:
  virtual ~SlotList() = default;
  virtual void slot(std::string_view name, SlotBase& s) = 0;
};

}  // namespace engine
