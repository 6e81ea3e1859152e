#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Scrolls the picture of a sprite renderer inside its own rectangle (a drifting sky).
class ScrollableSprite : public engine::Cloneable<ScrollableSprite> {
 public:
  enum class ScrollDirection { LeftToRight = 0, RightToLeft = 1, ToptoBottom = 2, BottomToTop = 3 };

  float scrollOffsetY = 0.0f;
  float scrollOffsetX = 0.0f;
  // The picture whose offset moves (scene).
  engine::Ref<engine::SpriteRenderer> material;
  float speed = 0.2f;
  ScrollDirection direction = ScrollDirection::LeftToRight;

  void update() override;
  void declare(engine::Fields& f) override {
    f.value("scrollOffsetY", scrollOffsetY);
    f.value("scrollOffsetX", scrollOffsetX);
    f.ref("material", material);
    f.value("speed", speed);
    f.value("direction", direction,
            {{"LeftToRight", ScrollDirection::LeftToRight}, {"RightToLeft", ScrollDirection::RightToLeft},
             {"ToptoBottom", ScrollDirection::ToptoBottom}, {"BottomToTop", ScrollDirection::BottomToTop}});
  }
  std::string typeName() const override { return "ScrollableSprite"; }
};

}  // namespace game
