#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/OwnerDeactivation.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenSystem;
namespace detail {
struct TweenSlot;
}

// The plain, untyped handle under Tween and Sequence: the system (weakly), a slot and the slot's
// generation. Once the tween is killed and swept, or the system is gone, every call does nothing
// and every query answers "not active".
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(TweenSystem* system, std::int32_t index, std::uint32_t generation);

  void setEase(Ease ease) const;
  void setDelay(float seconds) const;
  void setLoops(int count, LoopType type) const;
  void setRealTime(bool real) const;
  void setAutoKill(bool autoKill) const;
  void setRelative(bool relative) const;
  void setSnapping(bool snapping) const;
  void setBlendable(bool blendable) const;
  void setLooksOnly(bool looksOnly) const;
  void setFrom(TweenValue value, TweenValueKind kind) const;
  void onStart(std::function<void()> fn) const;
  void onUpdate(std::function<void()> fn) const;
  void onComplete(std::function<void()> fn) const;
  void onKill(std::function<void()> fn) const;
  void setId(std::string id) const;
  void setOwnerDeactivation(OwnerDeactivation rule) const;

  void play() const;
  void pause() const;
  void restart(bool includeDelay) const;
  void complete() const;
  void kill(bool complete) const;
  void rewind() const;

  bool isActive() const;
  bool isPlaying() const;
  bool isComplete() const;
  float elapsed() const;
  float duration(bool includeLoops) const;
  std::string id() const;

  TweenSystem* system() const { return system_.get(); }
  std::int32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }
  // The live slot, or null when the handle is stale or its tween was killed.
  detail::TweenSlot* slot() const;

 private:
  Handle<TweenSystem> system_;
  std::int32_t index_ = -1;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
