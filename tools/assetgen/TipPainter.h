#pragma once

#include "Canvas.h"

// The pictures that explain things with a few drawn words: the six tip cards, the tap hints of
// the battle field and the two prologue pages.
namespace TipPainter {

enum class Tip { TapScreen, Boost, Upgrade, TryChallenge, ChallengeRules, Costume };

Canvas tipCard(Tip tip);   // 900 x 760
Canvas tapHint();          // "TAP!" beside a tapping hand
Canvas tapFastHint();      // "TAP FAST!" for the first boss fight
Canvas prologuePage(int page);  // 1, 2: 960 x 1500

}  // namespace TipPainter
