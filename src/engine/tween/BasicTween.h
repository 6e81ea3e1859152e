#pragma once
#include <functional>
#include <string>

#include "engine/tween/TweenRef.h"

namespace engine {

// What Tween and Sequence share. Setters chain and return the caller's own type:
//   tweens.scale(obj, 0.9f, 0.3f).from(1.0f).setLoops(-1, LoopType::Yoyo).setDelay(0.1f);
// A handle is a small value; copies name the same tween. Configure a tween right after creating
// it: it starts at the next tween step of the engine, and a tween added to a sequence is driven
// by the sequence from then on, on the sequence's clock (its own play, pause, kill and restart
// do nothing).
template <class Self>
class BasicTween {
 public:
  // The shape of progress; `Ease::OutQuad` unless set (sequences: `Ease::Linear`, on the whole).
  Self& setEase(Ease ease) { return ref_.setEase(ease), self(); }
  // Seconds before the first pass; loops do not repeat it, restart(true) does.
  Self& setDelay(float seconds) { return ref_.setDelay(seconds), self(); }
  // Passes in all; -1 runs endlessly. 0 counts as 1.
  Self& setLoops(int count, LoopType type = LoopType::Restart) { return ref_.setLoops(count, type), self(); }
  // Unscaled time: keeps moving while the game's time scale is 0. Chosen before the tween starts.
  Self& setRealTime(bool real = true) { return ref_.setRealTime(real), self(); }
  // False keeps the tween after it completes, so that it can be restarted.
  Self& setAutoKill(bool autoKill) { return ref_.setAutoKill(autoKill), self(); }
  // Called once when the first pass begins (after the delay).
  Self& onStart(std::function<void()> fn) { return ref_.onStart(std::move(fn)), self(); }
  // Called after every step that moved the tween.
  Self& onUpdate(std::function<void()> fn) { return ref_.onUpdate(std::move(fn)), self(); }
  // Called when the last pass ends, or when the tween is completed from outside.
  Self& onComplete(std::function<void()> fn) { return ref_.onComplete(std::move(fn)), self(); }
  // Called when the tween is killed (also by autoKill after completing); not when its target is
  // destroyed, since then the callback could reach into what is gone.
  Self& onKill(std::function<void()> fn) { return ref_.onKill(std::move(fn)), self(); }
  // What the tween does while its owner (the tweened object, or the tweened component's object) is
  // inactive: goes on (the default), stands still, or is killed. Ignored inside a sequence.
  Self& setOwnerDeactivation(OwnerDeactivation rule) { return ref_.setOwnerDeactivation(rule), self(); }
  // The tween only changes how something looks (a bob, a pulse, a gauge trailing the real value,
  // a number popping and fading) and nothing reads its values but the drawing. A simulation frame,
  // which draws nothing, leaves the values where its first step put them until the step in which
  // it ends; it still begins and ends on time, on its end values, and calls back as always.
  // Ignored for a child of a sequence, and for a tween that calls back between its ends (an update
  // callback; a sequence's timeline callback, or a child's own callbacks) or blends: those are
  // stepped every frame whatever the mode.
  Self& setLooksOnly(bool looksOnly = true) { return ref_.setLooksOnly(looksOnly), self(); }
  // A name for logs and debugging.
  Self& setId(std::string id) { return ref_.setId(std::move(id)), self(); }

  void play() const { ref_.play(); }
  void pause() const { ref_.pause(); }
  // Back to the start values at once, then plays again (through the delay too, if asked).
  void restart(bool includeDelay = true) const { ref_.restart(includeDelay); }
  // Jumps to the end: end values, onComplete; then autoKill applies. An endless tween ends its
  // current pass.
  void complete() const { ref_.complete(); }
  void kill(bool complete = false) const { ref_.kill(complete); }
  // Back to the start values at once, paused.
  void rewind() const { ref_.rewind(); }

  // Not killed (a kept, completed tween is still active).
  bool isActive() const { return ref_.isActive(); }
  bool isPlaying() const { return ref_.isPlaying(); }
  bool isComplete() const { return ref_.isComplete(); }
  // Seconds played since the delay ended, loops included.
  float elapsed() const { return ref_.elapsed(); }
  // One pass, or all of them (infinite for endless loops).
  float duration(bool includeLoops = false) const { return ref_.duration(includeLoops); }
  std::string id() const { return ref_.id(); }

  const TweenRef& ref() const { return ref_; }

 protected:
  BasicTween() = default;
  explicit BasicTween(TweenRef ref) : ref_(std::move(ref)) {}
  Self& self() { return static_cast<Self&>(*this); }

  TweenRef ref_;
};

}  // namespace engine
