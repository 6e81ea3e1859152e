#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Creates the engine's modules, once, right after the engine itself, in one fixed order, and binds
// each to its step of the frame:
//   DrawRegistry   (what draws and takes taps; no step of its own)
//   UiEventSystem  (ModuleStep::Pointer)
//   AudioSystem    (ModuleStep::Audio)
//   PhysicsWorld   (ModuleStep::Physics)
//   AnimatorSystem (ModuleStep::Animators)
//   TweenSystem    (ModuleStep::Tweens; it also watches objects' deactivation and pooled lives)
//   RenderSystem   (drawn by the backend at ModuleStep::Draw)
// They are destroyed with the engine, last first.
//
//   engine::Engine eng(config);
//   engine::installModules(eng);
//   auto backend = engine::createHeadlessBackend(eng);
void installModules(Engine& engine);

// An engine made together with its modules (installModules in its constructor): what the game and
// most tests want.
class EngineWithModules : public Engine {
 public:
  explicit EngineWithModules(EngineConfig config = {}) : Engine(std::move(config)) { installModules(*this); }
};

}  // namespace engine
