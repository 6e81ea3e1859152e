// How a tween or sequence turns a point in time into values and callbacks.
#include <algorithm>
#include <cmath>

#include "engine/core/RunningWork.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

int TweenSystem::passesOf(const Slot& s) const {
  // An endless child would never let its sequence go on: inside a sequence it plays once.
  if (s.loops < 0 && s.parent >= 0) return 1;
  return s.loops;
}

bool TweenSystem::forwardPass(const Slot& s, std::int64_t pass) const {
  return !(s.loopType == LoopType::Yoyo && (pass & 1));
}

TweenSystem::Phase TweenSystem::phaseAt(const Slot& s, double t) const {
  if (s.duration <= 0.0f) return finalPhase(s);
  const int loops = passesOf(s);
  if (t < 0.0) t = 0.0;
  const double n = std::floor(t / s.duration);
  if (loops >= 0 && n >= loops) return {loops - 1, 1.0f, s.duration, true};
  const double into = std::clamp(t - n * s.duration, 0.0, static_cast<double>(s.duration));
  return {static_cast<std::int64_t>(n), static_cast<float>(into / s.duration), into, false};
}

bool TweenSystem::endsAt(const Slot& s, double local) const {
  if (s.duration > 0.0f && passesOf(s) < 0) return false;
  return phaseAt(s, local - s.delay).done;
}

bool TweenSystem::quietBetweenEnds(const Slot& s) const {
  if (s.blendable || s.onUpdate || (s.parent >= 0 && (s.onStart || s.onComplete))) return false;
  for (const auto& e : s.entries)
    if (e.child < 0 || !quietBetweenEnds(slots_[e.child])) return false;
  return true;
}

TweenSystem::Phase TweenSystem::finalPhase(const Slot& s) const {
  const int loops = passesOf(s);
  if (loops >= 0) return {std::max(loops, 1) - 1, 1.0f, s.duration, true};
  // Endless: the pass under way is the last one.
  std::int64_t pass = 0;
  if (s.isSequence) {
    pass = s.passIndex;
  } else if (s.duration > 0.0f) {
    // A time on the boundary between passes counts as the end of the earlier one.
    pass = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil((s.elapsed - s.delay) / s.duration)) - 1);
  }
  return {pass, 1.0f, s.duration, true};
}

// ---- values ----------------------------------------------------------------------------------

TweenValue TweenSystem::read(const Slot& s) const {
  switch (s.kind) {
    case TweenValueKind::Float: return TweenValue::of(std::get<detail::TweenAccessor<float>>(s.access).get());
    case TweenValueKind::Vec2: return TweenValue::of(std::get<detail::TweenAccessor<Vec2>>(s.access).get());
    case TweenValueKind::Vec3: return TweenValue::of(std::get<detail::TweenAccessor<Vec3>>(s.access).get());
    case TweenValueKind::Color: return TweenValue::of(std::get<detail::TweenAccessor<Color>>(s.access).get());
  }
  return {};
}

void TweenSystem::write(Slot& s, TweenValue v) {
  switch (s.kind) {
    case TweenValueKind::Float: std::get<detail::TweenAccessor<float>>(s.access).set(v.as<float>()); break;
    case TweenValueKind::Vec2: std::get<detail::TweenAccessor<Vec2>>(s.access).set(v.as<Vec2>()); break;
    case TweenValueKind::Vec3: std::get<detail::TweenAccessor<Vec3>>(s.access).set(v.as<Vec3>()); break;
    case TweenValueKind::Color: std::get<detail::TweenAccessor<Color>>(s.access).set(v.as<Color>()); break;
  }
}

void TweenSystem::apply(Slot& s, TweenValue v) {
  if (!s.blendable) return write(s, v);
  // Only this tween's own change since its last step goes onto whatever the value is now.
  write(s, read(s) + (v - s.last));
  s.last = v;
}

void TweenSystem::takeStartValues(Slot& s) {
  if (!s.hasFrom) s.start = read(s);
  s.change = s.relative ? s.end : s.end - s.start;
  s.last = s.start;
}

void TweenSystem::renderValue(Slot& s, Phase ph) {
  const float e = applyEase(s.ease, forwardPass(s, ph.pass) ? ph.frac : 1.0f - ph.frac);
  const float passes = s.loopType == LoopType::Incremental ? static_cast<float>(ph.pass) : 0.0f;
  // The exact end value on arrival, not a sum that may be an ulp off.
  TweenValue v = (e == 1.0f && passes == 0.0f && !s.relative) ? s.end : s.start + s.change * (passes + e);
  if (s.isJump) {
    // Each hop is a parabola over its share of the path, zero at both ends.
    const float u = e * static_cast<float>(s.jumpCount);
    const float f = u - std::floor(u);
    v.v[1] += s.jumpPower * 4.0f * f * (1.0f - f);
  }
  if (s.snapping) v = v.rounded();
  apply(s, v);
}

// ---- stepping ---------------------------------------------------------------------------------

void TweenSystem::render(std::int32_t index, double local, bool finishing) {
  Slot& s = slots_[index];  // stays in place: slots_ is a deque and release waits for the sweep
  const std::uint32_t generation = s.generation, epoch = s.epoch;
  // A callback may kill, restart or complete this tween; then this step is over.
  auto same = [&] { return s.generation == generation && s.epoch == epoch && !s.killed; };

  if (!finishing && local < s.delay) {
    if (s.parent >= 0 && s.started) rewindSilently(index);  // a child played back past its start
    return;
  }
  if (!s.started) {
    s.started = true;
    if (!s.isSequence && !s.startTaken) takeStartValues(s);
    s.startTaken = true;
    if (s.onStart) {
      RunningWork work("tween callback", s.target);
    s.onStart();
      if (!same()) return;
    }
  }
  const Phase ph = finishing ? finalPhase(s) : phaseAt(s, local - s.delay);
  if (s.isSequence) {
    renderSequence(index, ph);
    if (!same()) return;
  } else {
    renderValue(s, ph);
  }
  if (s.onUpdate) {
    RunningWork work("tween callback", s.target);
    s.onUpdate();
    if (!same()) return;
  }
  if (!ph.done) {
    s.finished = false;
    return;
  }
  if (s.finished) return;
  s.finished = true;
  if (s.parent < 0) s.playing = false;
  if (s.onComplete) {
    RunningWork work("tween callback", s.target);
    s.onComplete();
    if (!same()) return;
  }
  if (s.parent < 0 && s.autoKill) killSlot(index, false);
}

void TweenSystem::renderSequence(std::int32_t index, Phase ph) {
  Slot& s = slots_[index];
  const double d = s.duration;
  // Where on the timeline a point of a pass falls; linear keeps exact seconds, so that children
  // and callbacks placed on whole steps are met on those steps.
  auto posOf = [&](std::int64_t pass, float frac, double into) {
    const bool forward = forwardPass(s, pass);
    if (s.ease == Ease::Linear) return forward ? into : d - into;
    return d * applyEase(s.ease, forward ? frac : 1.0f - frac);
  };
  bool inclusive = false;  // whether what sits exactly at the starting point runs too
  if (!s.passOpen) {
    s.passOpen = true;
    s.passIndex = 0;
    s.passPos = 0.0;
    inclusive = true;
  }
  const double target = posOf(ph.pass, ph.frac, ph.into);
  if (ph.pass != s.passIndex) {
    // Finish the pass under way, then begin the new one (passes skipped in between do not run).
    const double passEnd = forwardPass(s, s.passIndex) ? d : 0.0;
    if (!advance(index, s.passPos, passEnd, inclusive)) return;
    const double passStart = forwardPass(s, ph.pass) ? 0.0 : d;
    if (s.loopType != LoopType::Yoyo) {
      for (std::size_t i = s.entries.size(); i-- > 0;)
        if (s.entries[i].child >= 0) rewindSilently(s.entries[i].child);
      inclusive = true;
    } else {
      if (passStart != passEnd && !advance(index, passEnd, passStart, false)) return;
      inclusive = false;  // the turning point already ran at the end of the last pass
    }
    s.passIndex = ph.pass;
    s.passPos = passStart;
  }
  if (!advance(index, s.passPos, target, inclusive)) return;
  s.passPos = target;
}

bool TweenSystem::advance(std::int32_t index, double from, double to, bool inclusive) {
  Slot& s = slots_[index];
  const std::uint32_t generation = s.generation, epoch = s.epoch;
  auto same = [&] { return s.generation == generation && s.epoch == epoch && !s.killed; };
  const std::size_t n = s.entries.size();  // fixed once started
  if (to >= from) {
    for (std::size_t i = 0; i < n; ++i) {
      detail::SequenceEntry& e = s.entries[i];
      if (e.child < 0) {
        if ((inclusive ? e.at >= from : e.at > from) && e.at <= to) {
          RunningWork work("tween callback", s.target);
          e.callback();
          if (!same()) return false;
        }
        continue;
      }
      const double a = e.at, b = a + e.length;
      if (to >= a && (from < b || (inclusive && from <= b))) {
        renderChild(e.child, to - a, e.length);
        if (!same()) return false;
      }
    }
  } else {
    for (std::size_t i = n; i-- > 0;) {
      detail::SequenceEntry& e = s.entries[i];
      if (e.child < 0) {
        if (e.at < from && e.at >= to) {
          RunningWork work("tween callback", s.target);
          e.callback();
          if (!same()) return false;
        }
        continue;
      }
      const double a = e.at, b = a + e.length;
      if (to <= b && from > a) {
        renderChild(e.child, std::max(0.0, to - a), e.length);
        if (!same()) return false;
      }
    }
  }
  return true;
}

void TweenSystem::renderChild(std::int32_t index, double local, float length) {
  // At or past its end it is placed exactly on its end values (float sums may fall just short).
  if (local >= length) {
    render(index, length, true);
  } else {
    render(index, local, false);
  }
}

void TweenSystem::rewindSilently(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.isSequence) {
    for (std::size_t i = s.entries.size(); i-- > 0;)
      if (s.entries[i].child >= 0) rewindSilently(s.entries[i].child);
    s.passOpen = false;
    s.passIndex = 0;
    s.passPos = 0.0;
  } else if (s.started) {
    renderValue(s, Phase{0, 0.0f, 0.0, false});
  }
  s.finished = false;
}

}  // namespace engine
