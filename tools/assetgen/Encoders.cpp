#include "Encoders.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Encoders {

namespace {
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xff);
  b.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> png(cairo_surface_t* surface) {
  std::vector<std::uint8_t> out;
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

std::vector<std::uint8_t> wav(const AudioBuffer& clip) {
  const auto& s = clip.samples();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, channels);
  put32(b, AudioBuffer::kRate);
  put32(b, AudioBuffer::kRate * channels * 2);
  put16(b, channels * 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (float v : s) {
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return b;
}

}  // namespace Encoders
