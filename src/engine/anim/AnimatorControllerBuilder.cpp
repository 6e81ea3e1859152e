/*
 * Gathers parameters, states and transitions as plain lists through chained calls and hands them
 * to a new controller in build(). last_ records whether a state or a transition was named last,
 * which decides what the following settings apply to and which of them throw. The typed track
 * helpers all pass through track(), which appends to the current state. Names stay as text here,
 * so a transition may refer to a state added later in the chain.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <stdexcept>

#include "engine/core/Object.h"

namespace engine {

// The id is left at 0 for the controller to fill in.
AnimatorControllerBuilder& AnimatorControllerBuilder::parameter(std::string name, bool defaultValue) {
  parameters_.push_back({std::move(name), defaultValue});
  return *this;
}

// Leaves last_ alone, as parameter() and listener() do, so it can stand between a state and its
// settings. The last call wins.
AnimatorControllerBuilder& AnimatorControllerBuilder::defaultState(std::string name) {
  defaultState_ = std::move(name);
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::listener(std::shared_ptr<AnimatorStateListener> listener) {
  listeners_.push_back(std::move(listener));
  return *this;
}

// Once transition() or fromAnyState() has been called, state settings throw until the next
// state(). The reference is good only until another state is appended, which may move the list.
AnimatorState& AnimatorControllerBuilder::currentState(const char* what) {
  if (last_ != Last::State) throw std::logic_error(std::string("animator controller builder: ") + what + " needs a state() first");
  return states_.back();
}

AnimatorTransition& AnimatorControllerBuilder::currentTransition(const char* what) {
  if (last_ != Last::Transition)
    throw std::logic_error(std::string("animator controller builder: ") + what + " needs a transition() first");
  return transitions_.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::state(std::string name, float duration) {
  AnimatorState s;
  s.name = std::move(name);
  s.duration = duration;
  states_.push_back(std::move(s));
  last_ = Last::State;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::loop(bool loop) {
  currentState("loop()").loop = loop;
  return *this;
}

// Adds a transition with exit time 1 and no conditions. last_ stays on the state, so a when()
// straight after it cannot narrow this transition; use transition() with afterExitTime() for that.
AnimatorControllerBuilder& AnimatorControllerBuilder::then(std::string next) {
  AnimatorTransition t;
  t.from = currentState("then()").name;
  t.to = std::move(next);
  t.exitTime = 1.0f;
  transitions_.push_back(std::move(t));
  // Further state settings still belong to this state.
  return *this;
}

// time is in seconds from the state's start, unlike the normalized exit times, and repeats in each
// loop of a looping state.
AnimatorControllerBuilder& AnimatorControllerBuilder::event(float time, std::string name,
                                                            std::function<void(Animator&)> action) {
  currentState("event()").events.push_back({time, std::move(name), std::move(action)});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::track(std::shared_ptr<const AnimationTrack> track) {
  currentState("track()").tracks.push_back(std::move(track));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::flash() {
  AnimatorState& state = currentState("flash()");
  if (state.tracks.empty()) throw std::logic_error("animator controller builder: flash() follows the track it marks");
  // The builder made the track and nobody else holds it yet: it is frozen once the controller is built.
  std::const_pointer_cast<AnimationTrack>(state.tracks.back())->setFlash(true);
  // Animator::applyTracks() reads the flash setting only for states with this mark; without it the
  // track would play at full swing.
  state.hasFlash = true;
  return *this;
}

// Each key replaces the whole scale, so an axis that should not move still needs its normal value
// in the keys.
AnimatorControllerBuilder& AnimatorControllerBuilder::localScale(std::string targetPath, std::vector<Keyframe<Vec3>> keys,
                                                                 Interpolation interpolation) {
  return track<Vec3>(std::move(targetPath), std::move(keys),
                     [](Object& o, const Vec3& v) { o.transform().localScale = v; }, interpolation);
}

// Keys are absolute local positions, not offsets from where the object stands.
AnimatorControllerBuilder& AnimatorControllerBuilder::localPosition(std::string targetPath,
                                                                    std::vector<Keyframe<Vec3>> keys,
                                                                    Interpolation interpolation) {
  return track<Vec3>(std::move(targetPath), std::move(keys),
                     [](Object& o, const Vec3& v) { o.transform().localPosition = v; }, interpolation);
}

// A bool cannot be blended, so the value switches at its key. With an empty path this acts on the
// animator's own object, and once that is inactive the animator no longer steps, so a later key
// cannot turn it back on.
AnimatorControllerBuilder& AnimatorControllerBuilder::active(std::string targetPath, std::vector<Keyframe<bool>> keys) {
  return track<bool>(std::move(targetPath), std::move(keys), [](Object& o, const bool& v) { o.setActive(v); },
                     Interpolation::Step);
}

// looksOnly() marks the track added last, so it has to follow track() directly. A flash() chained
// after this call still finds the same track.
AnimatorControllerBuilder& AnimatorControllerBuilder::color(std::string targetPath, std::vector<Keyframe<Color>> keys,
                                                            KeyframeTrack<Color>::Setter setter) {
  track<Color>(std::move(targetPath), std::move(keys), std::move(setter));
  return looksOnly();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::alpha(std::string targetPath, std::vector<Keyframe<float>> keys,
                                                            KeyframeTrack<float>::Setter setter) {
  track<float>(std::move(targetPath), std::move(keys), std::move(setter));
  return looksOnly();
}

// Picture names cannot be blended either, so they change in steps at their keys.
AnimatorControllerBuilder& AnimatorControllerBuilder::sprite(std::string targetPath,
                                                             std::vector<Keyframe<std::string>> keys,
                                                             KeyframeTrack<std::string>::Setter setter) {
  track<std::string>(std::move(targetPath), std::move(keys), std::move(setter), Interpolation::Step);
  return looksOnly();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::looksOnly() {
  // As flash(): the track was just made here and is frozen once the controller is built.
  std::const_pointer_cast<AnimationTrack>(currentState("looksOnly()").tracks.back())->setLooksOnly(true);
  return *this;
}

// An empty from is how a transition from any state is stored, so one passed here by mistake is
// refused rather than quietly applying everywhere.
AnimatorControllerBuilder& AnimatorControllerBuilder::transition(std::string from, std::string to) {
  if (from.empty()) throw std::logic_error("animator controller builder: transition() needs a state to start at; use fromAnyState()");
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  last_ = Last::Transition;
  return *this;
}

// Leaves from empty. The controller tries these before a state's own transitions, so they win when
// both match.
AnimatorControllerBuilder& AnimatorControllerBuilder::fromAnyState(std::string to) {
  AnimatorTransition t;
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  last_ = Last::Transition;
  return *this;
}

// Repeated calls add up, and all conditions must hold together. For either-or, add a second
// transition between the same states.
AnimatorControllerBuilder& AnimatorControllerBuilder::when(std::string parameter, bool value) {
  currentTransition("when()").conditions.push_back({std::move(parameter), value});
  return *this;
}

// Works together with when(): both must be met. For a 0.4 s state, 0.5 means from 0.2 s on.
// Without conditions the transition then fires by itself.
AnimatorControllerBuilder& AnimatorControllerBuilder::afterExitTime(float normalizedTime) {
  currentTransition("afterExitTime()").exitTime = normalizedTime;
  return *this;
}

// Copies the lists, so the builder can be extended and built again; the controllers made this way
// share the same track and listener objects.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() const {
  return std::make_shared<const AnimatorController>(parameters_, states_, transitions_, defaultState_, listeners_);
}

}  // namespace engine
