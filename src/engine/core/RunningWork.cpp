#include "engine/core/RunningWork.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
// Per thread so that a worker's own work could never be mixed up with the main thread's; in
// practice only the main thread dispatches.
thread_local RunningWork* tInnermost = nullptr;
thread_local std::string tEscaped;
}  // namespace

RunningWork::RunningWork(const char* kind, const Tracked* subject)
    : kind_(kind), subject_(subject), outer_(tInnermost), uncaughtAtStart_(std::uncaught_exceptions()) {
  // A new outermost dispatch: whatever an earlier exception left was dealt with by its catcher.
  if (!outer_) tEscaped.clear();
  tInnermost = this;
}

RunningWork::~RunningWork() {
  if (std::uncaught_exceptions() > uncaughtAtStart_ && tEscaped.empty()) {
    try {
      tEscaped = text();
    } catch (...) {
      tEscaped = kind_;
    }
  }
  tInnermost = outer_;
}

std::string RunningWork::text() const {
  std::string out = kind_;
  if (!subject_ || !subject_->alive()) return out;
  if (const auto* c = dynamic_cast<const Component*>(subject_)) {
    out += " of " + c->typeName();
    out += " on " + c->object().path();
  } else if (const auto* o = dynamic_cast<const Object*>(subject_)) {
    out += " on " + o->path();
  }
  return out;
}

std::string RunningWork::describe() {
  if (!tEscaped.empty()) return tEscaped;
  return tInnermost ? tInnermost->text() : std::string();
}

}  // namespace engine
