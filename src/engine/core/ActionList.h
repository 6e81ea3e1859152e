#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class Object;

// Calls of actions by name that data wires up: a button's click, an animator event. Each call
// names a target object by path and an action that one of its components declared; the resolve
// pass finds that component. A call whose component is gone is skipped.
class ActionList {
 public:
  struct Call {
    std::string target;  // path without '@', as data gave it; empty when added in code
    std::string action;
    Handle<Component> component;  // filled by the resolve pass
  };

  void add(std::string targetPath, std::string action);
  void add(Component& component, std::string action);
  std::vector<Call>& calls() { return calls_; }
  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }
  void clear() { calls_.clear(); }

  // Runs every call in order.
  void invoke() const;

 private:
  std::vector<Call> calls_;
};

// Runs the action `name` that c declared; false when it declares none of that name.
bool callAction(Component& c, std::string_view name);
// The first component of o that declares an action of that name, or null.
Component* findActionOwner(const Object& o, std::string_view name);
// Every action c declares, in order.
std::vector<std::string> actionNames(Component& c);

}  // namespace engine
