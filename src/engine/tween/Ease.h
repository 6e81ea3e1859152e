#pragma once

namespace engine {

// The shape of a tween's progress over time. `OutQuad` is the default of every tween; a sequence
// defaults to `Linear` so that it does not bend the timing of tweens that carry their own ease.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress t (0..1) shaped by the ease. Every ease gives exactly 0 at 0 and 1 at 1; back and
// elastic overshoot in between. t outside 0..1 is clamped.
float applyEase(Ease ease, float t);

}  // namespace engine
