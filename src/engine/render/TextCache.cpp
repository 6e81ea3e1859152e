/*
 * Draws label texts into pixels and reuses the results. get() looks a key up in entries_ and on a
 * miss lays the text out and rasterizes it; collect() drops old blocks that nobody else holds.
 * Numbers take a shorter path: drawNumber() draws from the glyph atlas into the caller's block,
 * and warmNumbers() queues nearby lengths that prepareNumbers() works off one per call. Both paths
 * choose sizes by the same steps, so a change to layout() belongs in layNumberOf() too.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <SDL2/SDL_ttf.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RichText.h"

namespace engine {

std::size_t TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.fontSize));
  // The style starts at bit 0, the alignment at bit 4, and the two flags take bits 8 and 9.
  mix(static_cast<std::size_t>(k.style) | static_cast<std::size_t>(k.align) << 4 |
      static_cast<std::size_t>(k.richText) << 8 | static_cast<std::size_t>(k.bestFit) << 9);
  mix(static_cast<std::size_t>(k.wrapWidth));
  mix(static_cast<std::size_t>(k.boxHeight) << 20 ^ static_cast<std::size_t>(k.boxWidth));
  mix(static_cast<std::size_t>(k.bestMin) << 16 | static_cast<std::size_t>(k.bestMax));
  mix(static_cast<std::size_t>(k.lineSpacingMilli));
  mix(static_cast<std::size_t>(k.pixelScaleMilli));
  mix(static_cast<std::size_t>(k.fontVersion));
  return h;
}

TextLayoutResult TextCache::layout(const TextKey& key) {
  std::vector<TextRun> runs;
  if (key.richText)
    runs = RichText::parse(key.text);
  else {
    TextRun plain;
    plain.text = key.text;
    runs.push_back(std::move(plain));
  }
  const float scale = key.pixelScaleMilli / 1000.0f;
  // Never below one pixel: at a scale of 1.5 a size of 15 units gives 22.5 + 0.5 = 23, and 0 gives
  // 1.
  auto px = [scale](int units) { return std::max(1, static_cast<int>(units * scale + 0.5f)); };
  TextLayout::Request req;
  req.runs = &runs;
  req.pixelSize = px(key.fontSize);
  req.unitScale = scale;
  req.style = key.style;
  req.wrapWidth = key.wrapWidth;
  req.lineSpacing = key.lineSpacingMilli / 1000.0f;
  req.align = static_cast<TextLayout::Align>(key.align);
  if (key.bestFit) return TextLayout::fit(fonts_, req, key.boxWidth, key.boxHeight, px(key.bestMin), px(key.bestMax));
  TextLayoutResult laid = TextLayout::layout(fonts_, req);
  // A text too long for its box shrinks until it fits rather than split a word or run past the
  // box's edges; only its width counts, as a label without best fit may run over in height.
  if (key.boxWidth > 0 && (laid.brokeWords || laid.contentWidth > key.boxWidth))
    return TextLayout::fit(fonts_, req, key.boxWidth, std::numeric_limits<int>::max(), 1, req.pixelSize);
  return laid;
}

std::shared_ptr<const TextBlock> TextCache::get(const TextKey& key) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    // frame_ moves only in collect(), so an entry's age counts from the last collect() before its
    // use.
    it->second.lastUsed = frame_;
    return it->second.block;
  }
  TextLayoutResult laid = layout(key);
  auto block = std::make_shared<TextBlock>(TextBlock::rasterize(fonts_, laid, key.pixelScaleMilli / 1000.0f));
  ++rasterizations_;
  entries_.emplace(key, Entry{block, frame_});
  return block;
}

bool TextCache::layNumber(const TextKey& key, std::string_view text, int pixelSize, NumberLine& out) {
  // One word in one run of the base style: TextLayout's single line.
  GlyphAtlas::Size size;
  if (!glyphs_.measure(pixelSize, key.style, text, size)) return false;
  TTF_Font* font = fonts_.font(pixelSize, key.style);
  if (!font) return false;
  out.pixelSize = pixelSize;
  out.textWidth = size.w;
  // A number is kept on one line here, so being wider than the wrap width counts as a split word.
  out.brokeWords = key.wrapWidth > 0 && size.w > key.wrapWidth;
  out.width = key.wrapWidth > 0 ? std::max(key.wrapWidth, size.w) : size.w;
  // SDL_ttf gives the descent as a negative number, so subtracting it adds the part below the
  // baseline.
  out.height = std::max(0, TTF_FontAscent(font) - TTF_FontDescent(font));
  const int slack = out.width - size.w;
  const auto align = static_cast<TextLayout::Align>(key.align);
  // With a wrap width of 100 and a text 60 wide the slack is 40: x is 20 when centred, 40 at the
  // right and 0 otherwise.
  out.x = align == TextLayout::Align::Center ? slack / 2 : align == TextLayout::Align::Right ? slack : 0;
  return true;
}

bool TextCache::fitNumber(const TextKey& key, std::string_view text, int boxWidth, int boxHeight, int minPixels,
                          int maxPixels, NumberLine& out) {
  // TextLayout::fit's search, step for step.
  minPixels = std::max(1, minPixels);
  maxPixels = std::max(minPixels, maxPixels);
  auto fits = [&](const NumberLine& l) {
    return !l.brokeWords && (boxWidth <= 0 || l.textWidth <= boxWidth) && l.height <= boxHeight;
  };
  if (!layNumber(key, text, maxPixels, out)) return false;
  if (fits(out)) return true;
  // Halves the range, taking it that a size fits whenever a larger one does. From 10 to 20, with
  // 20 already ruled out, it tries 14 first; a fit there leaves 15 to 19, and 17 comes next.
  int lo = minPixels, hi = maxPixels - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    NumberLine line;
    if (!layNumber(key, text, mid, line)) return false;
    if (fits(line)) {
      out = line;
      found = true;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // When nothing fits, the smallest size is used anyway; false means that a size could not be laid
  // out at all.
  return found || layNumber(key, text, minPixels, out);
}

bool TextCache::layNumberOf(const TextKey& key, std::string_view text, NumberLine& line) {
  const float scale = key.pixelScaleMilli / 1000.0f;
  auto px = [scale](int units) { return std::max(1, static_cast<int>(units * scale + 0.5f)); };
  if (key.bestFit) return fitNumber(key, text, key.boxWidth, key.boxHeight, px(key.bestMin), px(key.bestMax), line);
  if (!layNumber(key, text, px(key.fontSize), line)) return false;
  if (key.boxWidth > 0 && (line.brokeWords || line.textWidth > key.boxWidth))
    return fitNumber(key, text, key.boxWidth, std::numeric_limits<int>::max(), 1, px(key.fontSize), line);
  return true;
}

bool TextCache::drawNumber(const TextKey& key, TextBlock& block) {
  // The refusals from here to the split check return before block is touched, so it still holds
  // what it held.
  if (!GlyphAtlas::covers(key.text) || (key.style & FontLibrary::Italic)) return false;
  const float scale = key.pixelScaleMilli / 1000.0f;
  NumberLine line;
  if (!layNumberOf(key, key.text, line)) return false;
  // A number split across lines is left to the full layout.
  if (line.brokeWords) return false;

  SurfaceTexture& pixels = block.plain;
  SDL_Surface* s = pixels.surface();
  warmNumbers(key);
  if (line.width > 0 && line.height > 0 && (!s || s->w < line.width || s->h < line.height)) {
    // Room for longer numbers than this one, so that the next few draw into the same pixels.
    const int w = std::max(line.width + line.width / 2, s ? s->w : 0), h = std::max(line.height, s ? s->h : 0);
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPicturePixelFormat);
    if (!s) return false;
    pixels.reset(s);
  }
  block.tinted.reset();
  block.width = line.width;
  block.height = line.height;
  block.pixelSize = line.pixelSize;
  block.pixelScale = scale;
  ++rasterizations_;
  if (line.width <= 0 || line.height <= 0) return true;
  // Only the part in use is cleared and drawn, so the spare room may hold old digits; readers must
  // keep to block.width and block.height.
  const SDL_Rect used{0, 0, line.width, line.height};
  SDL_SetClipRect(s, &used);
  SDL_FillRect(s, &used, 0);
  const bool drawn = glyphs_.draw(line.pixelSize, key.style, key.text, s, line.x, 0);
  SDL_SetClipRect(s, nullptr);
  pixels.pixelsChanged();
  return drawn;
}

void TextCache::warmNumbers(const TextKey& key) {
  // The text, alignment and line spacing are left out, as labels differing only in these share the
  // same size limits.
  auto sameShape = [&key](const Shape& shape) {
    const TextKey& k = shape.key;
    return k.fontSize == key.fontSize && k.style == key.style && k.wrapWidth == key.wrapWidth &&
           k.boxWidth == key.boxWidth && k.boxHeight == key.boxHeight && k.bestFit == key.bestFit &&
           k.bestMin == key.bestMin && k.bestMax == key.bestMax && k.pixelScaleMilli == key.pixelScaleMilli &&
           k.fontVersion == key.fontVersion;
  };
  const int length = static_cast<int>(key.text.size());
  auto queue = [&](int n) {
    if (n >= 1 && warming_.size() < warming_.capacity()) warming_.push_back({key, n});
  };
  auto shape = std::find_if(shapes_.begin(), shapes_.end(), sameShape);
  if (shape == shapes_.end()) {
    if (shapes_.size() == shapes_.capacity()) return;
    shapes_.push_back({key, length, length});
    shape = std::prev(shapes_.end());
  }
  // Two digits longer are kept ready: reaching one of them readies the next two.
  if (shape->longest < length + 2) {
    // Starting at length 3, this queues 4, 5 and 6. Length 4 then adds nothing, and length 5
    // queues 7 and 8.
    for (int n = shape->longest + 1; n <= length + 3; ++n) queue(n);
    shape->longest = length + 3;
  }
  // One digit shorter is readied too: 2 after starting at 3. At length 1 queue() refuses the 0.
  for (int n = shape->shortest - 1; n >= length - 1; --n) queue(n);
  shape->shortest = std::max(1, std::min(shape->shortest, length - 1));
}

void TextCache::prepareNumbers() {
  if (warming_.empty()) return;
  // A reference into the queue, so the entry is erased only after its last use.
  const Warming& w = warming_.front();
  // The widest digit, as many as the length: the size a number of that length is drawn at.
  const std::string eights(static_cast<std::size_t>(w.length), '8');
  NumberLine line;
  // The signs the label has shown (a comma, a per cent) besides the digits.
  if (layNumberOf(w.key, eights, line)) glyphs_.prepare(line.pixelSize, w.key.style, w.key.text);
  warming_.erase(warming_.begin());
}

void TextCache::collect(std::int64_t frame, std::int64_t keepFrames) {
  frame_ = frame;
  // A use count of 1 means that only the cache holds the block. Last used at frame 100 and kept
  // for 60, it stays at frame 160 and goes at 161.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.block.use_count() == 1 && frame - it->second.lastUsed > keepFrames)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
