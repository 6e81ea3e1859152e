#pragma once
#include <functional>

#include "engine/tween/BasicTween.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a timeline of tweens, intervals and callbacks, made by TweenSystem::sequence(). The
// sequence owns what is added to it: the children are driven by its clock, and killing or
// completing it does the same to them. Its ease (`Ease::Linear` unless set), loops and delay
// apply to the whole timeline. Build it fully in the frame it is made; adding after it has
// started is an error.
//   auto s = tweens.sequence();
//   s.appendInterval(0.55f).join(pop).append(fade).join(shrink).onComplete(hide);
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenRef ref) : BasicTween(std::move(ref)) {}

  // At the end of the timeline.
  Sequence& append(const Tween& tween);
  Sequence& append(const Sequence& sequence) { return append(sequence.asTween()); }
  // At the start time of whatever was added last (tween, interval or callback).
  Sequence& join(const Tween& tween);
  Sequence& join(const Sequence& sequence) { return join(sequence.asTween()); }
  // At a given time, seconds from the start of the timeline.
  Sequence& insert(float time, const Tween& tween);
  Sequence& insert(float time, const Sequence& sequence) { return insert(time, sequence.asTween()); }
  // Empty time at the end, or at the start (everything else moves later).
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float time, std::function<void()> fn);

  // The same sequence seen as a plain handle (to nest it in another sequence).
  Tween asTween() const { return Tween(ref_); }
};

}  // namespace engine
