/*
 * Creates each module as a service of the engine and binds five of them to a frame step through
 * the reference addService returns. The draw registry and the render system are only added, since
 * neither has a step bound here.
 */
#include "engine/modules/EngineModules.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void installModules(Engine& engine) {
  engine.addService<DrawRegistry>();
  auto& pointer = engine.addService<UiEventSystem>();
  engine.bindStep(ModuleStep::Pointer, &pointer);
  auto& audio = engine.addService<AudioSystem>();
  engine.bindStep(ModuleStep::Audio, &audio);
  auto& physics = engine.addService<PhysicsWorld>();
  engine.bindStep(ModuleStep::Physics, &physics);
  auto& animators = engine.addService<AnimatorSystem>();
  engine.bindStep(ModuleStep::Animators, &animators);
  auto& tweens = engine.addService<TweenSystem>();
  engine.bindStep(ModuleStep::Tweens, &tweens);
  // The tween system holds two roles with one object, so it must exist before this call.
  engine.setLifeWatcher(&tweens);
  engine.addService<RenderSystem>();
}

}  // namespace engine
