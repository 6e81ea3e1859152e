/*
 * Synthesises the game's sound effects and queues the jobs that hand every clip to the sink. Each
 * effect function makes a mono buffer of fixed length, mixes Synth voices into it at set times,
 * then normalises, fades the edges and returns it. Levelling has to follow the last voice, because
 * the voices add into what is already there. A function that needs noise or random positions seeds
 * an Rng of its own, so no generator state passes between jobs. The shot notes and the two loops
 * come ready-made from Music.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "ArtJobs.h"
#include "Music.h"
#include "Rng.h"
#include "Synth.h"

using Synth::Wave;

namespace {

AudioBuffer mobComes() {
  // A bubbly rising "bloop" with sparkles: a new mob pops in.
  AudioBuffer b(0.55, 1);
  Rng rng(1);
  Synth::sweep(b, 0.0, 0.28, 180, 720, 0.6, 0.2, Wave::Sine, 0.01);
  Synth::sweep(b, 0.12, 0.3, 360, 1400, 0.25, 0.12, Wave::Triangle);
  // The sparkles start at 0.22, 0.28, 0.34 and 0.40 s; the last ends at 0.52, inside the 0.55 s
  // buffer.
  for (int i = 0; i < 4; ++i) Synth::sweep(b, 0.22 + i * 0.06, 0.12, 1800 + i * 300, 2400 + i * 300, 0.12, 0.05, Wave::Sine);
  Synth::noise(b, 0.0, 0.3, 400, 4000, 0.12, 0.1, rng);
  b.normalize(0.8f);
  b.fadeEdges(0.002, 0.05);
  return b;
}

AudioBuffer mobBoom() {
  // Pop and rumble with crackles: the mob bursts.
  AudioBuffer b(0.8, 1);
  Rng rng(2);
  Synth::noise(b, 0.0, 0.8, 5000, 300, 0.9, 0.18, rng);
  Synth::sweep(b, 0.0, 0.5, 160, 40, 0.9, 0.16, Wave::Sine);
  Synth::sweep(b, 0.0, 0.08, 900, 200, 0.4, 0.04, Wave::Square);
  // Crackles start between 0.08 and 0.48 s. Position and noise come from one generator, so adding
  // a draw earlier moves the later crackles.
  for (int i = 0; i < 8; ++i) Synth::noise(b, 0.08 + rng.range(0, 0.4), 0.03, 6000, 3000, 0.3, 0.01, rng, true);
  b.normalize(0.9f);
  b.fadeEdges(0.0, 0.08);
  return b;
}

AudioBuffer ruviRoar() {
  // The tiger spirit's roar: a growling saw with wobble and breath, rising then falling.
  AudioBuffer b(0.9, 1);
  Rng rng(3);
  // Three saws at 110, 165 and 220 Hz, each weaker than the one before (gain 0.35, 0.175, 0.117).
  // They all sink to 70 % of their pitch, so the intervals between them hold.
  for (int k = 0; k < 3; ++k) {
    double base = 110 * (1 + k * 0.5);
    Synth::sweep(b, 0.0, 0.85, base, base * 0.7, 0.35 / (k + 1), 0.5, Wave::Saw, 0.06);
  }
  Synth::noise(b, 0.0, 0.85, 600, 1800, 0.5, 0.45, rng);
  // Growl: amplitude wobble at 28 Hz.
  for (std::size_t i = 0; i < b.frames(); ++i) {
    double t = static_cast<double>(i) / AudioBuffer::kRate;
    // The factor swings between 0.4 and 1.0, so the growl dips without falling silent.
    b.at(i, 0) *= static_cast<float>(0.7 + 0.3 * std::sin(2 * 3.14159265 * 28 * t));
  }
  // Added after the wobble loop, so this rising tone stays steady over the growl.
  Synth::sweep(b, 0.0, 0.4, 1200, 2600, 0.12, 0.2, Wave::Sine);
  b.normalize(0.85f);
  b.fadeEdges(0.01, 0.12);
  return b;
}

// Both tones drop three octaves in the same 0.2 s, so they stay an octave apart all the way down.
AudioBuffer challengeBeam() {
  AudioBuffer b(0.22, 1);
  Rng rng(4);
  Synth::sweep(b, 0.0, 0.2, 2400, 300, 0.5, 0.09, Wave::Square);
  Synth::sweep(b, 0.0, 0.2, 1200, 150, 0.4, 0.1, Wave::Saw);
  Synth::noise(b, 0.0, 0.1, 8000, 2000, 0.2, 0.03, rng, true);
  b.normalize(0.75f);
  b.fadeEdges(0.0, 0.02);
  return b;
}

// Equal start and end pitches make the sweeps steady tones, the sine an octave above the square.
AudioBuffer countBeep() {
  AudioBuffer b(0.25, 1);
  Synth::sweep(b, 0.0, 0.22, 880, 880, 0.6, 0.12, Wave::Square);
  Synth::sweep(b, 0.0, 0.22, 1760, 1760, 0.3, 0.08, Wave::Sine);
  b.normalize(0.7f);
  b.fadeEdges(0.002, 0.03);
  return b;
}

AudioBuffer tabOpen() {
  AudioBuffer b(0.28, 1);
  Rng rng(5);
  Synth::noise(b, 0.0, 0.22, 600, 6000, 0.35, 0.12, rng);
  Synth::sweep(b, 0.05, 0.2, 500, 1100, 0.5, 0.08, Wave::Sine);
  b.normalize(0.7f);
  b.fadeEdges(0.003, 0.03);
  return b;
}

// Mirrors tabOpen: same lengths and gains, but the noise cutoff and the tone run downwards.
AudioBuffer tabClose() {
  AudioBuffer b(0.28, 1);
  Rng rng(6);
  Synth::noise(b, 0.0, 0.22, 6000, 600, 0.35, 0.12, rng);
  Synth::sweep(b, 0.05, 0.2, 1000, 420, 0.5, 0.08, Wave::Sine);
  b.normalize(0.7f);
  b.fadeEdges(0.003, 0.03);
  return b;
}

AudioBuffer upgrade() {
  // A quick major arpeggio up with a sparkle on top.
  AudioBuffer b(0.6, 1);
  const int notes[] = {72, 76, 79, 84};
  // Notes start 0.06 s apart but last 0.2 s, so they ring over one another like a strummed chord.
  for (int i = 0; i < 4; ++i) Synth::pluck(b, i * 0.06, Synth::midiToHz(notes[i]), 0.2, 0.4, 0, 1.2);
  for (int i = 0; i < 3; ++i) Synth::sweep(b, 0.26 + i * 0.05, 0.2, 2600 + i * 400, 3200 + i * 400, 0.12, 0.06, Wave::Sine);
  b.normalize(0.8f);
  b.fadeEdges(0.0, 0.06);
  return b;
}

AudioBuffer costumeEquip() {
  AudioBuffer b(0.6, 1);
  // The four tones start together as a G major chord; the pluck below doubles its top note for a
  // clear attack.
  for (int tone : {79, 83, 86, 91}) Synth::sweep(b, 0.0, 0.58, Synth::midiToHz(tone), Synth::midiToHz(tone), 0.2, 0.25, Wave::Sine);
  Synth::pluck(b, 0.0, Synth::midiToHz(91), 0.3, 0.25);
  b.normalize(0.75f);
  b.fadeEdges(0.002, 0.08);
  return b;
}

AudioBuffer costumePaid() {
  // Cash-register "cha-ching": two bright bells and a shimmer of coins.
  AudioBuffer b(0.8, 1);
  Rng rng(7);
  Synth::noise(b, 0.0, 0.1, 3000, 8000, 0.3, 0.03, rng, true);
  // Each bell is a tone with a quieter one an octave above. The second bell enters 0.12 s after
  // the first and lasts to the very end of the buffer.
  Synth::sweep(b, 0.08, 0.6, 2093, 2093, 0.4, 0.2, Wave::Sine);
  Synth::sweep(b, 0.08, 0.6, 4186, 4186, 0.15, 0.12, Wave::Sine);
  Synth::sweep(b, 0.2, 0.6, 2637, 2637, 0.4, 0.25, Wave::Sine);
  Synth::sweep(b, 0.2, 0.6, 5274, 5274, 0.15, 0.12, Wave::Sine);
  for (int i = 0; i < 10; ++i) Synth::sweep(b, 0.25 + rng.range(0, 0.4), 0.08, 5000 + rng.range(0, 2000), 6000, 0.05, 0.03, Wave::Sine);
  b.normalize(0.8f);
  b.fadeEdges(0.0, 0.08);
  return b;
}

AudioBuffer popup() {
  AudioBuffer b(0.16, 1);
  Synth::sweep(b, 0.0, 0.15, 400, 1300, 0.7, 0.05, Wave::Sine, 0.002);
  b.normalize(0.7f);
  b.fadeEdges(0.0, 0.02);
  return b;
}

AudioBuffer refuse() {
  // "Uh-uh": two short low buzzes, the second lower, each sagging in pitch, with a dull thump
  // under the first. A tap that the game turns down.
  AudioBuffer b(0.3, 1);
  Rng rng(8);
  Synth::sweep(b, 0.0, 0.09, 233, 208, 0.45, 0.07, Wave::Square, 0.002);
  Synth::sweep(b, 0.0, 0.09, 117, 104, 0.5, 0.07, Wave::Triangle, 0.002);
  // Starts 0.03 s after the first buzz ends; that gap is what makes two separate sounds.
  Synth::sweep(b, 0.12, 0.13, 175, 147, 0.45, 0.09, Wave::Square, 0.002);
  Synth::sweep(b, 0.12, 0.13, 87, 73, 0.5, 0.09, Wave::Triangle, 0.002);
  Synth::noise(b, 0.0, 0.04, 900, 200, 0.25, 0.015, rng);
  b.normalize(0.7f);
  b.fadeEdges(0.001, 0.03);
  return b;
}

}  // namespace

// The clips: the fifty notes of the shot tune, the battle and UI sounds, and two music loops.
void ArtJobs::sounds(JobRunner& jobs, AssetSink& sink) {
  // Indices are zero-based and names one-based: index 0 becomes ruvi_bgm01_001, index 49
  // ruvi_bgm01_050. The bound equals the size of Tune::kNotes, which tuneFragment indexes without
  // a check. The sink is captured by reference and must outlive the jobs.
  jobs.add("shot tune", [&sink] {
    for (int i = 0; i < 50; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "ruvi_bgm01_%03d", i + 1);
      sink.addClip(name, Music::tuneFragment(i));
    }
  });
  jobs.add("bgm_main", [&sink] { sink.addClip("bgm_main", Music::mainLoop()); });
  jobs.add("bgm_challenge", [&sink] { sink.addClip("bgm_challenge", Music::challengeLoop()); });
  jobs.add("effects", [&sink] {
    sink.addClip("mob_comes", mobComes());
    sink.addClip("mob_boom", mobBoom());
    sink.addClip("ruvi_roar", ruviRoar());
    sink.addClip("challenge_beam", challengeBeam());
    sink.addClip("count_beep", countBeep());
  });
  jobs.add("ui clicks", [&sink] {
    sink.addClip("ui_tab_open", tabOpen());
    sink.addClip("ui_tab_close", tabClose());
    sink.addClip("ui_upgrade", upgrade());
    sink.addClip("ui_costume_equip", costumeEquip());
    sink.addClip("ui_costume_paid", costumePaid());
    sink.addClip("ui_popup", popup());
    sink.addClip("ui_refuse", refuse());
  });
}
