#include "engine/ui/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

float Label::usedFontSize() const {
  return block_ && block_->pixelScale > 0 ? block_->pixelSize / block_->pixelScale : 0.0f;
}

Vec2 Label::textSize() const {
  if (!block_ || block_->pixelScale <= 0) return {};
  return {block_->width / block_->pixelScale, block_->height / block_->pixelScale};
}

void Label::draw(CanvasPainter& cp, const UiNode& node) {
  if (text_.empty()) return;
  const float k = cp.pixelsPerUnit();
  // Laid out at the element's unscaled size, so a scale tween does not redraw the text.
  const Rect& box = node.layout;
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;

  // Compare in place first: a label that did not change builds no key.
  const int wrapPx = wrap_ ? std::max(1, static_cast<int>(std::lround(box.w * k))) : 0;
  const int boxPx = std::max(1, static_cast<int>(std::lround(box.h * k)));
  // A box of no width (a label placed by its position alone) sets no limit.
  const int widthPx = std::max(0, static_cast<int>(std::lround(box.w * k)));
  const int scaleMilli = static_cast<int>(std::lround(k * 1000.0f));
  const int fontVersion = cp.fonts().fontVersion();
  const bool same = block_ && key_.text == text_ && key_.fontSize == fontSize_ && key_.style == fontStyle_ &&
                    key_.align == column && key_.richText == richText_ && key_.wrapWidth == wrapPx && key_.boxWidth == widthPx &&
                    key_.boxHeight == (bestFit_ ? boxPx : 0) && key_.bestFit == bestFit_ &&
                    key_.bestMin == bestMin_ && key_.bestMax == bestMax_ &&
                    key_.lineSpacingMilli == static_cast<int>(std::lround(lineSpacing_ * 1000.0f)) &&
                    key_.pixelScaleMilli == scaleMilli && key_.fontVersion == fontVersion;
  if (!same) {
    TextKey key;
    key.text = text_;
    key.fontSize = fontSize_;
    key.style = fontStyle_;
    key.align = column;
    key.richText = richText_;
    key.wrapWidth = wrapPx;
    key.boxWidth = widthPx;
    key.boxHeight = bestFit_ ? boxPx : 0;
    key.bestFit = bestFit_;
    key.bestMin = bestMin_;
    key.bestMax = bestMax_;
    key.lineSpacingMilli = static_cast<int>(std::lround(lineSpacing_ * 1000.0f));
    key.pixelScaleMilli = scaleMilli;
    key.fontVersion = fontVersion;
    block_ = cp.text().get(key);
    key_ = std::move(key);
  }
  if (!block_ || block_->width <= 0 || block_->height <= 0) return;

  // Place the block in the box (layout units), then through the element's scales onto the canvas.
  const float w = block_->width / k, h = block_->height / k;
  float x = box.x + (box.w - w) * (column * 0.5f);
  float y = box.y + (box.h - h) * (1.0f - row * 0.5f);
  Rect onCanvas = node.space.apply(Rect{x, y, w, h});
  SDL_FRect dst = cp.toPixels(onCanvas);
  if (node.space.sx == 1.0f && node.space.sy == 1.0f) {
    // Whole pixels keep unscaled text sharp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    dst.w = static_cast<float>(block_->width);
    dst.h = static_cast<float>(block_->height);
  }
  Painter& p = cp.painter();
  Color c = drawColor();
  if (block_->plain.surface()) p.texture(block_->plain, nullptr, dst, c);
  if (block_->tinted.surface()) p.texture(block_->tinted, nullptr, dst, Color{1.0f, 1.0f, 1.0f, c.a});
}

void Label::describe(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace engine
