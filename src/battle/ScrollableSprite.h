#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Scrolls the picture of a sprite renderer inside its own rectangle (a drifting sky).
class ScrollableSprite : public engine::Cloneable<ScrollableSprite> {
 public:
  enum class ScrollDirection { LeftToRight = 0, RightToLeft = 1, ToptoBottom = 2, BottomToTop = 3 };

  float scrollOffsetY = 0.0f;
  float scrollOffsetX = 0.0f;
  // The picture whose offset moves (scene).
  engine::Handle<engine::SpriteRenderer> material;
  float speed = 0.2f;
  ScrollDirection direction = ScrollDirection::LeftToRight;

  void update() override;
  void remapReferences(const engine::CloneMap& map) override { map.remap(material); }
  std::string typeName() const override { return "ScrollableSprite"; }
};

}  // namespace game
