/*
 * Shared helpers for the animator tests: a frame length, a stepping loop, a component that logs
 * hooks and a catcher for log messages.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace animtest {

constexpr double kFrame = 1.0 / 60.0;

// A component on the animator's object that writes every hook it hears to a journal.
struct Journal : engine::Cloneable<Journal>, engine::AnimatorStateListener {
  // Borrowed, not owned: the vector must outlive the component.
  std::vector<std::string>* log = nullptr;
  std::string prefix;
  explicit Journal(std::vector<std::string>* l, std::string p = "comp") : log(l), prefix(std::move(p)) {}
  void onStateEnter(engine::Animator&, const std::string& s) override { log->push_back(prefix + ".enter " + s); }
  void onStateExit(engine::Animator&, const std::string& s) override { log->push_back(prefix + ".exit " + s); }
  void onAnimationEvent(engine::Animator&, const std::string& e) override { log->push_back(prefix + ".event " + e); }
};

// Collects warnings and errors for the length of a test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The sink keeps a pointer to this object, so a capture must stay where it was created and not
    // be copied or moved.
    engine::log::setSink([this](engine::log::Level level, std::string_view m) {
      if (level != engine::log::Level::Debug) lines.emplace_back(m);
    });
  }
  // Puts in an empty sink rather than the earlier one, so captures do not nest.
  ~LogCapture() { engine::log::setSink({}); }
  bool mentions(std::string_view what) const {
    for (const auto& l : lines)
      if (l.find(what) != std::string::npos) return true;
    return false;
  }
};

inline void steps(engine::Engine& eng, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) eng.step(dt);
}

}  // namespace animtest
