#pragma once
#include <string>

namespace engine {

class Tracked;

// What the engine is dispatching at this moment: a routine, a delayed call, a click handler, a
// tween callback, a trigger contact. The dispatcher keeps one on its stack around the call:
//
//   RunningWork work("routine", owner);   // owner: the component (or object) the work belongs to
//   resumeTheRoutine();
//
// When an exception leaves the call, the innermost RunningWork it passes writes down what it was
// ("routine of Enemy on Battle/Enemy"), and that text stays readable through describe() after the
// stack has unwound, so the frame loop that catches the exception can say what was running. It
// costs two pointer stores when nothing goes wrong. Main thread only; it carries no behaviour.
class RunningWork {
 public:
  // kind must outlive the work (a string literal). subject may be null.
  RunningWork(const char* kind, const Tracked* subject);
  ~RunningWork();
  RunningWork(const RunningWork&) = delete;
  RunningWork& operator=(const RunningWork&) = delete;

  // The work an escaping exception came out of, if one did since the last outermost dispatch
  // began; otherwise the work running now; empty when there is none.
  static std::string describe();

 private:
  std::string text() const;

  const char* kind_;
  const Tracked* subject_;
  RunningWork* outer_;
  int uncaughtAtStart_;
};

}  // namespace engine
