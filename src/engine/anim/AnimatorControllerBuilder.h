#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/KeyframeTrack.h"
#include "engine/core/Math.h"

namespace engine {

// Builds a controller line by line, the way a designer reads it:
//
//   auto mob = AnimatorControllerBuilder()
//       .parameter("bDamage").parameter("bDead")
//       .state("mob_idle", 1.0f).loop()
//       .state("mob_s_damage", 0.2f).localScale("", {{0, {1.1f, 0.9f, 1}}, {0.2f, {1, 1, 1}}}).then("mob_idle")
//       .transition("mob_idle", "mob_s_damage").when("bDamage")
//       .fromAnyState("mob_boom").when("bDead")
//       .build();
//
// State settings (loop, tracks, events, then) apply to the last state named; conditions and exit
// times to the last transition. The first state is the default unless defaultState says otherwise.
// Mistakes (a setting with nothing to apply to) throw std::logic_error at once; faults of the whole
// (unknown names, bad times) throw std::invalid_argument from build().
class AnimatorControllerBuilder {
 public:
  AnimatorControllerBuilder& parameter(std::string name, bool defaultValue = false);
  AnimatorControllerBuilder& defaultState(std::string name);
  AnimatorControllerBuilder& listener(std::shared_ptr<AnimatorStateListener> listener);

  // ---- states ----
  AnimatorControllerBuilder& state(std::string name, float duration);
  AnimatorControllerBuilder& loop(bool loop = true);
  // Goes on to next by itself once this state has played to its end.
  AnimatorControllerBuilder& then(std::string next);
  AnimatorControllerBuilder& event(float time, std::string name, std::function<void(Animator&)> action = {});
  AnimatorControllerBuilder& track(std::shared_ptr<const AnimationTrack> track);
  // The track added last is a flash or a shake, which the reduced-flashes setting tones down.
  AnimatorControllerBuilder& flash();
  // The track added last changes only how its target looks (color, alpha and sprite mark theirs).
  AnimatorControllerBuilder& looksOnly();
  template <class V>
  AnimatorControllerBuilder& track(std::string targetPath, std::vector<Keyframe<V>> keys,
                                   typename KeyframeTrack<V>::Setter setter,
                                   Interpolation interpolation = Interpolation::Linear) {
    return track(std::make_shared<KeyframeTrack<V>>(std::move(targetPath), std::move(keys), std::move(setter),
                                                    interpolation));
  }
  // Tracks on what every object has.
  AnimatorControllerBuilder& localScale(std::string targetPath, std::vector<Keyframe<Vec3>> keys,
                                        Interpolation interpolation = Interpolation::Linear);
  AnimatorControllerBuilder& localPosition(std::string targetPath, std::vector<Keyframe<Vec3>> keys,
                                           Interpolation interpolation = Interpolation::Linear);
  AnimatorControllerBuilder& active(std::string targetPath, std::vector<Keyframe<bool>> keys);
  // Tracks on what the drawing module owns; it offers the setters.
  AnimatorControllerBuilder& color(std::string targetPath, std::vector<Keyframe<Color>> keys,
                                   KeyframeTrack<Color>::Setter setter);
  AnimatorControllerBuilder& alpha(std::string targetPath, std::vector<Keyframe<float>> keys,
                                   KeyframeTrack<float>::Setter setter);
  AnimatorControllerBuilder& sprite(std::string targetPath, std::vector<Keyframe<std::string>> keys,
                                    KeyframeTrack<std::string>::Setter setter);

  // ---- transitions ----
  AnimatorControllerBuilder& transition(std::string from, std::string to);
  AnimatorControllerBuilder& fromAnyState(std::string to);
  AnimatorControllerBuilder& when(std::string parameter, bool value = true);
  // Only once the state has played this far (normalized: 1 is its end).
  AnimatorControllerBuilder& afterExitTime(float normalizedTime = 1.0f);

  std::shared_ptr<const AnimatorController> build() const;

 private:
  AnimatorState& currentState(const char* what);
  AnimatorTransition& currentTransition(const char* what);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::shared_ptr<AnimatorStateListener>> listeners_;
  std::string defaultState_;
  enum class Last { None, State, Transition } last_ = Last::None;
};

}  // namespace engine
