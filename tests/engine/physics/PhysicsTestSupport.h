/*
 * Trigger tests share these helpers: a component appends a line to a vector for each contact begin
 * it hears, and the tests step the engine and count lines by prefix. The component holds just a
 * pointer, so the vector must stay alive while the engine steps.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/CircleTrigger.h"
#include "engine/physics/PhysicsWorld.h"

namespace phystest {

constexpr double kFrame = 1.0 / 60.0;

// Writes "<own object> hit <other object> @<step>" for every contact it hears.
struct HitLog : engine::Cloneable<HitLog> {
  std::vector<std::string>* log = nullptr;
  std::function<void(HitLog&, engine::TriggerCollider&)> react;
  explicit HitLog(std::vector<std::string>* l) : log(l) {}
  void onTriggerEnter(engine::TriggerCollider& other) override {
    const auto step = engine().service<engine::PhysicsWorld>().stepCount();
    log->push_back(object().name() + " hit " + other.object().name() + " @" + std::to_string(step));
    // Runs after the line is written, so a reaction that destroys or switches off an object cannot
    // lose the record of the contact that set it off.
    if (react) react(*this, other);
  }
};

inline void steps(engine::Engine& eng, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) eng.step(dt);
}

inline int count(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  // Searching backwards from position 0 can match only at the very start, so "enemy hit" inside a
  // longer line is not counted.
  for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace phystest
