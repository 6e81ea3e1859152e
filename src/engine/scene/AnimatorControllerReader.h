#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AnimatorController;
class SceneLibrary;

// Reads an animator controller file (docs/scenes.md, "Animator controllers"): bool parameters,
// states with their durations, loops, follow-ups, events and keyframe tracks, and transitions.
// Events may call an action that a component of the animator's object (or of a path from it)
// declares. Any fault throws SceneError naming the file and where in it.
std::shared_ptr<const AnimatorController> readAnimatorController(const nlohmann::json& doc, const std::string& file,
                                                                 SceneLibrary& library);

}  // namespace engine
