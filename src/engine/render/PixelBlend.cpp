/*
 * Clips a picture rectangle against the picture, the clip and the target, then copies or blends
 * what is left row by row. draw() does not test its surfaces: callers ask canDrawOnto() and
 * canDraw() first, since the loops assume 32-bit pixels with the colour channels in matching
 * places. blendRow() takes four pixels at a time where SSE2 exists and hands the remainder to
 * blendPixel(). Both paths use the same rounding, so no seam shows where one takes over from the
 * other.
 */
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 * 255.
inline unsigned div255(unsigned x) {
  // Adding 128 rounds to nearest, and the second shift corrects for dividing by 256 instead of
  // 255: 382 gives 1 and 383 gives 2.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline Uint32 blendPixel(Uint32 s, Uint32 d, unsigned fade) {
  unsigned a = s >> 24;
  // The fade scales the source alpha before the blend: an opaque pixel at fade 128 blends with
  // alpha 128.
  if (fade != 255) a = div255(a * fade);
  if (a == 0) return d;
  if (a == 255) return s | 0xff000000u;
  const unsigned ia = 255 - a;
  const unsigned r = div255(((s >> 16) & 0xff) * a + ((d >> 16) & 0xff) * ia);
  const unsigned g = div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * ia);
  const unsigned b = div255((s & 0xff) * a + (d & 0xff) * ia);
  // The source counts as 255 here, so an opaque target stays opaque: with a = 128, 255 * 128 + 255
  // * 127 divides back to 255.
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
  // Works in unsigned 16-bit lanes: the largest input, 65025, reaches 65407 after both additions
  // and does not wrap.
  auto div255v = [&](__m128i v) {
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  // Blends two pixels, widened to one 16-bit word per channel.
  auto half = [&](__m128i s, __m128i d) {
    // Copies each pixel's alpha word over its four channels. This has to come before alphaWords
    // overwrites that word in s.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    if (fade != 255) a = div255v(_mm_mullo_epi16(a, fade16));
    s = _mm_or_si128(s, alphaWords);
    // The two weights add up to 255, so the sum stays within 255 * 255 and fits its lane.
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
    return div255v(sum);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i a = _mm_srli_epi32(s, 24);
    // Four clear pixels leave the target as it is, without even reading it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
    // Opaque pixels may be stored unblended only when no fade applies.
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
  // Takes the last zero to three pixels, or the whole row without SSE2.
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
  // Cutting the left or top edge of the source shifts the landing point equally: a from.x of -2
  // moves x right by 2.
  x += part.x - from.x;
  y += part.y - from.y;
  SDL_Rect at{x, y, part.w, part.h};
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&at, &inside, &at)) return;
  // What the clip cut off on the left and top is skipped in the picture too: x = -3 against a clip
  // at 0 starts three pixels into part.
  const int sx = part.x + (at.x - x), sy = part.y + (at.y - y);

  const auto* srcBase = static_cast<const Uint8*>(picture->pixels);
  auto* dstBase = static_cast<Uint8*>(target->pixels);
  for (int row = 0; row < at.h; ++row) {
    // The pitch counts bytes, so the row is found on a byte pointer and the column is added only
    // after the cast to pixels.
    const auto* src = reinterpret_cast<const Uint32*>(srcBase + (sy + row) * picture->pitch) + sx;
    auto* dst = reinterpret_cast<Uint32*>(dstBase + (at.y + row) * target->pitch) + at.x;
    // A picture marked for copying still has to blend when it is faded.
    if (copy && alpha == 255)
      std::memcpy(dst, src, std::size_t(at.w) * 4);
    else
      blendRow(src, dst, at.w, alpha);
  }
}

}  // namespace engine
