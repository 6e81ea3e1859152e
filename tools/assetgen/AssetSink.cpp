/*
 * Encodes drawn pictures and sound clips and keeps the results by name until the archive is
 * written. addSprite also makes a half-size copy when wantsHalfCopy asks for one. The three add
 * methods share one mutex and may be called from several threads, but the getters return
 * references without locking, so they should be read after the adding has ended.
 */
#include "AssetSink.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "Encoders.h"

bool wantsHalfCopy(int width, int height, const SpriteLayout& layout) {
  // One inset above zero is enough to count as sliced. Otherwise the longer side decides: 512 x
  // 300 gets a copy, 511 x 511 does not.
  const bool sliced = layout.left > 0 || layout.bottom > 0 || layout.right > 0 || layout.top > 0;
  return !sliced && std::max(width, height) >= 512;
}

Canvas halfSize(const Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  // Rounded up so that an odd last row or column keeps a pixel of its own: 5 x 3 becomes 3 x 2.
  Canvas half((w + 1) / 2, (h + 1) / 2);
  cairo_surface_t* from = canvas.surface();
  cairo_surface_t* to = half.surface();
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty at the end
  // before it draws from them again.
  cairo_surface_flush(from);
  cairo_surface_flush(to);
  const unsigned char* src = cairo_image_surface_get_data(from);
  unsigned char* dst = cairo_image_surface_get_data(to);
  const int srcStride = cairo_image_surface_get_stride(from), dstStride = cairo_image_surface_get_stride(to);
  for (int y = 0; y < half.height(); ++y)
    for (int x = 0; x < half.width(); ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      unsigned count = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx, sy = 2 * y + dy;
          // At an odd edge this leaves 2 pixels, or 1 in the corner. The count cannot be 0, as the
          // pixel at (2x, 2y) is always inside.
          if (sx >= w || sy >= h) continue;
          const unsigned char* p = src + sy * srcStride + sx * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
          ++count;
        }
      unsigned char* q = dst + y * dstStride + x * 4;
      // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
    }
  cairo_surface_mark_dirty(to);
  return half;
}

void AssetSink::addSprite(const std::string& name, const Canvas& canvas, const SpriteLayout& layout) {
  SpriteRecord rec;
  rec.width = canvas.width();
  rec.height = canvas.height();
  rec.layout = layout;
  rec.png = Encoders::png(canvas.surface());
  if (wantsHalfCopy(rec.width, rec.height, layout)) {
    Canvas half = halfSize(canvas);
    rec.halfWidth = half.width();
    rec.halfHeight = half.height();
    rec.halfPng = Encoders::png(half.surface());
  }
  std::lock_guard lock(mutex_);
  // emplace leaves an existing entry alone, so after a clash the first picture stays and the
  // second is reported.
  if (!sprites_.emplace(name, std::move(rec)).second) throw std::logic_error("sprite drawn twice: " + name);
}

void AssetSink::addClip(const std::string& name, const AudioBuffer& clip) {
  ClipRecord rec;
  rec.seconds = clip.seconds();
  rec.wav = Encoders::wav(clip);
  std::lock_guard lock(mutex_);
  if (!clips_.emplace(name, std::move(rec)).second) throw std::logic_error("clip made twice: " + name);
}

// The bytes are taken by value and moved into the map. The compress flag stays beside them for
// ArchiveWriter::write to pick deflating or storing.
void AssetSink::addFile(const std::string& path, std::vector<std::uint8_t> bytes, bool compress) {
  std::lock_guard lock(mutex_);
  if (!files_.emplace(path, std::make_pair(std::move(bytes), compress)).second)
    throw std::logic_error("file added twice: " + path);
}
