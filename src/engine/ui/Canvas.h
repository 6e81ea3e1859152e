#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace engine {

// The root of a UI tree, drawn over the world. The canvas is laid out in units of a reference
// resolution (1080 x 1920) and scaled to the screen: with matchWidthOrHeight 0 the canvas is as
// wide as the reference and its height follows the screen's shape; with 1 it is as tall as the
// reference; values between blend the two (on a log scale). Canvases draw by sortingOrder, higher
// on top; a Canvas inside another canvas's tree is just part of that tree.
//
// A World canvas instead stands in the world like a sprite (gauges over a mob, floating numbers):
// its rectangle is its RectTransform's sizeDelta, placed by its pivot at the object's position, a
// canvas unit being worldScale world units (0.01: one pixel of the reference screen) times the
// object's scale. It draws among the sprites by its sortingOrder and moves with the camera; taps
// reach it below every overlay canvas.
class Canvas : public Cloneable<Canvas> {
 public:
  enum class RenderMode { Overlay, World };
  RenderMode renderMode() const { return mode_; }
  void setRenderMode(RenderMode m) { mode_ = m; }
  float worldScale() const { return worldScale_; }
  void setWorldScale(float s) { worldScale_ = s; }
  // World canvases: where the canvas's bottom-left corner is in the world, and world units per
  // canvas unit.
  Vec2 worldOrigin() const;
  Vec2 worldUnit() const;

  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit for a screen of that size.
  static float scaleFactor(Vec2 screen, Vec2 reference, float match);
  float scaleFactor() const { return scaleFactor(screenSize(), referenceResolution_, match_); }
  // The canvas in its own units.
  Vec2 size() const;
  // The pixel size the canvas is shown at: the viewport of the last frame drawn, or the app's
  // screen size before the first one.
  Vec2 screenSize() const;
  void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // A pointer position as the platform reports it (1080 x 1920 over the viewport, origin top
  // left) in canvas units (y up from the bottom left).
  Vec2 fromPointer(Vec2 pointer) const;
  Vec2 toPointer(Vec2 canvasPoint) const;
  // The node of the canvas itself: its whole area.
  UiNode rootNode() const;
  // True when no ancestor has a Canvas: this one lays out and draws its tree.
  bool isRoot() const;

  void awake() override;

 protected:
  // Joins and leaves the draw registry as it starts and stops running.
  void joinSystems() override;
  void leaveSystems() override;

 private:
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  int sortingOrder_ = 0;
  Vec2 screenSize_{};
  RenderMode mode_ = RenderMode::Overlay;
  float worldScale_ = 0.01f;
};

}  // namespace engine
