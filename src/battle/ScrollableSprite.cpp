#include "battle/ScrollableSprite.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ScrollableSprite::update() {
  float dt = engine().time().deltaTime();
  switch (direction) {
    case ScrollDirection::RightToLeft:
      scrollOffsetX += dt * speed;
      break;
    case ScrollDirection::ToptoBottom:
      if (scrollOffsetY > 2.3f) scrollOffsetY = -2.0f;
      scrollOffsetY += dt * speed;
      break;
    default:
      // The other two directions leave the picture where it is.
      return;
  }
  if (auto* sr = material.get()) sr->setTextureOffset({scrollOffsetX, scrollOffsetY});
}

}  // namespace game
