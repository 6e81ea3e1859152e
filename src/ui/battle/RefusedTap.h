#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// The game's "no" to a tap: the tapped element gives a short sideways shake and the refusal
// sound plays. Both run on real time, so they show on a paused battle too (the continue offer).
// It pays and changes nothing; the caller has already decided to refuse and keeps whatever it
// logs. Two ways to use it:
//   - a button that can be locked gets the component on its object (in a scene file:
//     {"type": "RefusedTap"}); every whole tap on it while it is not interactable is answered;
//   - code that turns a tap down (a purchase without enough silver, a continue without enough
//     tiger oil) calls RefusedTap::Refuse(buttonObject), which adds the component on first use.
// A refusal during a running shake starts the shake again from the element's resting place;
// hiding the element puts it back there at once.
class RefusedTap : public engine::Cloneable<RefusedTap> {
 public:
  // The clip from the asset archive.
  static constexpr const char* CLIP_NAME = "ui_refuse";
  // The shake: this long, this far to each side at first, dying away.
  static constexpr float SHAKE_SECONDS = 0.35f;
  static constexpr float SHAKE_UNITS = 18.0f;
  static constexpr int SHAKE_SWINGS = 4;

  RefusedTap() = default;
  // A clone made together with its button already hears that button: the listener is remapped
  // along with the clone.
  RefusedTap(const RefusedTap& other) : Cloneable<RefusedTap>(other), listening(other.listening) {}

  // The object's RefusedTap, added when it has none.
  static RefusedTap& On(engine::Object& target);
  static void Refuse(engine::Object& target) { On(target).Refuse(); }

  void Refuse();
  // True while the shake runs.
  bool IsShaking() const;

  void awake() override;
  void onDisable() override;
  std::string typeName() const override { return "RefusedTap"; }

 private:
  void settle();

  engine::Tween shake;
  float restX = 0.0f;
  bool listening = false;
  bool shaken = false;  // moved off restX by a shake not yet settled
};

}  // namespace game
