#pragma once

#include <array>

// "Ruvi's Tune": the game's one melody. Normal-play shots play it a note at a time
// (ruvi_bgm01_001 .. _050), and the calm music carries it too, so the shots sing along.
namespace Tune {

// MIDI note numbers, C major.
constexpr std::array<int, 50> kNotes = {
    76, 79, 81, 79, 76, 74, 72, 74,   // E G A G  E D C D
    76, 79, 81, 84, 83, 79, 81, 79,   // E G A C' B G A G
    77, 81, 84, 81, 79, 76, 72, 76,   // F A C' A G E C E
    74, 77, 81, 79, 77, 76, 74, 67,   // D F A G  F E D G,
    76, 79, 81, 79, 76, 74, 72, 74,   // the opening again
    76, 79, 84, 86, 88, 86, 84, 79,   // rising to the top: E G C' D' E' D' C' G
    81, 84};                          // A C' leads back to the start

// Root note (MIDI, bass octave) of the chord under each bar of four melody notes.
constexpr std::array<int, 13> kBarRoots = {48, 43, 45, 43, 41, 48, 50, 43, 48, 43, 41, 43, 48};
// Minor or major third above the root for each bar (3 or 4 semitones).
constexpr std::array<int, 13> kBarThirds = {4, 4, 3, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4};

}  // namespace Tune
