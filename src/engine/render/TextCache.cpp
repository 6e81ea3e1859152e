#include "engine/render/TextCache.h"

#include <functional>
#include <limits>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"

namespace engine {

std::size_t TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.fontSize));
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
    it->second.lastUsed = frame_;
    return it->second.block;
  }
  TextLayoutResult laid = layout(key);
  auto block = std::make_shared<TextBlock>(TextBlock::rasterize(fonts_, laid, key.pixelScaleMilli / 1000.0f));
  ++rasterizations_;
  entries_.emplace(key, Entry{block, frame_});
  return block;
}

void TextCache::collect(std::int64_t frame, std::int64_t keepFrames) {
  frame_ = frame;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.block.use_count() == 1 && frame - it->second.lastUsed > keepFrames)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
