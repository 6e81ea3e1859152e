#pragma once
#include <string>

namespace engine {
class ComponentRegistry;
class Engine;
class SceneLibrary;
}  // namespace engine

namespace scenes {

// Adds the game's component types, so that scene files can name them.
void RegisterComponents(engine::ComponentRegistry& registry);

// Points the scene files' "connections" at the game's slots (game::Hooks).
void RegisterSlots(engine::SceneLibrary& library);

// Registers the game's components and slots, points the scene files at the game's art, and puts the game's
// scenes in the build list (build index 0 is where the game starts). Every scene file is checked,
// so a faulty one stops the game at start (engine::SceneError): all of them here, or, given the
// file the game opens on (FirstSceneFile), that one when it is built and the others right after
// the first frame is shown (SceneManager::afterFirstFrame), so that they do not delay it.
void RegisterScenes(engine::Engine& engine, const std::string& firstFile = {});

// The file of the scene the game opens on: the one asked for by name (--scene), else build index 0.
std::string FirstSceneFile(const std::string& asked);

}  // namespace scenes
