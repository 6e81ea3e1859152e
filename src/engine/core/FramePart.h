#pragma once

namespace engine {

class Object;

// The places in a frame where an engine module runs; Engine::step calls each of them by name, in
// this order, once a frame (see Engine::step for the whole frame).
enum class ModuleStep : int {
  Pointer,    // the UI turns the frame's touches into presses and drags (after platform input)
  Audio,      // the sound clock advances (after time, before anything plays this frame)
  Physics,    // bodies move at the fixed step, trigger contacts begin
  Animators,  // after routines and delayed calls
  Tweens,     // after animators, before late update
  Draw,       // the backend draws; then routines waiting for the end of the frame
  Count
};

// Something the engine calls at one ModuleStep of every frame. A module is bound to its step once,
// when the engine's modules are created (installModules), never on first use, so the order of a
// frame does not depend on which module a game happened to touch first.
class FramePart {
 public:
  virtual ~FramePart() = default;
  virtual void frameStep() = 0;
};

// Hears about objects whose work may have to stop: an object that stops being active in the
// hierarchy, and an object whose pooled life ended (Engine::endLife). The tween module is one.
class ObjectLifeWatcher {
 public:
  virtual ~ObjectLifeWatcher() = default;
  virtual void objectDeactivated(Object& object) = 0;
  virtual void objectLifeEnded(Object& object) = 0;
};

}  // namespace engine
