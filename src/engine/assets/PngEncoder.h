#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Encodes straight RGBA pixels (rows top to bottom, width * 4 bytes each) as an 8-bit RGBA PNG
// into out. False, with what went wrong in problem, when it cannot.
bool encodePng(const std::uint8_t* rgba, int width, int height, std::string& out, std::string& problem);

}  // namespace engine
