#pragma once
#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/core/Math.h"

namespace engine {

template <class V>
struct Keyframe {
  float time = 0.0f;  // seconds from the start of the state
  V value{};
};

enum class Interpolation {
  Linear,  // blend between neighbouring keys
  Step,    // hold each key until the next one
};

template <class V>
concept Blendable = std::same_as<V, float> || std::same_as<V, Vec2> || std::same_as<V, Vec3> ||
                    std::same_as<V, Color>;

// Keys of one value type and the setter that puts a value on the target. Setters keep the animator
// free of the modules it animates (the drawing module supplies colour and sprite setters).
// Values that cannot be blended (names, flags) always step.
template <class V>
class KeyframeTrack : public AnimationTrack {
 public:
  using Setter = std::function<void(Object&, const V&)>;

  KeyframeTrack(std::string targetPath, std::vector<Keyframe<V>> keys, Setter setter,
                Interpolation interpolation = Interpolation::Linear)
      : AnimationTrack(std::move(targetPath)),
        keys_(std::move(keys)),
        setter_(std::move(setter)),
        interpolation_(Blendable<V> ? interpolation : Interpolation::Step) {}

  const std::vector<Keyframe<V>>& keys() const { return keys_; }

  V sample(float seconds) const {
    auto after = std::upper_bound(keys_.begin(), keys_.end(), seconds,
                                  [](float t, const Keyframe<V>& k) { return t < k.time; });
    if (after == keys_.begin()) return keys_.front().value;
    auto before = after - 1;
    if (after == keys_.end()) return before->value;
    if constexpr (Blendable<V>) {
      if (interpolation_ == Interpolation::Linear) {
        const float span = after->time - before->time;
        const float t = span > 0.0f ? (seconds - before->time) / span : 1.0f;
        return lerp(before->value, after->value, t);
      }
    }
    return before->value;
  }

  void apply(Object& target, float seconds) const override { setter_(target, sample(seconds)); }
  void applyToned(Object& target, float seconds, float swing) const override {
    if constexpr (Blendable<V>) {
      if (!keys_.empty()) {
        setter_(target, lerp(keys_.back().value, sample(seconds), swing));
        return;
      }
    }
    apply(target, seconds);
  }

  std::string problem() const override {
    if (keys_.empty()) return "track of " + describeTarget() + " has no keys";
    if (!setter_) return "track of " + describeTarget() + " has no setter";
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (!std::isfinite(keys_[i].time) || keys_[i].time < 0.0f)
        return "track of " + describeTarget() + " has a key at a negative or invalid time";
      if (i > 0 && keys_[i].time < keys_[i - 1].time)
        return "track of " + describeTarget() + " has keys out of time order";
    }
    return {};
  }

  float length() const override { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::string describeTarget() const { return targetPath().empty() ? "the animator's object" : "'" + targetPath() + "'"; }

  std::vector<Keyframe<V>> keys_;
  Setter setter_;
  Interpolation interpolation_;
};

}  // namespace engine
