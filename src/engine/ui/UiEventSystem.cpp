/*
 * Routes pointer events to the button, slider or scroll view under them. A press is raycast once,
 * and the receivers it finds are kept in handles along with the canvas it landed on. Moves and the
 * release then go to those receivers, wherever the pointer has travelled since. A release or a
 * loss of focus ends the touch, and moves without a press do nothing.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawRegistry.h"
#include "engine/ui/UiWalker.h"

namespace engine {

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {}

void UiEventSystem::frameStep() {
  for (const auto& e : engine_.input().events()) handle(e);
}

std::vector<Canvas*> UiEventSystem::canvasesInDrawOrder() const {
  return engine_.service<DrawRegistry>().canvasesInDrawOrder();
}

// Canvases are tried from the last drawn to the first, and the first one with a hit ends the
// search. The pointer is converted anew for each, since the rectangles are compared in that
// canvas's own units.
UiEventSystem::Hit UiEventSystem::raycast(Vec2 pointer) const {
  const auto& canvases = engine_.service<DrawRegistry>().canvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 p = canvas->fromPointer(pointer);
    Hit hit;
    UiWalker::walk(*canvas, [&](const Object& o, const UiNode& node) {
      // A clip only shrinks down the tree; a rectangle does not hold its children in.
      if (node.clipped && !node.clip.contains(p)) return false;
      if (!node.rect.contains(p)) return true;
      for (const auto& c : o.components()) {
        if (!c->is(Component::kGraphic)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->raycastTarget() && g->isActiveAndEnabled()) {
          hit.graphic = g;  // later in drawing order is on top
          break;
        }
      }
      return true;
    });
    if (hit) {
      hit.canvas = canvas;
      hit.point = p;
      return hit;
    }
  }
  return {};
}

// The climb starts at the target's own object, so a label inside a button finds that button. A
// disabled button is passed over, and an enabled one further up takes the touch.
Button* UiEventSystem::buttonFor(const Graphic* graphic) {
  for (const Object* o = graphic ? &graphic->object() : nullptr; o; o = o->parent())
    if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

ScrollView* UiEventSystem::scrollViewFor(const Graphic* graphic) {
  for (const Object* o = graphic ? &graphic->object() : nullptr; o; o = o->parent())
    if (auto* s = o->getComponent<ScrollView>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

Slider* UiEventSystem::sliderFor(const Graphic* graphic) {
  for (const Object* o = graphic ? &graphic->object() : nullptr; o; o = o->parent())
    if (auto* s = o->getComponent<Slider>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

Vec2 UiEventSystem::canvasPoint(Vec2 pointer) const {
  if (Canvas* c = touchCanvas_.get()) return c->fromPointer(pointer);
  // With no canvas to convert by, only the vertical axis is turned over: a pointer y of 1900
  // becomes 20.
  return {pointer.x, 1920.0f - pointer.y};
}

void UiEventSystem::handle(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown: {
      // The old touch is finished first, so its receiver gets a release before the handles are
      // overwritten.
      if (down_) handle(InputEvent{Kind::PointerUp, e.position});  // a lost release
      Hit hit = raycast(e.position);
      down_ = true;
      dragging_ = false;
      downAt_ = e.position;
      // Has to be set before the slider's pointerDown below, because canvasPoint converts through
      // this canvas.
      touchCanvas_ = hit.canvas;
      if (Slider* slider = sliderFor(hit.graphic)) {
        slider_ = slider;
        pressed_.reset();
        dragTarget_.reset();
        slider->pointerDown(canvasPoint(e.position));
        break;
      }
      pressed_ = buttonFor(hit.graphic);
      dragTarget_ = scrollViewFor(hit.graphic);
      if (Button* b = pressed_.get()) b->pointerDown();
      break;
    }
    case Kind::PointerMove: {
      if (!down_) break;
      if (Slider* slider = slider_.get()) {
        slider->pointerDrag(canvasPoint(e.position));
        break;
      }
      ScrollView* sv = dragTarget_.get();
      if (dragging_) {
        if (sv) sv->drag(canvasPoint(e.position));
        break;
      }
      // Sideways travel counts too: 15 across and 20 up make 25, over the default 24, and start
      // the drag. Exactly 24 does not.
      Vec2 a = canvasPoint(downAt_), b = canvasPoint(e.position);
      if (sv && sv->vertical() && std::hypot(b.x - a.x, b.y - a.y) > dragThreshold) {
        // The button is cancelled and dropped here, so the later release cannot press it.
        // beginDrag gets the point of the press, not the current one, so the travel spent reaching
        // the threshold is passed on as well.
        dragging_ = true;
        if (Button* pb = pressed_.get()) pb->pointerCancel();
        pressed_.reset();
        sv->beginDrag(a);
        sv->drag(b);
        break;
      }
      if (Button* pb = pressed_.get()) pb->pointerHover(buttonFor(raycast(e.position).graphic) == pb);
      break;
    }
    case Kind::PointerUp: {
      if (!down_) break;
      if (Slider* slider = slider_.get()) {
        slider->pointerUp(canvasPoint(e.position));
      } else if (dragging_) {
        if (ScrollView* sv = dragTarget_.get()) {
          sv->drag(canvasPoint(e.position));
          sv->endDrag();
        }
      } else if (Button* pb = pressed_.get()) {
        // True only while the same button is still the one found under the pointer; a target now
        // lying over it makes this false.
        pb->pointerUp(buttonFor(raycast(e.position).graphic) == pb);
      }
      down_ = false;
      dragging_ = false;
      pressed_.reset();
      dragTarget_.reset();
      slider_.reset();
      touchCanvas_.reset();
      break;
    }
    case Kind::Wheel:
      if (ScrollView* sv = scrollViewFor(raycast(e.position).graphic)) sv->scrollWheel(e.scroll);
      break;
    case Kind::FocusLost:
      if (Button* pb = pressed_.get()) pb->pointerCancel();
      // Before the threshold is passed the scroll view has had no beginDrag, so there is nothing
      // to end.
      if (ScrollView* sv = dragTarget_.get(); sv && dragging_) sv->endDrag();
      if (Slider* slider = slider_.get()) slider->pointerCancel();
      down_ = dragging_ = false;
      pressed_.reset();
      dragTarget_.reset();
      slider_.reset();
      break;
    default:
      break;
  }
}

}  // namespace engine
