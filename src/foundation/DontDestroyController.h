#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/Singleton.h"

namespace game {

class DontDestroyMarker;

// The registry of objects that survive the change from the intro scene to the battle scene.
class DontDestroyController : public Singleton<DontDestroyController> {
 public:
  void Initialize() override { dontDestoryObjects.clear(); }
  // Appends a survivor; nothing removes entries before the process ends.
  void AddDontDestroyObject(DontDestroyMarker* ddm) { dontDestoryObjects.emplace_back(ddm); }

  std::vector<engine::Handle<DontDestroyMarker>> dontDestoryObjects;
};

// Put on an object of the scene that must outlive the next scene change: when the object is
// created it is kept across scenes and registered with the controller.
class DontDestroyMarker : public engine::Cloneable<DontDestroyMarker> {
 public:
  void awake() override;
};

}  // namespace game
