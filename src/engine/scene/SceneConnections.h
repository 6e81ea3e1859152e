#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Slot.h"

namespace engine {

class Scene;

// A scene file's "connections": {"slot": "@/path/from/the/scene/top", ...}. Each names a slot of the
// registry that `slots` lists and the object whose component fills it. Every entry is resolved and
// type-checked: an unknown slot, a path that is not "@/...", a path that finds nothing and an object
// without a component implementing the slot's interface each throw SceneError naming the file,
// the object and the key ("connections.ingamePanel"). With fill, the slots are filled; a check
// build only tests them.
void connectSlots(const nlohmann::json& connections, const std::string& fileName, const Scene& scene,
                  const std::function<void(SlotList&)>& slots, bool fill);

}  // namespace engine
