#pragma once

namespace engine {

class ComponentRegistry;
class SceneLibrary;

// Adds the engine's own components (camera, sprites, particles, audio, the UI widgets, triggers
// and bodies, the animator) with the fields scene files may set on them. docs/scenes.md lists
// them with their keys.
void registerEngineComponents(ComponentRegistry& registry, SceneLibrary& library);

}  // namespace engine
