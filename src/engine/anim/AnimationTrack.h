#pragma once
#include <string>

namespace engine {

class Object;

// One animated property of a state: sampled at a time in seconds and applied to a target object.
// The target is found by a path relative to the animator's object ("" is the object itself).
class AnimationTrack {
 public:
  explicit AnimationTrack(std::string targetPath) : targetPath_(std::move(targetPath)) {}
  virtual ~AnimationTrack() = default;

  const std::string& targetPath() const { return targetPath_; }
  // Sets the property of target to its value at seconds into the state.
  virtual void apply(Object& target, float seconds) const = 0;
  // The same, for a flash or a shake played calmer: the value goes only `swing` (0..1) of the way
  // from the track's last key, where it comes to rest, to its keyed value. Values that cannot be
  // blended play as keyed.
  virtual void applyToned(Object& target, float seconds, float swing) const { apply(target, seconds); }
  // A flash or a shake (a colour flash, a jolt of the position): the reduced-flashes setting tones
  // it down.
  bool flash() const { return flash_; }
  void setFlash(bool on) { flash_ = on; }
  // Changes only how the target looks (its colour, alpha or picture): a simulation frame, which
  // draws nothing, leaves it out. Positions, scales and the active flag always play: colliders and
  // taps follow them.
  bool looksOnly() const { return looksOnly_; }
  void setLooksOnly(bool on) { looksOnly_ = on; }
  // What is wrong with this track (keys out of order...), or empty when it is sound.
  virtual std::string problem() const = 0;
  // Time of the last key.
  virtual float length() const = 0;

 private:
  std::string targetPath_;
  bool flash_ = false;
  bool looksOnly_ = false;
};

}  // namespace engine
