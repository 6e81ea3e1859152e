#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "AudioBuffer.h"

// Byte encodings of what the archive stores.
namespace Encoders {

// Straight-alpha RGBA PNG (Cairo un-premultiplies while writing).
std::vector<std::uint8_t> png(cairo_surface_t* surface);

// 16-bit PCM WAV at 44100 Hz, mono or stereo.
std::vector<std::uint8_t> wav(const AudioBuffer& clip);

}  // namespace Encoders
