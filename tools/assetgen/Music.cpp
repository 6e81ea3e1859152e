#include "Music.h"

#include <cmath>

#include "Rng.h"
#include "Synth.h"
#include "Tune.h"

namespace Music {

using Synth::midiToHz;

AudioBuffer mainLoop() {
  const double beat = 60.0 / 112.0, bar = 4 * beat;
  const int bars = 12;
  AudioBuffer b(bars * bar, 2);
  b.setLooping(true);
  Rng rng(11);
  for (int i = 0; i < bars * 4; ++i) {
    double t = i * beat;
    // The melody in quarter notes, with an echo an octave up on the off-beat of every other bar.
    Synth::pluck(b, t, midiToHz(Tune::kNotes[i]), beat * 0.8, 0.16, -0.15, 0.6);
    Synth::flute(b, t, midiToHz(Tune::kNotes[i] - 12), beat * 0.9, 0.10, 0.2);
  }
  for (int m = 0; m < bars; ++m) {
    double t = m * bar;
    int root = Tune::kBarRoots[m], third = Tune::kBarThirds[m];
    // Bass: root on 1 and 3, fifth on the "and" of 4.
    Synth::bass(b, t, midiToHz(root - 12), beat * 1.6, 0.32);
    Synth::bass(b, t + 2 * beat, midiToHz(root - 12), beat * 1.2, 0.28);
    Synth::bass(b, t + 3.5 * beat, midiToHz(root - 5), beat * 0.4, 0.22);
    // Pad: the chord held through the bar.
    for (int tone : {root + 12, root + 12 + third, root + 19}) Synth::pad(b, t, midiToHz(tone), bar * 0.95, 0.05, 0.3);
    // Light drums.
    Synth::kick(b, t, 0.4);
    Synth::kick(b, t + 2 * beat, 0.32);
    Synth::snare(b, t + beat, 0.16, rng);
    Synth::snare(b, t + 3 * beat, 0.16, rng);
    for (int e = 0; e < 8; ++e) Synth::hat(b, t + e * beat / 2, e % 2 ? 0.05 : 0.08, e == 7, rng);
  }
  b.normalize(0.82f);
  return b;
}

AudioBuffer challengeLoop() {
  const double beat = 60.0 / 150.0, bar = 4 * beat, eighth = beat / 2;
  const int bars = 8;
  AudioBuffer b(bars * bar, 2);
  b.setLooping(true);
  Rng rng(23);
  // Am F G E, twice; the riff climbs an octave the second time round.
  const int roots[4] = {45, 41, 43, 40};
  const int riffs[4][8] = {{69, 72, 76, 81, 79, 76, 72, 76},
                           {69, 72, 77, 81, 79, 77, 72, 77},
                           {71, 74, 79, 83, 81, 79, 74, 79},
                           {71, 76, 80, 83, 81, 80, 76, 71}};
  for (int m = 0; m < bars; ++m) {
    double t = m * bar;
    int c = m % 4, lift = m >= 4 ? 12 : 0;
    for (int e = 0; e < 8; ++e) {
      Synth::pluck(b, t + e * eighth, midiToHz(riffs[c][e] + lift), eighth * 0.7, 0.15, e % 2 ? 0.3 : -0.3, 1.2);
      Synth::bass(b, t + e * eighth, midiToHz(roots[c] - 12 + (e % 4 == 3 ? 12 : 0)), eighth * 0.8, 0.3);
    }
    // Stabs of the chord on the off-beats.
    for (int s = 0; s < 4; ++s) {
      int third = c == 0 ? 3 : (c == 3 ? 4 : 4);
      for (int tone : {roots[c] + 24, roots[c] + 24 + third, roots[c] + 31})
        Synth::pluck(b, t + s * beat + eighth, midiToHz(tone), eighth * 0.5, 0.05, 0.0, 0.8);
    }
    for (int k = 0; k < 4; ++k) Synth::kick(b, t + k * beat, 0.55);
    Synth::snare(b, t + beat, 0.3, rng);
    Synth::snare(b, t + 3 * beat, 0.3, rng);
    if (m % 4 == 3) {
      Synth::snare(b, t + 3.5 * beat, 0.2, rng);
      Synth::snare(b, t + 3.75 * beat, 0.24, rng);
    }
    for (int s = 0; s < 16; ++s) Synth::hat(b, t + s * beat / 4, s % 4 == 2 ? 0.1 : 0.05, s % 8 == 6, rng);
  }
  Synth::riser(b, 7 * bar, bar, 0.12, rng);
  b.normalize(0.85f);
  return b;
}

AudioBuffer tuneFragment(int index) {
  // 0.36 s: long enough to ring between shots a quarter second apart, short enough that the
  // next shot's note cuts it cleanly.
  AudioBuffer b(0.36, 1);
  int note = Tune::kNotes[index];
  Synth::pluck(b, 0.0, midiToHz(note), 0.22, 0.5, 0, 1.0);
  // A soft octave below gives the little note some body.
  Synth::sweep(b, 0.0, 0.34, midiToHz(note - 12), midiToHz(note - 12), 0.12, 0.12, Synth::Wave::Triangle);
  b.fadeEdges(0.0, 0.02);
  return b;
}

}  // namespace Music
