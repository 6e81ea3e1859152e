#pragma once
#include <functional>

#include "engine/core/Engine.h"

namespace sdk {

// Hands work to the running engine's main thread, looked up when it is posted: a service may
// answer after a test's engine is gone, and the answer is then dropped.
inline std::function<void(std::function<void()>)> postToMainThread() {
  return [](std::function<void()> work) {
    if (engine::Engine::hasCurrent()) engine::Engine::current().post(std::move(work));
  };
}

}  // namespace sdk
