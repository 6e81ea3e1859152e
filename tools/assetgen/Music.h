#pragma once

#include "AudioBuffer.h"

// The two music loops, made by a small sequencer (melody, bass, pad, drums from noise). Both
// wrap their note tails around to the start, so they loop without a seam.
namespace Music {

// Calm main loop: Ruvi's Tune at 112 beats a minute over twelve bars (about 26 s).
AudioBuffer mainLoop();
// Urgent boss-challenge loop: A minor, 150 beats a minute, eight bars (12.8 s).
AudioBuffer challengeLoop();
// One note of Ruvi's Tune for the shot sounds (index 0 .. 49).
AudioBuffer tuneFragment(int index);

}  // namespace Music
