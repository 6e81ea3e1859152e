#pragma once
// The shell's shipped files for the dialog and prologue tests: an engine with an empty live scene
// and a canvas, the dialogs (data/scenes/shell/dialogs.json) loaded under it as the battle scene
// includes them, the prologue template (shell/prologue) on hand, and frame stepping on both clocks.
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetBundleCenter.h"
#include "scenes/SceneList.h"

namespace shell_test {

constexpr double kFrame = 1.0 / 60.0;

struct ShellScene {
  engine::EngineWithModules eng;
  engine::SceneLibrary& library = eng.service<engine::SceneLibrary>();
  engine::Scene& scene = eng.scenes().activateEmptyScene("battle");
  engine::Object& canvas = scene.createObject("Canvas");

  ShellScene() {
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    scenes::RegisterComponents(library.components());
    library.spriteLookup = [](const std::string& name) {
      return game::AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name);
    };
  }

  // Loads the shipped dialogs under the canvas and lets them start.
  void loadDialogs() {
    library.load(scene, "shell/dialogs", &canvas);
    frames(1);
  }
  // The object at that path under the canvas (inactive objects count).
  engine::Object& object(const std::string& path) {
    engine::Object* found = canvas.find(path);
    if (!found) throw std::logic_error("the shell files have no " + path);
    return *found;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace shell_test
