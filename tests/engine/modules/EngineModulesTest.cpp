// The engine's modules are made with it, in one order, each bound to its step of the frame; none
// is made, or joins the frame, because a game happened to ask for it first.
#include "engine/modules/EngineModules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;

// Looks the modules up without creating them and compares each with what its frame step holds.
TEST(EngineModules, EachModuleIsBoundToItsOwnStepWhenTheEngineIsMade) {
  EngineWithModules eng;
  struct Binding {
    ModuleStep step;
    // Held as the common base, so one table can list modules of different types.
    FramePart* module;
  } bindings[] = {
      {ModuleStep::Pointer, eng.findService<UiEventSystem>()},
      {ModuleStep::Audio, eng.findService<AudioSystem>()},
      {ModuleStep::Physics, eng.findService<PhysicsWorld>()},
      {ModuleStep::Animators, eng.findService<AnimatorSystem>()},
      {ModuleStep::Tweens, eng.findService<TweenSystem>()},
  };
  for (const Binding& b : bindings) {
    SCOPED_TRACE(static_cast<int>(b.step));
    ASSERT_NE(b.module, nullptr) << "made with the engine";
    EXPECT_EQ(eng.boundStep(b.step), b.module);
  }
  EXPECT_NE(eng.findService<DrawRegistry>(), nullptr);
  EXPECT_NE(eng.findService<RenderSystem>(), nullptr);
  EXPECT_EQ(eng.boundStep(ModuleStep::Draw), nullptr) << "the draw step belongs to a backend, and none is made";
}

TEST(EngineModules, AModuleIsNeverMadeOnFirstUse) {
  Engine bare;
  // Requires a service request on an engine without modules to throw, with a message naming the
  // call that would install them. ADD_FAILURE is reached only if the request returned.
  auto asks = [&](const char* what, auto ask) {
    SCOPED_TRACE(what);
    try {
      ask();
      ADD_FAILURE() << "made on first use";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("installModules"), std::string::npos) << e.what();
    }
  };
  asks("tweens", [&] { bare.service<TweenSystem>(); });
  asks("physics", [&] { bare.service<PhysicsWorld>(); });
  asks("pointer", [&] { bare.service<UiEventSystem>(); });
  asks("audio", [&] { bare.service<AudioSystem>(); });
  asks("animators", [&] { bare.service<AnimatorSystem>(); });
  // The failed request must not leave a half-registered module behind; findService reports absence
  // as null and does not throw.
  EXPECT_EQ(bare.findService<TweenSystem>(), nullptr);
  // Goes through the step values up to Count, so a step added before it is covered as well.
  for (int s = 0; s < static_cast<int>(ModuleStep::Count); ++s)
    EXPECT_EQ(bare.boundStep(static_cast<ModuleStep>(s)), nullptr) << "step " << s << " joined the frame by itself";
  bare.step(1.0 / 60);  // a frame with no modules runs its own parts only

  // Installing works on an engine that already exists and has run a frame. A second call must
  // throw, since it would otherwise make a second set beside the modules already bound.
  installModules(bare);
  EXPECT_EQ(bare.boundStep(ModuleStep::Tweens), bare.findService<TweenSystem>());
  EXPECT_THROW(installModules(bare), std::logic_error) << "the modules are made once";
}
