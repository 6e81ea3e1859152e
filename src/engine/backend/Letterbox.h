#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where the 9:16 canvas (1080 x 1920) sits in a window of any shape: the largest 9:16 rectangle,
// centred, black bars on the other sides. Window points (what SDL reports for the mouse) and
// output pixels (what the renderer draws; more of them on a high-DPI screen) are told apart.
class Letterbox {
 public:
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;

  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Area&, const Area&) = default;
  };

  Letterbox() = default;
  Letterbox(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

  // The canvas area in output pixels.
  const Area& viewport() const { return viewport_; }
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  // A point given as fractions of the window (how fingers are reported) in window points.
  Vec2 fromFraction(Vec2 fraction) const { return {fraction.x * float(windowWidth_), fraction.y * float(windowHeight_)}; }

  // A window point in canvas coordinates (origin top left), held to the canvas's edges.
  Vec2 toCanvas(Vec2 windowPoint) const;
  // The point lies on the canvas, not on a bar.
  bool onCanvas(Vec2 windowPoint) const;

 private:
  Vec2 toOutput(Vec2 windowPoint) const;

  int windowWidth_ = kCanvasWidth / 2, windowHeight_ = kCanvasHeight / 2;
  int outputWidth_ = kCanvasWidth / 2, outputHeight_ = kCanvasHeight / 2;
  Area viewport_{0, 0, kCanvasWidth / 2, kCanvasHeight / 2};
};

}  // namespace engine
