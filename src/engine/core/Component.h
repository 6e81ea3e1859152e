#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class Object;
class CloneMap;
class Fields;
class TriggerCollider;
struct Transform;

// Behaviour attached to an object. The engine calls, in this order:
//   awake        once, when the object is first active in a live scene
//   onEnable     each time the component becomes enabled and its object active in the hierarchy
//   start        once, before the first update, only if still enabled then
//   update / lateUpdate every frame while enabled and active
//   onDisable    each time it stops being enabled and active (its routines end first)
//   onDestroy    once, at the end of the frame in which it (or its object) was destroyed
class Component : public Tracked {
 public:
  Component() = default;
  // A copy belongs to no object yet; the clone of a template gets it attached.
  Component(const Component& other)
      : Tracked(other), enabled_(other.enabled_), everyFrame_(other.everyFrame_), kinds_(other.kinds_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Object& object() const { return *object_; }
  Object* ownerObject() const override { return object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy of a live scene, and enable hooks have run.
  bool isActiveAndEnabled() const { return running_; }

  // Starts a routine owned by this component; it runs at once up to its first wait. It ends by
  // itself, by stopRoutine, or when this component is disabled or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Calls fn after delay seconds of game time, once, under a name; cancelInvoke(name) cancels
  // every pending call of that name. Pending calls survive deactivation, not destruction, and not
  // the end of a pooled life (Engine::endLife: the object went back to its pool).
  void invoke(const std::string& name, float delay, std::function<void()> fn);
  // Like invoke, then again every interval seconds until cancelled.
  void invokeRepeating(const std::string& name, float delay, float interval, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // A trigger contact began between this object's collider (or a child's) and other.
  virtual void onTriggerEnter(TriggerCollider& other) {}
  virtual void onApplicationFocus(bool focused) {}
  virtual void onApplicationQuit() {}

  // Its scene was built behind a loading screen and will go live with this component running
  // (enabled, on an object active in the hierarchy): starts preparing, off the main thread, what
  // it will need at once, such as the picture it draws. Cheap; nothing else may depend on it.
  virtual void warmUp() const {}

  // Cloning of templates: a copy of this component, or null when it cannot be cloned.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // After cloning a subtree: re-point references into the original subtree at the clone. Refs
  // listed in declare() need none of this; it stays for pointers kept by hand.
  virtual void remapReferences(const CloneMap& map) {}
  // Lists what data may set on this component, its references and its actions (see Fields). The
  // scene loader reads values through it, and every clone resolves its references through it.
  virtual void declare(Fields& fields) {}
  // Adds what this component shows to the automation dump of its object (label text, sprite...).
  virtual void describe(nlohmann::json& out) const {}
  // A readable type name for errors and dumps.
  virtual std::string typeName() const;

  // What the engine's hot loops test for without a cast; set by the engine's own base classes.
  enum Kind : std::uint8_t { kGraphic = 1 << 0 };
  bool is(Kind kind) const { return (kinds_ & kind) != 0; }

 protected:
  // Engine modules keep their registries (what draws, what is looked through) here. joinSystems
  // runs as the component starts running, before onEnable; leaveSystems as it stops, before
  // onDisable, and when a running component is destroyed with its scene. Whatever a game subclass
  // does in onEnable and onDisable, these stay paired.
  virtual void joinSystems() {}
  virtual void leaveSystems() {}
  void addKind(Kind kind) { kinds_ = static_cast<std::uint8_t>(kinds_ | kind); }

 private:
  friend class Object;
  friend class Engine;
  friend class RoutineScheduler;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;   // onEnable ran and onDisable has not
  bool destroying_ = false;
  bool pendingStart_ = false;
  int updateSlot_ = -1;    // index in the engine's update list, -1 when not listed
  // Whether update or lateUpdate does anything: a component whose class overrides neither (most
  // pictures, labels, buttons and layout) is never put on the update list, so a screen of a hundred
  // cells costs a frame nothing while it stands still. True unless its type is known.
  bool everyFrame_ = true;
  std::int32_t routineHead_ = -1;  // first of this component's routines in the scheduler, -1: none
  std::int32_t invokeHead_ = -1;   // first of its delayed calls, -1: none
  std::uint8_t kinds_ = 0;
};

// Whether T has update or lateUpdate of its own (or of a base between it and Component). A hook
// declared again out of reach (private) counts as its own.
template <class T>
constexpr bool kRunsEveryFrame = [] {
  bool own = true, ownLate = true;
  if constexpr (requires { &T::update; }) own = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  if constexpr (requires { &T::lateUpdate; })
    ownLate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
  return own || ownLate;
}();

// Gives a component class a clone() that copies it: class Hero : public Cloneable<Hero> { ... }.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
