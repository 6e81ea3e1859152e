#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {

// Turns the frame's pointer events into button presses and scroll drags, at the input step.
// What a finger touches is decided by the topmost raycast target under it (canvases by sorting
// order, then tree order, later on top); the button and the scroll view that take the touch are
// the nearest ones above that target in the tree. A touch that travels further than
// dragThreshold becomes a drag of the scroll view and is no longer a tap. A touch that goes down on
// a slider belongs to the slider until it comes up: no button or list under it takes it.
class UiEventSystem : public EngineModule, public FramePart {
 public:
  explicit UiEventSystem(Engine& engine);
  // The pointer step: every pointer event of the frame, in order.
  void frameStep() override;

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 point{};  // canvas units
    explicit operator bool() const { return graphic != nullptr; }
  };
  // The topmost raycast target under a pointer position (1080 x 1920, origin top left).
  Hit raycast(Vec2 pointer) const;
  bool isPointerOverUi(Vec2 pointer) const { return static_cast<bool>(raycast(pointer)); }
  // The button a touch at that target would press: the nearest enabled one at or above it.
  static Button* buttonFor(const Graphic* graphic);
  static ScrollView* scrollViewFor(const Graphic* graphic);
  static Slider* sliderFor(const Graphic* graphic);
  // The root canvases in drawing order: the world's first, then the overlay ones.
  std::vector<Canvas*> canvasesInDrawOrder() const;

  void handle(const InputEvent& event);
  Button* pressedButton() const { return pressed_.get(); }
  ScrollView* draggedScrollView() const { return dragging_ ? dragTarget_.get() : nullptr; }

  // Canvas units of travel before a touch becomes a drag.
  float dragThreshold = 24.0f;

 private:
  Vec2 canvasPoint(Vec2 pointer) const;

  Engine& engine_;
  Handle<Button> pressed_;
  Handle<ScrollView> dragTarget_;
  Handle<Slider> slider_;
  Handle<Canvas> touchCanvas_;
  bool down_ = false;
  bool dragging_ = false;
  Vec2 downAt_{};
};

}  // namespace engine
