/*
 * Turns calls on a tween handle into changes to the pooled slot it names. Each call looks the slot
 * up afresh by index and generation, so a handle kept after its tween was killed finds nothing and
 * falls through. Setters write plain fields for later steps to read, while play, pause, restart,
 * complete, kill and rewind go to the system, which also has to care for sequences, targets and
 * callbacks.
 */
#include "engine/tween/TweenRef.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/tween/TweenSystem.h"

namespace engine {

TweenRef::TweenRef(TweenSystem* system, std::int32_t index, std::uint32_t generation)
    : system_(system), index_(index), generation_(generation) {}

detail::TweenSlot* TweenRef::slot() const {
  // Two things can make this null: the system is gone, or the slot no longer holds the tween of
  // this generation.
  TweenSystem* sys = system_.get();
  return sys ? sys->live(index_, generation_) : nullptr;
}

void TweenRef::setEase(Ease ease) const {
  if (auto* s = slot()) s->ease = ease;
}

void TweenRef::setDelay(float seconds) const {
  // Checked before the slot is looked up, so a bad delay throws even on a stale handle. The finite
  // test also catches NaN, which the comparison with zero would let through.
  if (!std::isfinite(seconds) || seconds < 0.0f)
    throw std::invalid_argument("tween: a delay must be a finite number of seconds, not negative");
  if (auto* s = slot()) s->delay = seconds;
}

void TweenRef::setLoops(int count, LoopType type) const {
  if (count < -1) throw std::invalid_argument("tween: loops must be -1 (endless) or a count of passes");
  if (auto* s = slot()) {
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
}

void TweenRef::setRealTime(bool real) const {
  if (auto* s = slot()) s->realTime = real;
}

void TweenRef::setAutoKill(bool autoKill) const {
  if (auto* s = slot()) s->autoKill = autoKill;
}

void TweenRef::setRelative(bool relative) const {
  if (auto* s = slot()) s->relative = relative;
}

void TweenRef::setSnapping(bool snapping) const {
  if (auto* s = slot()) s->snapping = snapping;
}

void TweenRef::setBlendable(bool blendable) const {
  if (auto* s = slot()) s->blendable = blendable;
}

void TweenRef::setLooksOnly(bool looksOnly) const {
  if (auto* s = slot()) s->looksOnly = looksOnly;
}

void TweenRef::setFrom(TweenValue value, TweenValueKind kind) const {
  auto* s = slot();
  if (!s) return;
  if (s->isSequence) throw std::logic_error("tween: a sequence has no start value");
  // A single number starts every component of a vector tween (a uniform scale from 1).
  if (kind == TweenValueKind::Float && (s->kind == TweenValueKind::Vec2 || s->kind == TweenValueKind::Vec3)) {
    // For example, 1 becomes {1, 1, 1, 0} for a Vec3 tween and {1, 1, 0, 0} for a Vec2 tween. The
    // kind is changed along with it so that the check below passes.
    value = TweenValue{{value.v[0], value.v[0], s->kind == TweenValueKind::Vec3 ? value.v[0] : 0.0f, 0.0f}};
    kind = s->kind;
  }
  if (s->kind != kind) throw std::logic_error("tween: the start value is not of the tween's own kind");
  s->start = value;
  s->last = value;
  s->hasFrom = true;
  // Once the start has been read, the change was worked out from the old start and must follow the
  // new one. With an end of 10 and a new start of 4 it becomes 6, or stays 10 if the tween is
  // relative.
  if (s->startTaken) s->change = s->relative ? s->end : s->end - s->start;
  if (system_->targetsAlive(index_)) system_->write(*s, value);
}

void TweenRef::onStart(std::function<void()> fn) const {
  if (auto* s = slot()) s->onStart = std::move(fn);
}
void TweenRef::onUpdate(std::function<void()> fn) const {
  if (auto* s = slot()) s->onUpdate = std::move(fn);
}
void TweenRef::onComplete(std::function<void()> fn) const {
  if (auto* s = slot()) s->onComplete = std::move(fn);
}
void TweenRef::onKill(std::function<void()> fn) const {
  if (auto* s = slot()) s->onKill = std::move(fn);
}
void TweenRef::setId(std::string id) const {
  if (auto* s = slot()) s->id = std::move(id);
}

void TweenRef::setOwnerDeactivation(OwnerDeactivation rule) const {
  if (auto* s = slot()) s->onOwnerDeactivated = rule;
}

void TweenRef::play() const {
  if (slot()) system_->playSlot(index_);
}
void TweenRef::pause() const {
  if (slot()) system_->pauseSlot(index_);
}
void TweenRef::restart(bool includeDelay) const {
  if (slot()) system_->restartSlot(index_, includeDelay);
}
void TweenRef::complete() const {
  if (slot()) system_->completeSlot(index_);
}
void TweenRef::kill(bool complete) const {
  if (slot()) system_->killSlot(index_, complete);
}
void TweenRef::rewind() const {
  if (slot()) system_->rewindSlot(index_);
}

bool TweenRef::isActive() const { return slot() != nullptr; }

bool TweenRef::isPlaying() const {
  auto* s = slot();
  // A tween waiting out its delay counts as playing, since the flag is set from creation.
  return s && s->playing && !s->finished;
}

bool TweenRef::isComplete() const {
  auto* s = slot();
  return s && s->finished;
}

float TweenRef::elapsed() const {
  auto* s = slot();
  if (!s) return 0.0f;
  // The slot's clock includes the delay, so it is taken off and held at zero while the delay runs.
  // With a delay of 0.5, two passes of 1 second and a clock of 3, played is 2.5 and the result is
  // capped at 2.
  const double played = std::max(0.0, s->elapsed - s->delay);
  const double full = s->loops < 0 ? played : static_cast<double>(s->duration) * s->loops;
  return static_cast<float>(std::min(played, full));
}

float TweenRef::duration(bool includeLoops) const {
  auto* s = slot();
  if (!s) return 0.0f;
  if (!includeLoops) return s->duration;
  if (s->loops < 0) return std::numeric_limits<float>::infinity();
  return s->duration * static_cast<float>(s->loops);
}

std::string TweenRef::id() const {
  auto* s = slot();
  return s ? s->id : std::string();
}

}  // namespace engine
