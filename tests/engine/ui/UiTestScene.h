#pragma once
// Small builders shared by the drawing and UI tests.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

constexpr double kFrame = 1.0 / 60.0;

inline engine::Object& canvasObject(engine::Scene& scene, const std::string& name = "Canvas", int order = 0) {
  engine::Object& o = scene.createObject(name);
  o.addComponent<engine::RectTransform>();
  o.addComponent<engine::Canvas>().setSortingOrder(order);
  return o;
}

// A fixed-size box whose centre sits at (x, y) from the bottom left of its parent.
inline engine::Object& box(engine::Object& parent, const std::string& name, float x, float y, float w, float h) {
  engine::Object& o = parent.createChild(name);
  o.addComponent<engine::RectTransform>().place({0.0f, 0.0f}, {x, y}, {w, h});
  return o;
}

inline engine::Image& imageBox(engine::Object& parent, const std::string& name, float x, float y, float w, float h,
                               engine::Color color = engine::Color::white()) {
  engine::Image& img = box(parent, name, x, y, w, h).addComponent<engine::Image>();
  img.setColor(color);
  return img;
}

// A button with an image, counting its clicks.
struct CountedButton {
  engine::Button* button = nullptr;
  int clicks = 0;
};

inline void addCountedButton(engine::Object& parent, const std::string& name, float x, float y, float w, float h,
                             CountedButton& out) {
  engine::Image& img = imageBox(parent, name, x, y, w, h);
  out.button = &img.object().addComponent<engine::Button>();
  out.button->onClick().addListener([&out] { ++out.clicks; });
}

// Pointer positions as the platform gives them: 1080 x 1920, origin top left.
inline engine::Vec2 pointerAt(float canvasX, float canvasY) { return {canvasX, 1920.0f - canvasY}; }

inline void tap(engine::Engine& eng, engine::Vec2 p) {
  eng.queueInput({engine::InputEvent::Kind::PointerDown, p});
  eng.queueInput({engine::InputEvent::Kind::PointerUp, p});
  eng.step(kFrame);
}

}  // namespace uitest
