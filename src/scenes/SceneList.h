#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

// Puts the game's scenes in the build list; build index 0 is where the game starts.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace scenes
