/*
 * Keeps the running animators in a list and ticks them once a frame. Each animator remembers its
 * slot, so remove() can blank it without a search. step() closes the gaps only after its loop and
 * then rewrites the slots.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {}

void AnimatorSystem::add(Animator& animator) {
  if (animator.system_) return;
  animator.system_ = this;
  animator.slot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
  if (animator.system_ != this) return;
  animators_[animator.slot_] = nullptr;
  animator.system_ = nullptr;
  animator.slot_ = -1;
  holes_ = true;
}

std::size_t AnimatorSystem::count() const {
  std::size_t n = 0;
  for (const Animator* a : animators_) n += a != nullptr;
  return n;
}

void AnimatorSystem::step() {
  const Time& time = engine_.time();
  // Hooks may switch animators on and off: removal leaves a hole, additions go past the end.
  const std::size_t n = animators_.size();
  // Goes by index because add() during a tick may reallocate the list, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->tick(time);
  if (!holes_) return;
  std::size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->slot_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
  holes_ = false;
}

}  // namespace engine
