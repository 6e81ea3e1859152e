#pragma once
#include <cstddef>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/JsonBox.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Values a copy of a template gets before it wakes, written as an include's "set"
// ({"caption/Label.text": "Lv 3", "icon": {"active": false}, "Button.onClick": [...]}) and checked
// against the template once (SceneLibrary::instanceSet): every path, component and key exists,
// every value of an object has its kind. A list filled in code (the team list, the costume
// grid) describes its cell once in a template file and sets each cell's own values with it.
class InstanceSet {
 public:
  InstanceSet() = default;
  bool empty() const { return objects_.empty() && components_.empty(); }

 private:
  friend class SceneLibrary;
  struct ObjectValues {
    std::vector<std::size_t> path;  // child indices from the template's root
    std::optional<bool> active;
    std::optional<Vec3> position, scale;
    std::optional<float> rotation;
    std::optional<std::string> tag;
  };
  struct ComponentValues {
    std::vector<std::size_t> path;
    std::size_t component = 0;  // its place among the object's components
    const ComponentRegistry::Entry* entry = nullptr;
    JsonBox data;  // an object of the keys, as a scene file writes them
    std::map<std::string, std::string> setKeys;      // key -> where "set" named it, for messages
    bool references = false;                         // a reference or a call among the keys
  };

  Handle<Object> template_;
  std::string where_;
  std::vector<ObjectValues> objects_;
  std::vector<ComponentValues> components_;
};

}  // namespace engine
