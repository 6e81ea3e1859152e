#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/OwnerDeactivation.h"
#include "engine/tween/TweenValue.h"

namespace engine {
class Object;
}

namespace engine::detail {

template <class T>
struct TweenAccessor {
  std::function<T()> get;
  std::function<void(T)> set;
};
using TweenAccessors = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vec2>,
                                    TweenAccessor<Vec3>, TweenAccessor<Color>>;

// One thing placed on a sequence's timeline: a child tween or a callback.
struct SequenceEntry {
  float at = 0.0f;          // start on the sequence's timeline, seconds
  float length = 0.0f;      // the child's delay plus all its passes
  std::int32_t child = -1;  // slot of the child, -1 for a callback
  std::function<void()> callback;
};

// The state of one tween or sequence. Slots are pooled by the TweenSystem and reused; the
// generation tells a handle whether the slot still holds its tween.
struct TweenSlot {
  std::uint32_t generation = 1;
  // Bumped whenever the tween's clock is moved from outside (restart, rewind, complete, kill), so
  // a step that is interrupted by a callback doing so stops instead of carrying on with old state.
  std::uint32_t epoch = 0;

  bool inUse = false;
  bool killed = false;
  bool playing = true;
  bool started = false;   // start values taken, onStart called
  bool startTaken = false;  // start values read (at the top of the step in which it begins)
  bool finished = false;  // reached its end, onComplete called
  bool isSequence = false;
  bool hasFrom = false;
  bool relative = false;
  bool snapping = false;
  bool blendable = false;
  bool realTime = false;
  bool autoKill = true;
  bool isJump = false;
  bool looksOnly = false;  // only how something looks: a simulation frame leaves its value alone
  bool passOpen = false;  // sequence: a pass is under way (its first step includes time 0)

  std::int32_t parent = -1;  // owning sequence, -1 for a tween of its own
  const Tracked* target = nullptr;
  std::shared_ptr<Lifetime> targetLife;
  // The object the tween belongs to (the target, or the target component's object); null for a
  // target that is neither. ownerLife is the owner's Object::lifeGeneration when it was made.
  Object* owner = nullptr;
  std::uint32_t ownerLife = 0;
  OwnerDeactivation onOwnerDeactivated = OwnerDeactivation::Keep;
  // Linked in the system's lists by owner (by target when there is no owner): listKey names the
  // list, one per owner.
  bool indexed = false;
  const Tracked* listKey = nullptr;
  std::int32_t prevOfOwner = -1;
  std::int32_t nextOfOwner = -1;

  float delay = 0.0f;
  float duration = 0.0f;  // one pass
  int loops = 1;          // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double elapsed = 0.0;   // since play began, delay included

  TweenValueKind kind = TweenValueKind::Float;
  TweenValue start, end, change, last;
  float jumpPower = 0.0f;
  int jumpCount = 0;
  TweenAccessors access;

  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::string id;

  std::vector<SequenceEntry> entries;
  float lastInsertAt = 0.0f;
  std::int64_t passIndex = 0;
  double passPos = 0.0;

  // Back to a fresh slot; keeps the generation (bumped by the caller) and vector capacity.
  void reset() {
    const std::uint32_t gen = generation;
    std::vector<SequenceEntry> keep = std::move(entries);
    keep.clear();
    *this = TweenSlot{};
    generation = gen;
    entries = std::move(keep);
  }
};

}  // namespace engine::detail
