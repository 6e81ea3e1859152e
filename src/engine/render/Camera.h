#pragma once
#include <SDL2/SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The orthographic world camera: it looks at its object's position, and shows orthographicSize
// world units above and below that point. At the reference 1080 x 1920 that is 100 pixels per
// unit (9.6 units up and down, 5.4 left and right). Panels slide it down by moving its object.
class Camera : public Cloneable<Camera> {
 public:
  // Half the visible height, in world units.
  float orthographicSize() const { return orthographicSize_; }
  // Half the height of the view in world units. The battle's is 9.6; beyond 0.1 to 1000 a sprite
  // would be drawn at a million pixels per unit or vanish, so such a size is refused.
  static constexpr float kSmallestSize = 0.1f, kLargestSize = 1000.0f;
  void setOrthographicSize(float size);
  // What fills the screen behind every sprite.
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }

  // How world points land on a viewport of the given pixel size.
  struct View {
    float pixelsPerUnit = 100.0f;
    Vec2 centre{};  // world point at the middle of the viewport
    float width = 1080.0f, height = 1920.0f;
    SDL_FPoint toPixels(Vec2 world) const {
      return {width * 0.5f + (world.x - centre.x) * pixelsPerUnit,
              height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
    }
    Vec2 toWorld(SDL_FPoint pixel) const {
      return {centre.x + (pixel.x - width * 0.5f) / pixelsPerUnit,
              centre.y - (pixel.y - height * 0.5f) / pixelsPerUnit};
    }
  };
  View view(int viewportWidth, int viewportHeight) const;
  // The same mapping for a camera that does not exist: at the origin, the reference size.
  static View defaultView(int viewportWidth, int viewportHeight);

  // Where a world point shows on a canvas of the given size (canvas units, y up from the bottom
  // left), for UI that follows something in the world.
  Vec2 worldToCanvas(Vec3 world, Vec2 canvasSize) const;
  Vec3 canvasToWorld(Vec2 canvasPoint, Vec2 canvasSize) const;

 protected:
  // Joins and leaves the draw registry as it starts and stops running.
  void joinSystems() override;
  void leaveSystems() override;

 private:
  float orthographicSize_ = 9.6f;
  Color backgroundColor_{0.09f, 0.11f, 0.2f, 1.0f};
};

}  // namespace engine
