#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

// The component types a scene file may name, each with how to make one and how it lists its
// fields. Game components list theirs in Component::declare; engine widgets, whose headers know
// nothing of scene files, are given a declare function here (see EngineComponents).
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<Component&(Object&)> create;
    std::function<void(Component&, Fields&)> declare;
  };

  // A type that declares its fields itself.
  template <class T>
  void add(std::string name) {
    add<T>(std::move(name), [](T& c, Fields& f) { c.declare(f); });
  }
  // A type whose fields are listed by `declare` on its behalf.
  template <class T>
  void add(std::string name, std::function<void(T&, Fields&)> declare) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    Entry e;
    e.name = name;
    e.create = [](Object& o) -> Component& { return o.addComponent<T>(); };
    e.declare = [d = std::move(declare)](Component& c, Fields& f) { d(static_cast<T&>(c), f); };
    byType_[std::type_index(typeid(T))] = name;
    entries_[std::move(name)] = std::move(e);
  }

  // Null when no type of that name was added.
  const Entry* find(std::string_view name) const;
  // The entry of a component's own type (not a base), or null.
  const Entry* entryOf(const Component& c) const;
  // Every name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace engine
