/*
 * Measures and draws short texts from glyphs kept as coverage bytes, so that SDL_ttf renders each
 * glyph at most once per face. A face holds the metrics and kerning for one size, style and font
 * version, and is made on first request; coverage is filled in when a glyph is first needed.
 * Measuring and drawing share the same line computation, so a block measured at some size is drawn
 * at that size. Both return false when the text, font or a glyph cannot be handled here.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"

namespace engine {

GlyphAtlas::~GlyphAtlas() = default;

int GlyphAtlas::indexOf(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Must hold before lineOf or the drawing loops run, since they use indexOf's result as an array
// index unchecked. Empty text is refused.
bool GlyphAtlas::covers(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return indexOf(c) >= 0; });
}

GlyphAtlas::Face* GlyphAtlas::face(int pixelSize, int style) {
  // Slanted glyphs reach into their neighbours' boxes further than their metrics say: SDL_ttf's
  // line is not the sum of its glyphs drawn alone.
  if (style & FontLibrary::Italic) return nullptr;
  // Clamped before the lookup, so sizes 0 and 1 share one face.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const int version = fonts_.fontVersion();
  for (auto& f : faces_)
    if (f->pixelSize == pixelSize && f->style == style && f->fontVersion == version) return f->ok ? f.get() : nullptr;
  // Sizes of another font are of no more use.
  std::erase_if(faces_, [version](const auto& f) { return f->fontVersion != version; });
  auto made = std::make_unique<Face>();
  Face& f = *made;
  f.pixelSize = pixelSize;
  f.style = style;
  f.fontVersion = version;
  // Stored before it is filled, so a face that fails below stays with ok unset and is not tried
  // again until the font version changes. The vector holds owning pointers, so a Face keeps its
  // address when the vector grows.
  faces_.push_back(std::move(made));
  TTF_Font* font = fonts_.font(pixelSize, style);
  if (!font) return nullptr;
  f.ascent = TTF_FontAscent(font);
  f.height = TTF_FontHeight(font);
  for (std::size_t i = 0; i < kGlyphs; ++i) {
    Glyph& g = f.glyphs[i];
    // One missing glyph rejects the whole face, so later code can rely on every entry having
    // metrics.
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint8>(kAlphabet[i])) ||
        TTF_GlyphMetrics32(font, static_cast<Uint8>(kAlphabet[i]), &g.minx, &g.maxx, &g.miny, &g.maxy, &g.advance) != 0)
      return nullptr;
  }
  for (std::size_t a = 0; a < kGlyphs; ++a)
    for (std::size_t b = 0; b < kGlyphs; ++b) {
      const int k = TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint8>(kAlphabet[a]), static_cast<Uint8>(kAlphabet[b]));
      // Kerning is stored in a signed char; a value that does not fit rejects the face instead of
      // being cut short.
      if (k < -128 || k > 127) return nullptr;
      f.kerning[a][b] = static_cast<signed char>(k);
    }
  f.ok = true;
  return &f;
}

GlyphAtlas::Line GlyphAtlas::lineOf(const Face& f, std::string_view text) const {
  // As SDL_ttf sums a line: the glyphs' boxes at whole-pixel pen positions, the line at least as
  // tall as the font and as wide as the pen's travel.
  Line line;
  line.maxy = f.height;
  int pen = 0, previous = -1;
  for (char c : text) {
    const int i = indexOf(c);
    if (previous >= 0) pen += f.kerning[previous][i];
    const Glyph& g = f.glyphs[i];
    line.minx = std::min(line.minx, pen + g.minx);
    line.maxx = std::max(line.maxx, pen + g.maxx);
    // Font metrics count up from the baseline, lines count down from the top: with ascent 20, a
    // glyph with maxy 15 starts at row 5.
    line.miny = std::min(line.miny, f.ascent - g.maxy);
    line.maxy = std::max(line.maxy, f.ascent - g.miny);
    pen += g.advance;
    previous = i;
  }
  // The last advance counts too, so a trailing space widens the line.
  line.maxx = std::max(line.maxx, pen);
  return line;
}

bool GlyphAtlas::measure(int pixelSize, int style, std::string_view text, Size& out) {
  Face* f = covers(text) ? face(pixelSize, style) : nullptr;
  if (!f) return false;
  const Line line = lineOf(*f, text);
  out = {line.maxx - line.minx, line.maxy - line.miny};
  return true;
}

bool GlyphAtlas::drawGlyph(Face& f, std::size_t index) {
  Glyph& g = f.glyphs[index];
  // A glyph without area, such as a space, succeeds with no coverage; one with area but no
  // coverage failed earlier and fails again without another render.
  if (g.drawn) return !g.coverage.empty() || g.maxx <= g.minx || g.maxy <= g.miny;
  g.drawn = true;
  const int w = g.maxx - g.minx, h = g.maxy - g.miny;
  if (w <= 0 || h <= 0) return true;
  TTF_Font* font = fonts_.font(f.pixelSize, f.style);
  const char text[2] = {kAlphabet[index], 0};
  SDL_Surface* alone = font ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!alone) return false;
  // Where SDL_ttf put the glyph's box in a line of its own.
  const int left = std::max(0, -g.minx) + g.minx, top = std::max(0, g.maxy - f.ascent) + f.ascent - g.maxy;
  // Box pixels that fall outside the rendered surface keep this zero and stay see-through.
  g.coverage.assign(std::size_t(w) * h, 0);
  // The shift by 24 below finds alpha only in ARGB8888; any other format leaves the coverage
  // empty, which reports failure.
  if (alone->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(alone) == 0) {
    for (int y = 0; y < h; ++y) {
      // With ascent 20, maxy 15 gives top = 5, so the box's first row is read from surface row 5.
      // With maxy 22 the surface starts at the glyph and top is 0.
      const int sy = top + y;
      if (sy < 0 || sy >= alone->h) continue;
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alone->pixels) + sy * alone->pitch);
      for (int x = 0; x < w; ++x)
        if (left + x >= 0 && left + x < alone->w) g.coverage[std::size_t(y) * w + x] = static_cast<Uint8>(row[left + x] >> 24);
    }
    SDL_UnlockSurface(alone);
  } else {
    g.coverage.clear();
  }
  SDL_FreeSurface(alone);
  return !g.coverage.empty();
}

void GlyphAtlas::prepare(int pixelSize, int style, std::string_view also) {
  Face* f = face(pixelSize, style);
  if (!f) return;
  // The index is cast without a check, so the alphabet has to contain all ten digits. Characters
  // from also are checked and skipped if unknown.
  for (char c : std::string_view("0123456789")) drawGlyph(*f, static_cast<std::size_t>(indexOf(c)));
  for (char c : also)
    if (indexOf(c) >= 0) drawGlyph(*f, static_cast<std::size_t>(indexOf(c)));
}

bool GlyphAtlas::draw(int pixelSize, int style, std::string_view text, SDL_Surface* dst, int x, int y) {
  Face* f = covers(text) ? face(pixelSize, style) : nullptr;
  // Pixels are written as 32-bit values with alpha in the top byte, so dst must be laid out that
  // way.
  if (!f || !dst || dst->format->BytesPerPixel != 4) return false;
  // Every glyph is made ready before the first pixel is written, so a failure leaves dst
  // untouched.
  for (char c : text)
    if (!drawGlyph(*f, static_cast<std::size_t>(indexOf(c)))) return false;
  const Line line = lineOf(*f, text);
  const int w = line.maxx - line.minx, h = line.maxy - line.miny;
  auto pixel = [dst](int px, int py) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + py * dst->pitch) + px;
  };
  const SDL_Rect& clip = dst->clip_rect;
  const int x0 = std::max(clip.x, x), y0 = std::max(clip.y, y);
  const int x1 = std::min(clip.x + clip.w, x + w), y1 = std::min(clip.y + clip.h, y + h);
  // The block is white throughout, see-through where no glyph covers it.
  for (int py = y0; py < y1; ++py) std::fill(pixel(x0, py), pixel(x0, py) + std::max(0, x1 - x0), 0x00ffffffu);
  // Shifts the pen so that the line's leftmost pixel lands on x: with minx -2 and x = 10 the pen
  // starts at 12, and a first glyph with minx -2 is drawn from 10.
  const int startX = x - line.minx, startY = y - line.miny;
  int pen = 0, previous = -1;
  for (char c : text) {
    const int i = indexOf(c);
    // Pen steps must stay the same as in lineOf, or glyphs would run outside the block it
    // measured.
    if (previous >= 0) pen += f->kerning[previous][i];
    const Glyph& g = f->glyphs[i];
    const int gw = g.maxx - g.minx, gx = startX + pen + g.minx, gy = startY + f->ascent - g.maxy;
    for (int row = 0; row < g.maxy - g.miny; ++row) {
      const int py = gy + row;
      if (py < y0 || py >= y1) continue;
      for (int col = 0; col < gw; ++col) {
        const int px = gx + col;
        if (px < x0 || px >= x1) continue;
        // Overlapping glyphs merge their coverage as SDL_ttf's blended line does.
        *pixel(px, py) |= Uint32(g.coverage[std::size_t(row) * gw + col]) << 24;
      }
    }
    pen += g.advance;
    previous = i;
  }
  return true;
}

}  // namespace engine
