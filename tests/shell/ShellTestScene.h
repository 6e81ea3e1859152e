#pragma once
// Small scenes built in code for the dialog and intro tests: an engine with an empty live scene,
// a canvas, and frame stepping on both clocks.
#include <string>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace shell_test {

constexpr double kFrame = 1.0 / 60.0;

struct ShellScene {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene("battle");
  engine::Object& canvas = scene.createObject("Canvas");

  ShellScene() { canvas.addComponent<engine::Canvas>(); }

  engine::Object& ui(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>();
    return o;
  }
  engine::Label& label(engine::Object& parent, const std::string& name, const std::string& text = "") {
    return ui(parent, name).addComponent<engine::Label>(text);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace shell_test
