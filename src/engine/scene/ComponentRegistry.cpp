/*
 * Answers lookups of registered component types; a component is first mapped to its name, then the
 * name to its entry.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

// typeid through the base reference yields the dynamic type.
const ComponentRegistry::Entry* ComponentRegistry::entryOf(const Component& c) const {
  auto it = byType_.find(std::type_index(typeid(c)));
  return it == byType_.end() ? nullptr : find(it->second);
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

}  // namespace engine
