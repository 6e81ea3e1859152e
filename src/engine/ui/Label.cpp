#include "engine/ui/Label.h"

#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

float Label::usedFontSize() const {
  return drawn_.block && drawn_.block->pixelScale > 0 ? drawn_.block->pixelSize / drawn_.block->pixelScale : 0.0f;
}

Vec2 Label::textSize() const {
  if (!drawn_.block || drawn_.block->pixelScale <= 0) return {};
  return {drawn_.block->width / drawn_.block->pixelScale, drawn_.block->height / drawn_.block->pixelScale};
}

void Label::draw(CanvasPainter& cp, const UiNode& node) {
  if (text_.empty()) return;
  const float k = cp.pixelsPerUnit();
  // Laid out at the element's unscaled size, so a scale tween does not redraw the text.
  const Rect& box = node.layout;
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;

  // The key is filled into room the label keeps (its text copied into a string that has held one
  // as long before), so a label that did not change allocates nothing to find that out.
  TextKey& key = drawn_.next;
  key.text.assign(text_);
  key.fontSize = fontSize_;
  key.style = fontStyle_;
  key.align = column;
  key.richText = richText_;
  key.wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::lround(box.w * k))) : 0;
  // A box of no width (a label placed by its position alone) sets no limit.
  key.boxWidth = std::max(0, static_cast<int>(std::lround(box.w * k)));
  key.boxHeight = bestFit_ ? std::max(1, static_cast<int>(std::lround(box.h * k))) : 0;
  key.bestFit = bestFit_;
  key.bestMin = bestMin_;
  key.bestMax = bestMax_;
  key.lineSpacingMilli = static_cast<int>(std::lround(lineSpacing_ * 1000.0f));
  key.pixelScaleMilli = static_cast<int>(std::lround(k * 1000.0f));
  key.fontVersion = cp.fonts().fontVersion();
  if (!drawn_.block || key != drawn_.key) {
    // A number redrawn in place when it changes, anything else from the cache.
    if (!drawn_.number && GlyphAtlas::covers(key.text)) drawn_.number = std::make_shared<TextBlock>();
    if (drawn_.number && cp.text().drawNumber(key, *drawn_.number))
      drawn_.block = drawn_.number;
    else
      drawn_.block = cp.text().get(key);
    std::swap(drawn_.key, key);
  }
  if (!drawn_.block || drawn_.block->width <= 0 || drawn_.block->height <= 0) return;

  // Place the block in the box (layout units), then through the element's scales onto the canvas.
  const float w = drawn_.block->width / k, h = drawn_.block->height / k;
  float x = box.x + (box.w - w) * (column * 0.5f);
  float y = box.y + (box.h - h) * (1.0f - row * 0.5f);
  Rect onCanvas = node.space.apply(Rect{x, y, w, h});
  SDL_FRect dst = cp.toPixels(onCanvas);
  if (node.space.sx == 1.0f && node.space.sy == 1.0f) {
    // Whole pixels keep unscaled text sharp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    dst.w = static_cast<float>(drawn_.block->width);
    dst.h = static_cast<float>(drawn_.block->height);
  }
  Painter& p = cp.painter();
  Color c = drawColor();
  // (A number's pixels may have room beyond its block.)
  const SDL_Rect part{0, 0, drawn_.block->width, drawn_.block->height};
  if (drawn_.block->plain.surface()) p.texture(drawn_.block->plain, &part, dst, c);
  if (drawn_.block->tinted.surface()) p.texture(drawn_.block->tinted, &part, dst, Color{1.0f, 1.0f, 1.0f, c.a});
}

void Label::describe(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace engine
