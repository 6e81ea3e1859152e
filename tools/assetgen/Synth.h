#pragma once

#include <cstdint>

#include "AudioBuffer.h"
#include "Rng.h"

// The instruments of the game's sounds. Each voice renders one note into a buffer at a start
// time (seconds), mixing into what is there.
namespace Synth {

double midiToHz(double note);

// Bright plucky lead: pulse and saw through a closing low-pass, a bell overtone on the attack.
void pluck(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan = 0, double brightness = 1);
// Soft round lead for the calm music.
void flute(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan = 0);
// Triangle bass with a sine sub.
void bass(AudioBuffer& b, double t0, double hz, double dur, double gain);
// Detuned saw pad with slow attack and release.
void pad(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan = 0);
// Drums made from noise and swept sines.
void kick(AudioBuffer& b, double t0, double gain);
void snare(AudioBuffer& b, double t0, double gain, Rng& rng);
void hat(AudioBuffer& b, double t0, double gain, bool open, Rng& rng);
// A white-noise swell that rises into the next bar.
void riser(AudioBuffer& b, double t0, double dur, double gain, Rng& rng);

// Building blocks for the effects: a tone whose pitch moves from hz0 to hz1 (exponentially)
// with an exponential decay of `decay` seconds.
enum class Wave { Sine, Triangle, Square, Saw };
void sweep(AudioBuffer& b, double t0, double dur, double hz0, double hz1, double gain, double decay, Wave w,
           double attack = 0.003);
// Filtered noise burst: cutoff moves from c0 to c1 Hz (one-pole low-pass), decay in seconds.
void noise(AudioBuffer& b, double t0, double dur, double c0, double c1, double gain, double decay, Rng& rng,
           bool highpass = false);

}  // namespace Synth
