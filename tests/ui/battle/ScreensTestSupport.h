#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

constexpr double kFrame = 1.0 / 60.0;

// An engine with an empty battle scene and a canvas to hang screens on; the tables and settings
// come from the repository's data folder, the save stays in memory.
struct ScreensFixture {
  static engine::EngineConfig config() {
    engine::EngineConfig c;
    // The game's own archive, as the build makes it.
    c.streamingAssetsDir = VELORINE_TEST_BINARY_DIR "/streaming-assets";
    return c;
  }
  engine::EngineWithModules eng{config()};
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& canvas = scene.createObject("Canvas");

  ScreensFixture() {
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  engine::Object& ui(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>();
    return o;
  }
  engine::Label& label(engine::Object& parent, const std::string& name) {
    return ui(parent, name).addComponent<engine::Label>();
  }
  engine::Image& image(engine::Object& parent, const std::string& name) {
    return ui(parent, name).addComponent<engine::Image>();
  }
};

}  // namespace screens_test
