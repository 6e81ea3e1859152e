/*
 * Passes each building step of a timeline on to the TweenSystem, with the sequence's slot index
 * and, for tweens and callbacks, a place: the end, beside what was added last, or a given time.
 * The index carries no generation, so each method checks slot() before using it. Each returns the
 * sequence itself even when the handle is stale, so a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

// A stale sequence handle does nothing, like every stale handle; the tween passed in then stays a
// tween of its own.

Sequence& Sequence::append(const Tween& tween) {
  if (ref_.slot()) ref_.system()->addToSequence(ref_.index(), tween.ref(), TweenSystem::Place::End, 0.0f);
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  if (ref_.slot()) ref_.system()->addToSequence(ref_.index(), tween.ref(), TweenSystem::Place::WithLast, 0.0f);
  return *this;
}

Sequence& Sequence::insert(float time, const Tween& tween) {
  if (ref_.slot()) ref_.system()->addToSequence(ref_.index(), tween.ref(), TweenSystem::Place::At, time);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (ref_.slot()) ref_.system()->addIntervalToSequence(ref_.index(), seconds, false);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  // The last argument is all that differs from appendInterval: true puts the time at the start.
  if (ref_.slot()) ref_.system()->addIntervalToSequence(ref_.index(), seconds, true);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  // With a stale handle, fn is discarded without being called.
  if (ref_.slot())
    ref_.system()->addCallbackToSequence(ref_.index(), TweenSystem::Place::End, 0.0f, std::move(fn));
  return *this;
}

Sequence& Sequence::insertCallback(float time, std::function<void()> fn) {
  if (ref_.slot())
    ref_.system()->addCallbackToSequence(ref_.index(), TweenSystem::Place::At, time, std::move(fn));
  return *this;
}

}  // namespace engine
