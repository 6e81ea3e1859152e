#include "scenes/SceneList.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLibrary.h"
#include "core/Hooks.h"
#include "foundation/AssetBundleCenter.h"

namespace scenes {

void RegisterSlots(engine::SceneLibrary& library) {
  library.slots = [](engine::SlotList& list) { game::Hooks::Instance().declare(list); };
}

namespace {
// In build-list order; the names are the files'.
constexpr const char* kSceneFiles[] = {"intro", "battle", "showcase"};
}  // namespace

std::string FirstSceneFile(const std::string& asked) { return asked.empty() ? kSceneFiles[0] : asked; }

void RegisterScenes(engine::Engine& engine, const std::string& firstFile) {
  auto& library = engine.service<engine::SceneLibrary>();
  RegisterComponents(library.components());
  RegisterSlots(library);
  // The game's art comes through the asset bundle, which waits for the archive when asked early.
  library.spriteLookup = [](const std::string& name) {
    return game::AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name);
  };
  library.clipLookup = [](const std::string& name) {
    return game::AssetBundleCenter::Instance().LoadAsset<engine::AudioClip>(name);
  };
  // Build index 0 opens the game: the intro, a loading screen (its frames are not yet the game's
  // interactive ones), which hands over to index 1, the battle. The showcase of the art stays
  // reachable with --scene showcase. Every file is checked, so a faulty one stops the start: the
  // one the game opens on by being built (the same reading as the check), the others once the
  // first frame is on screen, before the next frame can build one of them.
  for (const char* file : kSceneFiles) {
    if (firstFile.empty()) library.check(file);
    else if (file != firstFile) engine.scenes().afterFirstFrame([&library, name = std::string(file)] { library.check(name); });
    auto build = library.sceneBuilder(file);
    if (std::string(file) == "intro") {
      engine.scenes().addScene(file, [build](engine::Scene& scene) {
        scene.setLoadingScreen(true);
        build(scene);
      });
    } else {
      engine.scenes().addScene(file, build);
    }
  }
}

}  // namespace scenes
