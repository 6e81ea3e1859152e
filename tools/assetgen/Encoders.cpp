/*
 * Builds PNG bytes from a Cairo image surface and WAV bytes from an audio buffer, both wholly in
 * memory. A picture is turned into straight-alpha rows, filtered three ways with a trial
 * compression of each, and framed as chunks; sound is written in one pass behind a 44-byte header.
 * PNG numbers go out highest byte first and WAV numbers lowest byte first, so the helpers for one
 * must not serve the other.
 */
#include "Encoders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <zlib.h>

namespace Encoders {

namespace {
void putBe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back((v >> (8 * i)) & 0xff);
}

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xff);
  b.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
// Exactly four characters are read and no terminator is written, which is why "fmt " carries a
// trailing space.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> png(cairo_surface_t* surface) {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) throw std::runtime_error("PNG needs ARGB32");
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  // Straight RGBA rows.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> raw(row * h);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* dst = raw.data() + row * y;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = src[x];
      unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 0 && a != 255) {  // Cairo keeps colours premultiplied.
        // Adding a / 2 rounds to nearest: with a = 128 and r = 64, (16320 + 64) / 128 gives 128. A
        // channel above its alpha would pass 255, hence the clamp below.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      } else if (a == 0) {
        r = g = b = 0;
      }
      dst[4 * x] = static_cast<std::uint8_t>(std::min(r, 255u));
      dst[4 * x + 1] = static_cast<std::uint8_t>(std::min(g, 255u));
      dst[4 * x + 2] = static_cast<std::uint8_t>(std::min(b, 255u));
      dst[4 * x + 3] = static_cast<std::uint8_t>(a);
    }
  }
  // Every row behind the same filter byte: none (0), the pixel to the left (1) or the one above
  // (2), whichever packs the picture smallest. Paeth filtering packs this art's flat areas and hard
  // edges no smaller, and undoing it costs the game's decoder more than twice the work per pixel.
  std::vector<std::uint8_t> filtered((row + 1) * h), packed;
  for (std::uint8_t filter : {0, 1, 2}) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* cur = raw.data() + row * y;
      std::uint8_t* out = filtered.data() + (row + 1) * y;
      out[0] = filter;
      for (std::size_t i = 0; i < row; ++i) {
        // Neighbours come from raw, not from filtered, and count as 0 outside the picture; four
        // bytes back is the same channel of the pixel to the left.
        const int predicted = filter == 1 ? (i >= 4 ? cur[i - 4] : 0) : filter == 2 ? (y > 0 ? cur[i - row] : 0) : 0;
        // Differences wrap modulo 256: 10 after 250 is stored as 16, and the decoder's 250 + 16
        // wraps back to 10.
        out[1 + i] = static_cast<std::uint8_t>(cur[i] - predicted);
      }
    }
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> candidate(size);
    if (compress2(candidate.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), 6) != Z_OK)
      throw std::runtime_error("PNG compression failed");
    candidate.resize(size);
    if (packed.empty() || candidate.size() < packed.size()) packed = std::move(candidate);
  }

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
    putBe32(out, static_cast<std::uint32_t>(body.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers type and body but not the length, so start is taken after the length is
    // written.
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putBe32(out, static_cast<std::uint32_t>(crc));
  };
  std::vector<std::uint8_t> ihdr;
  putBe32(ihdr, static_cast<std::uint32_t>(w));
  putBe32(ihdr, static_cast<std::uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
  chunk("IHDR", ihdr);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

std::vector<std::uint8_t> wav(const AudioBuffer& clip) {
  const auto& s = clip.samples();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // RIFF's size leaves out its own first 8 bytes, 44 - 8 = 36.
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
    // Clamping first keeps the result within 16 bits: 0.5 becomes 16384 and -1.0 becomes -32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return b;
}

}  // namespace Encoders
