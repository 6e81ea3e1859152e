#include "scenes/SceneList.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLibrary.h"
#include "foundation/AssetBundleCenter.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  auto& library = engine.service<engine::SceneLibrary>();
  RegisterComponents(library.components());
  // The game's art comes through the asset bundle, which waits for the archive when asked early.
  library.spriteLookup = [](const std::string& name) {
    return game::AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name);
  };
  library.clipLookup = [](const std::string& name) {
    return game::AssetBundleCenter::Instance().LoadAsset<engine::AudioClip>(name);
  };
  // Until the battle is built, the game opens on the showcase of the art.
  for (const char* file : {"showcase", "battle"}) {
    library.check(file);
    engine.scenes().addScene(file, library.sceneBuilder(file));
  }
}

}  // namespace scenes
