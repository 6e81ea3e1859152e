#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "AudioBuffer.h"

// Byte encodings of what the archive stores.
namespace Encoders {

// Straight-alpha 8-bit RGBA PNG, also for pictures without transparency (Cairo's own writer
// would drop the alpha channel of those).
std::vector<std::uint8_t> png(cairo_surface_t* surface);

// 16-bit PCM WAV at 44100 Hz, mono or stereo.
std::vector<std::uint8_t> wav(const AudioBuffer& clip);

}  // namespace Encoders
