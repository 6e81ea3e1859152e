#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() {
  // Work still listed under this component (it went away without the engine's teardown, as a
  // template's component does) must not outlive it.
  if ((routineHead_ >= 0 || invokeHead_ >= 0) && object_) engine().routines().forgetOwner(this);
}

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || destroying_) return;
  if (enabled && object_->activeInHierarchy() && awoken_ && !running_) {
    engine().componentEnabled(*this);
  } else if (!enabled && running_) {
    engine().componentDisabled(*this);
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  // A component that is not running cannot start routines (they would end at once anyway).
  if (!running_) return {};
  return engine().routines().start(this, std::move(routine));
}
void Component::stopRoutine(const RoutineHandle& handle) { engine().routines().stop(handle); }
void Component::stopAllRoutines() { engine().routines().stopAll(this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
  engine().routines().invoke(this, name, delay, -1.0f, std::move(fn));
}
void Component::invokeRepeating(const std::string& name, float delay, float interval, std::function<void()> fn) {
  engine().routines().invoke(this, name, delay, interval, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { engine().routines().cancelInvoke(this, &name); }
void Component::cancelInvoke() { engine().routines().cancelInvoke(this, nullptr); }
bool Component::isInvoking(const std::string& name) const { return engine().routines().isInvoking(this, name); }

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return out;
}

}  // namespace engine
