#pragma once
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Engine;

// What a component type offers to scene files, as its declare() lists it: the keys in the order
// they are applied, each with the kind of value it takes, and the actions data may call.
struct ComponentKeys {
  struct Key {
    std::string name;
    // "float", "Vec2", "Ref<Label>", "`Overlay`/`World`" (an enum's names), ...
    std::string kind;
  };
  std::string type;
  std::vector<Key> keys;
  std::vector<std::string> actions;
};

// Lists what the named types declare. Each is made once on a scratch object among the engine's
// templates (no lifecycle calls), destroyed at the end of the frame. A name the registry lacks
// throws std::invalid_argument.
std::vector<ComponentKeys> listComponentKeys(Engine& engine, const ComponentRegistry& registry,
                                             const std::vector<std::string>& types);

// A Markdown table of the types: `| type | keys |`, and an `actions` column when any has actions.
// Consecutive keys of one kind share it: "`speedMin` `speedMax` float".
std::string componentTable(const std::vector<ComponentKeys>& types);

}  // namespace engine
