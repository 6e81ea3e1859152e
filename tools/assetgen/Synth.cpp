/*
 * Renders notes, drums and effect tones sample by sample and adds them to the caller's buffer. A
 * voice turns its start time into a frame index, then loops over its own length, advancing a phase
 * counted in cycles, shaping the wave with an envelope and passing the result to AudioBuffer::add.
 * Oscillator and filter state is local to the call, so voices can overlap freely. The noise voices
 * draw from the caller's Rng, so the order of those calls decides which random numbers each one
 * gets.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = AudioBuffer::kRate;

// PolyBLEP correction against aliasing of the saw and pulse edges.
double blep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per sample. Within one sample of the wrap this
  // returns a curve from 0 up to 1 before it and from -1 back to 0 after it. Subtracted from the
  // saw, it turns the jump from 1 to -1 into a passage through 0. dt must stay below 0.5 or the
  // two zones overlap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double saw(double phase, double dt) { return 2.0 * phase - 1.0 - blep(phase, dt); }

double pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  // The rising edge sits at phase 0 and is corrected by adding, the falling edge at duty by
  // subtracting. Moving the phase back by duty, and wrapping it into 0..1, puts the falling edge
  // where blep expects it.
  v += blep(phase, dt);
  double p2 = phase - duty;
  if (p2 < 0) p2 += 1.0;
  v -= blep(p2, dt);
  return v;
}

// Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jumps, so it goes without the blep
// correction.
double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

// Times before zero are clamped because converting a negative double to an unsigned type is
// undefined.
std::size_t frameAt(double t) { return static_cast<std::size_t>(std::max(0.0, t) * kRate); }

// Attack, then exponential decay, then a short release at the end of the note.
double envelope(double t, double dur, double attack, double decay, double release) {
  if (t < 0) return 0;
  double a = t < attack ? t / attack : 1.0;
  // The decay clock starts when the attack ends: during the attack the exponent is 0. A decay of 0
  // or less holds the level instead.
  double d = decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0;
  double r = t > dur ? std::max(0.0, 1.0 - (t - dur) / release) : 1.0;
  return a * d * r;
}

}  // namespace

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 and 72 about 523.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void pluck(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan, double brightness) {
  const double release = 0.05, total = dur + release;
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(total * kRate);
  // The second oscillator starts at 0.37 and runs 0.3 percent sharp, so the two drift against each
  // other and thicken the tone.
  double phase = 0, phase2 = 0.37, bell = 0, dt = hz / kRate;
  double lp = 0, lp2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    double env = envelope(t, dur, 0.002, 0.22, release);
    double osc = 0.55 * pulse(phase, dt, 0.25) + 0.45 * saw(phase2, dt * 1.003);
    // The filter opens on the attack and closes over the note: the "pluck".
    double cutoff = std::min(16000.0, (900.0 + 7000.0 * brightness * std::exp(-t / 0.07)) + hz * 1.5);
    // Turns a cutoff in Hz into a one-pole coefficient between 0 and 1. For a 440 Hz note at
    // brightness 1 the cutoff falls from 8560 Hz at the start towards 1560. Two such stages in a
    // row give a steeper slope than one.
    double k = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    lp += k * (osc - lp);
    lp2 += k * (lp - lp2);
    double v = lp2 * env;
    // An octave above the note, added after the filter and with its own fast decay, so the closing
    // filter does not dull it.
    v += 0.22 * std::sin(2 * kPi * bell) * std::exp(-t / 0.05);
    b.add(start + i, static_cast<float>(v * gain), static_cast<float>(pan));
    phase += dt;
    if (phase >= 1) phase -= 1;
    phase2 += dt * 1.003;
    if (phase2 >= 1) phase2 -= 1;
    bell += 2.0 * hz / kRate;
  }
}

void flute(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan) {
  const double release = 0.12;
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>((dur + release) * kRate);
  double phase = 0, lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    double env = envelope(t, dur, 0.02, 0.6, release);
    // Vibrato of 0.4 percent at 5.5 Hz that reaches full depth after 0.25 s, leaving the start of
    // the note straight. It bends the phase step below, so the wave stays continuous.
    double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 4);
    double osc = 0.7 * std::sin(2 * kPi * phase) + 0.3 * triangle(phase);
    lp += 0.3 * (osc - lp);
    b.add(start + i, static_cast<float>(lp * env * gain), static_cast<float>(pan));
    phase += hz * vib / kRate;
    if (phase >= 1) phase -= 1;
  }
}

void bass(AudioBuffer& b, double t0, double hz, double dur, double gain) {
  const double release = 0.04;
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>((dur + release) * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    // The 4 ms attack hides that the triangle starts at -1, which would click if it began at full
    // level.
    double env = envelope(t, dur, 0.004, 0.5, release);
    double v = 0.6 * triangle(phase) + 0.5 * std::sin(2 * kPi * phase);
    b.add(start + i, static_cast<float>(v * env * gain));
    phase += hz / kRate;
    if (phase >= 1) phase -= 1;
  }
}

void pad(AudioBuffer& b, double t0, double hz, double dur, double gain, double pan) {
  const double attack = 0.25, release = 0.4;
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>((dur + release) * kRate);
  // Separate starting phases keep the three saws from beginning in step. With the detuning, a 440
  // Hz note becomes about 438.2, 440 and 441.8 Hz, which beat slowly.
  double p[3] = {0, 0.33, 0.71};
  const double detune[3] = {0.996, 1.0, 1.004};
  double lp = 0, lp2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    // There is no decay, so the level holds between attack and release. If dur is shorter than the
    // 0.25 s attack, the release begins before full level is reached.
    double env = std::min(1.0, t / attack) * (t > dur ? std::max(0.0, 1.0 - (t - dur) / release) : 1.0);
    double osc = 0;
    for (int k = 0; k < 3; ++k) {
      double dt = hz * detune[k] / kRate;
      osc += saw(p[k], dt) / 3.0;
      p[k] += dt;
      if (p[k] >= 1) p[k] -= 1;
    }
    double c = 1.0 - std::exp(-2.0 * kPi * 1400.0 / kRate);
    lp += c * (osc - lp);
    lp2 += c * (lp - lp2);
    b.add(start + i, static_cast<float>(lp2 * env * gain), static_cast<float>(pan));
  }
}

void kick(AudioBuffer& b, double t0, double gain) {
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(0.35 * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    // Pitch drops from 155 Hz towards 45, passing about 85 after 0.03 s, which gives the thump.
    double hz = 45.0 + 110.0 * std::exp(-t / 0.03);
    double v = std::sin(2 * kPi * phase) * std::exp(-t / 0.14);
    v += 0.3 * std::exp(-t / 0.004);  // click
    b.add(start + i, static_cast<float>(v * gain));
    phase += hz / kRate;
  }
}

void snare(AudioBuffer& b, double t0, double gain, Rng& rng) {
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(0.25 * kRate);
  double phase = 0, lp = 0, hp = 0, prev = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    double white = rng.signedUnit();
    lp += 0.5 * (white - lp);
    // High-passes the already low-passed noise, leaving a middle band. It needs the previous
    // low-pass value, so prev is updated only afterwards.
    hp = 0.9 * (hp + lp - prev);
    prev = lp;
    double v = 0.8 * hp * std::exp(-t / 0.07) + 0.5 * std::sin(2 * kPi * phase) * std::exp(-t / 0.04);
    b.add(start + i, static_cast<float>(v * gain));
    phase += 190.0 / kRate;
  }
}

void hat(AudioBuffer& b, double t0, double gain, bool open, Rng& rng) {
  double decay = open ? 0.12 : 0.025;
  // Six decay times bring the level to about 0.0025, so stopping there is not heard as a cut: 0.72
  // s when open, 0.15 s when closed.
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(decay * 6 * kRate);
  double hp = 0, prev = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate;
    double white = rng.signedUnit();
    hp = 0.6 * (hp + white - prev);
    prev = white;
    b.add(start + i, static_cast<float>(hp * std::exp(-t / decay) * gain), 0.25f);
  }
}

void riser(AudioBuffer& b, double t0, double dur, double gain, Rng& rng) {
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(dur * kRate);
  double lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate, x = t / dur;
    // Brightness and loudness both grow with x squared. Halfway through, the cutoff is 2550 Hz and
    // the gain a quarter. There is no release, so the swell stops near its peak.
    double cutoff = 300.0 + 9000.0 * x * x;
    double k = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    lp += k * (rng.signedUnit() - lp);
    b.add(start + i, static_cast<float>(lp * x * x * gain));
  }
}

void sweep(AudioBuffer& b, double t0, double dur, double hz0, double hz1, double gain, double decay, Wave w,
           double attack) {
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(dur * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate, x = t / dur;
    // Interpolates by ratio, so equal times cover equal musical intervals: 180 to 720 Hz passes
    // 360 at the halfway point. Both pitches must be positive.
    double hz = hz0 * std::pow(hz1 / hz0, x);
    double dt = hz / kRate;
    double v = 0;
    switch (w) {
      case Wave::Sine: v = std::sin(2 * kPi * phase); break;
      case Wave::Triangle: v = triangle(phase); break;
      case Wave::Square: v = pulse(phase, dt, 0.5); break;
      case Wave::Saw: v = saw(phase, dt); break;
    }
    // The last factor fades the final 10 ms to zero, since a long decay would otherwise end in a
    // click.
    double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.01);
    b.add(start + i, static_cast<float>(v * env * gain));
    phase += dt;
    if (phase >= 1) phase -= 1;
  }
}

void noise(AudioBuffer& b, double t0, double dur, double c0, double c1, double gain, double decay, Rng& rng,
           bool highpass) {
  std::size_t start = frameAt(t0), n = static_cast<std::size_t>(dur * kRate);
  double lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = i / kRate, x = t / dur;
    double cutoff = c0 * std::pow(c1 / c0, x);
    double k = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    double white = rng.signedUnit();
    lp += k * (white - lp);
    // Subtracting the low-passed part leaves what lies above the cutoff, so one filter serves both
    // modes.
    double v = highpass ? white - lp : lp;
    double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.01);
    b.add(start + i, static_cast<float>(v * env * gain));
  }
}

}  // namespace Synth
