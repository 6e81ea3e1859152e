#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text in a UI rectangle, with the mark-up of RichText (<color>, <size>, <b>, <i>) and '\n' line
// breaks; words wrap at the rectangle's width, never inside a word. Best fit picks the largest font
// size between its minimum and maximum at which the text fits the rectangle, its longest word and
// line included. Without best fit a text too wide for the rectangle (a word longer than a line, a
// line that does not wrap) shrinks to the largest size that fits its width. The text is drawn into pixels only
// when something that shapes it changes (text, size, style, alignment, the rectangle's size,
// the screen's scale); colour changes and fades are free.
class Label : public Cloneable<Label, Graphic> {
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

  Label() : Cloneable<Label, Graphic>(false) {}
  explicit Label(std::string text) : Label() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // Canvas units.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  // FontLibrary::Style bits (Bold, Italic).
  int fontStyle() const { return fontStyle_; }
  void setFontStyle(int style) { fontStyle_ = style; }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) { alignment_ = a; }
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool on) { bestFit_ = on; }
  int bestFitMinSize() const { return bestMin_; }
  int bestFitMaxSize() const { return bestMax_; }
  void setBestFitRange(int minSize, int maxSize) {
    bestMin_ = minSize > 0 ? minSize : 1;
    bestMax_ = maxSize > bestMin_ ? maxSize : bestMin_;
  }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }
  // Off: tags show as typed.
  bool richText() const { return richText_; }
  void setRichText(bool on) { richText_ = on; }
  // Off: one line per '\n', however long.
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }

  // The font size the text was last drawn at (after best fit), canvas units; 0 before drawing.
  float usedFontSize() const;
  // The size of the drawn text, canvas units; zero before drawing.
  Vec2 textSize() const;

  void draw(CanvasPainter& painter, const UiNode& node) override;
  void describe(nlohmann::json& out) const override;

 private:
  std::string text_;
  int fontSize_ = 40;
  int fontStyle_ = 0;
  Alignment alignment_ = Alignment::UpperLeft;
  bool bestFit_ = false;
  int bestMin_ = 10, bestMax_ = 40;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  bool wrap_ = true;

  // What was drawn last, so an unchanged label asks nothing of the cache. A number is drawn into
  // the label's own pixels (TextCache::drawNumber), which a copy of the label does not share.
  struct Drawn {
    TextKey key;
    TextKey next;  // room the next frame's key is filled into
    std::shared_ptr<const TextBlock> block;
    std::shared_ptr<TextBlock> number;
    Drawn() = default;
    Drawn(const Drawn& other) : key(other.key), block(other.block) {
      if (block && block == other.number) block.reset();
    }
    Drawn& operator=(const Drawn& other) {
      if (this != &other) {
        key = other.key;
        block = other.block == other.number ? nullptr : other.block;
      }
      return *this;
    }
  };
  Drawn drawn_;
};

}  // namespace engine
