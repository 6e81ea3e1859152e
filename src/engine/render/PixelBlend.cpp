/*
 * Blends straight-alpha pixels into a surface on the CPU, either one to one or turned, scaled,
 * mirrored and tinted. Both draws cut the work down to the clip and the target, then go row by
 * row; blendRow does the mixing for both, with SSE2 where it is compiled in and blendPixel for the
 * rest. The transformed draw works backwards from target pixels to picture positions and fills a
 * short buffer that blendRow treats like picture pixels. Callers check canDrawOnto and canDraw
 * first, as the draws read the surfaces unchecked.
 */
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/PixelFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 * 255.
inline unsigned div255(unsigned x) {
  // Adding 128 rounds to the nearest: 127 gives 0, 128 gives 1, 65025 gives 255. The largest value
  // on the way is 65407, so the same steps fit the 16-bit lanes of div255v.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// fade scales the source alpha first, so only an unfaded opaque pixel takes the plain copy.
// Channels 200 over 100 at a = 128 sum to 200 * 128 + 100 * 127 = 38300, which comes out as 150.
inline Uint32 blendPixel(Uint32 s, Uint32 d, unsigned fade) {
  unsigned a = s >> 24;
  if (fade != 255) a = div255(a * fade);
  if (a == 0) return d;
  if (a == 255) return s | 0xff000000u;
  const unsigned ia = 255 - a;
  const unsigned r = div255(((s >> 16) & 0xff) * a + ((d >> 16) & 0xff) * ia);
  const unsigned g = div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * ia);
  const unsigned b = div255((s & 0xff) * a + (d & 0xff) * ia);
  const unsigned alpha = div255(255 * a + (d >> 24) * ia);
  return alpha << 24 | r << 16 | g << 8 | b;
}

void blendRow(const Uint32* src, Uint32* dst, int n, unsigned fade) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i c255 = _mm_set1_epi16(255);
  // The alpha channel blends as if the source alpha channel were 255: a + d * (255 - a) / 255.
  const __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i fade16 = _mm_set1_epi16(static_cast<short>(fade));
  auto div255v = [&](__m128i v) {
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  auto half = [&](__m128i s, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    if (fade != 255) a = div255v(_mm_mullo_epi16(a, fade16));
    // Must come after a was taken out of s, or every pixel would count as opaque. The two weights
    // add up to 255, so the sum stays within 65025 and fits an unsigned 16-bit word.
    s = _mm_or_si128(s, alphaWords);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
    return div255v(sum);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
    // An opaque group is stored without reading the target, but only unfaded: any lower fade makes
    // it translucent.
    if (fade == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
  }
#endif
  // Finishes the last pixels, three at most, or the whole row without SSE2. Both routes round
  // alike, so no seam shows.
  for (; x < n; ++x) dst[x] = blendPixel(src[x], dst[x], fade);
}

}  // namespace

bool PixelBlend::canDrawOnto(const SDL_Surface* target) {
  if (!target || !target->pixels || SDL_MUSTLOCK(target)) return false;
  const SDL_PixelFormat* f = target->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u && f->Bmask == 0x000000ffu &&
         (f->Amask == 0 || f->Amask == 0xff000000u);
}

bool PixelBlend::canDraw(const SDL_Surface* picture) {
  return picture && picture->pixels && picture->format->format == kPicturePixelFormat;
}

void PixelBlend::draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& from,
                      int x, int y, Uint8 alpha, bool copy) {
  if (alpha == 0) return;
  // The part of the picture that exists, then where it lands inside the clip and the target.
  SDL_Rect part = from;
  const SDL_Rect whole{0, 0, picture->w, picture->h};
  if (!SDL_IntersectRect(&part, &whole, &part)) return;
  // Cutting the part at its left or top moves the landing point by as much: from.x = -2 becomes
  // part.x = 0 and x grows by 2, so the other pixels keep their places.
  x += part.x - from.x;
  y += part.y - from.y;
  SDL_Rect at{x, y, part.w, part.h};
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&at, &inside, &at)) return;
  // Columns lost to the clip are skipped in the picture too: with x = -3 and a clip starting at 0,
  // sx is part.x + 3.
  const int sx = part.x + (at.x - x), sy = part.y + (at.y - y);

  const auto* srcBase = static_cast<const Uint8*>(picture->pixels);
  auto* dstBase = static_cast<Uint8*>(target->pixels);
  for (int row = 0; row < at.h; ++row) {
    const auto* src = reinterpret_cast<const Uint32*>(srcBase + (sy + row) * picture->pitch) + sx;
    auto* dst = reinterpret_cast<Uint32*>(dstBase + (at.y + row) * target->pitch) + at.x;
    if (copy && alpha == 255)
      std::memcpy(dst, src, std::size_t(at.w) * 4);
    else
      blendRow(src, dst, at.w, alpha);
  }
}

// Goes over the turned rectangle's bounding box and asks of each target pixel where it came from
// in the picture, so enlarging or turning leaves no holes.
void PixelBlend::drawTransformed(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                                 const SDL_Rect& from, const SDL_FRect& dst, double angle, SDL_FPoint center,
                                 SDL_RendererFlip flip, SDL_Color tint, bool smooth) {
  // Testing !(w > 0) turns away NaN sizes along with zero and negative ones.
  if (tint.a == 0 || !(dst.w > 0.0f) || !(dst.h > 0.0f) || !std::isfinite(angle) || !std::isfinite(dst.x) ||
      !std::isfinite(dst.y) || !std::isfinite(center.x) || !std::isfinite(center.y))
    return;
  SDL_Rect part = from;
  const SDL_Rect whole{0, 0, picture->w, picture->h};
  if (!SDL_IntersectRect(&part, &whole, &part)) return;
  const double rad = angle * (3.14159265358979323846 / 180.0);
  const double c = std::cos(rad), s = std::sin(rad);
  const double ox = dst.x + center.x, oy = dst.y + center.y;
  // The turned rectangle's bounds, inside the clip and the target.
  double minX = ox, maxX = ox, minY = oy, maxY = oy;
  for (auto [lx, ly] : {std::pair{0.0, 0.0}, {dst.w, 0.0}, {0.0, dst.h}, {dst.w, dst.h}}) {
    const double qx = lx - center.x, qy = ly - center.y;
    // With y pointing down this turns clockwise: at 90 degrees the offset (1, 0) becomes (0, 1).
    const double x = ox + c * qx - s * qy, y = oy + s * qx + c * qy;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &bounds, &inside)) return;
  const int xStart = static_cast<int>(std::floor(minX));
  const int x0 = std::max(inside.x, xStart);
  const int x1 = std::min(inside.x + inside.w, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(inside.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(inside.y + inside.h, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  // Where each target pixel's middle samples the picture, in 1/65536ths of a source pixel of the
  // part, stepped along a row: turned back into the rectangle, mirrored, scaled to the part.
  const double kx = double(part.w) / dst.w, ky = double(part.h) / dst.h;
  const double mx = (flip & SDL_FLIP_HORIZONTAL) ? -1.0 : 1.0, my = (flip & SDL_FLIP_VERTICAL) ? -1.0 : 1.0;
  constexpr double kOne = 65536.0;
  // One target pixel to the right moves c along and -s down in the unturned rectangle. An unturned
  // part 32 wide in a dst 64 wide gives du = 32768, half a source pixel a step.
  const auto du = static_cast<std::int64_t>(std::llround(mx * c * kx * kOne));
  const auto dv = static_cast<std::int64_t>(std::llround(-my * s * ky * kOne));
  // Pixel centres lie at .5, so smooth sampling moves back half a pixel: position 2.75 becomes
  // 2.25, which is pixel 2 mixed with its right neighbour at weight 64 of 256. The range tests add
  // half back.
  const std::int64_t half = smooth ? 32768 : 0, uEnd = std::int64_t(part.w) << 16, vEnd = std::int64_t(part.h) << 16;
  const auto* base = static_cast<const Uint8*>(picture->pixels);
  auto texel = [&](int x, int y) { return reinterpret_cast<const Uint32*>(base + (part.y + y) * picture->pitch)[part.x + x]; };
  // Two channels at a time: (a * (256 - w) + b * w) / 256 for the bytes 0 and 2 of a pixel.
  auto lerp2 = [](Uint32 a, Uint32 b, unsigned w) {
    // 255 * 256 fits in 16 bits, so the two products cannot run into each other, and the last mask
    // removes the upper one's fraction. 100 and 200 at w = 64 give 125.
    return (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  };
  auto lerp = [&](Uint32 a, Uint32 b, unsigned w) { return lerp2(a, b, w) | lerp2(a >> 8, b >> 8, w) << 8; };
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  for (int y = y0; y < y1; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    // Worked out where the row starts before the clip and stepped to the clip's edge, so that a
    // pixel comes out the same however the draw is clipped (a redraw of part of the screen).
    const double qx = xStart + 0.5 - ox, qy = y + 0.5 - oy;
    double lx = center.x + c * qx + s * qy, ly = center.y - s * qx + c * qy;
    // Mirroring after turning back, in the rectangle's own axes, amounts to flipping first and
    // turning second.
    if (mx < 0) lx = dst.w - lx;
    if (my < 0) ly = dst.h - ly;
    std::int64_t u = static_cast<std::int64_t>(std::floor(lx * kx * kOne)) - half + (x0 - xStart) * du;
    std::int64_t v = static_cast<std::int64_t>(std::floor(ly * ky * kOne)) - half + (x0 - xStart) * dv;
    // Sampled a run at a time, then blended as a picture at its own size is.
    constexpr int kRun = 128;
    Uint32 run[kRun];
    for (int from = x0; from < x1; from += kRun) {
      const int n = std::min(kRun, x1 - from);
      // A half turn takes this path too, as its dv also rounds to 0 while du turns negative. Rows
      // outside the part go to the general loop, which leaves them transparent.
      if (dv == 0 && smooth && v + half >= 0 && v + half < vEnd) {
        // Not turned: the same two source rows for the whole run.
        const int ay = static_cast<int>(v >> 16);
        const unsigned wy = static_cast<unsigned>(v >> 8) & 0xff;
        // In the first half pixel ay is -1 and clamping makes both rows row 0. Staying inside the
        // part keeps neighbouring pictures on a shared sheet from bleeding in.
        const auto* top = reinterpret_cast<const Uint32*>(base + (part.y + std::max(ay, 0)) * picture->pitch) + part.x;
        const auto* bottom =
            reinterpret_cast<const Uint32*>(base + (part.y + std::min(ay + 1, part.h - 1)) * picture->pitch) + part.x;
        for (int i = 0; i < n; ++i, u += du) {
          // Zero is a transparent pixel, so skipped positions leave the target untouched when the
          // run is blended.
          run[i] = 0;
          if (u + half < 0 || u + half >= uEnd) continue;
          const int ax = static_cast<int>(u >> 16);
          const unsigned wx = static_cast<unsigned>(u >> 8) & 0xff;
          const int xa = std::max(ax, 0), xb = std::min(ax + 1, part.w - 1);
          const Uint32 p00 = top[xa], p10 = top[xb], p01 = bottom[xa], p11 = bottom[xb];
          if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
          Uint32 p = lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
          if (tinted)
            p = (p & 0xff000000u) | div255(((p >> 16) & 0xff) * tint.r) << 16 | div255(((p >> 8) & 0xff) * tint.g) << 8 |
                div255((p & 0xff) * tint.b);
          run[i] = p;
        }
        blendRow(run, row + from, n, tint.a);
        continue;
      }
      for (int i = 0; i < n; ++i, u += du, v += dv) {
        run[i] = 0;
        if (u + half < 0 || v + half < 0 || u + half >= uEnd || v + half >= vEnd) continue;
        Uint32 p;
        if (smooth) {
          const int ax = static_cast<int>(u >> 16), ay = static_cast<int>(v >> 16);
          const unsigned wx = static_cast<unsigned>(u >> 8) & 0xff, wy = static_cast<unsigned>(v >> 8) & 0xff;
          const int xa = std::max(ax, 0), xb = std::min(ax + 1, part.w - 1);
          const int ya = std::max(ay, 0), yb = std::min(ay + 1, part.h - 1);
          const Uint32 p00 = texel(xa, ya), p10 = texel(xb, ya), p01 = texel(xa, yb), p11 = texel(xb, yb);
          if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
          p = lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
        } else {
          // half is 0 here, so the range test above already keeps both indexes within the part.
          p = texel(static_cast<int>(u >> 16), static_cast<int>(v >> 16));
        }
        // Only the colour is multiplied, 200 under a tint of 128 becoming 100; the tint's alpha is
        // applied by blendRow as the fade.
        if (tinted)
          p = (p & 0xff000000u) | div255(((p >> 16) & 0xff) * tint.r) << 16 | div255(((p >> 8) & 0xff) * tint.g) << 8 |
              div255((p & 0xff) * tint.b);
        run[i] = p;
      }
      blendRow(run, row + from, n, tint.a);
    }
  }
}

}  // namespace engine
