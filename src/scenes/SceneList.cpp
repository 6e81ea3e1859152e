#include "scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "scenes/ShowcaseScene.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes) {
  // Until the battle is built, the game opens on the showcase of the art.
  scenes.addScene("showcase", BuildShowcaseScene);
}

}  // namespace scenes
