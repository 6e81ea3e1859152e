/*
 * Finds and runs component actions by name. Each lookup hands a small Fields visitor to
 * Component::declare, which reports the component's actions to it, so no table of actions is kept.
 * invoke goes through callAction, and findActionOwner turns an object into the component that a
 * Call can hold.
 */
#include "engine/core/ActionList.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Looks through a component's declarations for one action.
class ActionFinder : public Fields {
 public:
  explicit ActionFinder(std::string_view name) : name_(name) {}
  void action(std::string_view name, std::function<void()> fn) override {
    // The first declaration of a name wins; a later one of the same name is ignored.
    if (!found && name == name_) found = std::move(fn);
  }
  std::function<void()> found;

 private:
  // Only a view: the string passed in must outlive the finder.
  std::string_view name_;
};

class ActionLister : public Fields {
 public:
  void action(std::string_view name, std::function<void()>) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

}  // namespace

void ActionList::add(std::string targetPath, std::string action) {
  // The handle starts empty, so invoke skips this call until the handle is filled.
  calls_.push_back({std::move(targetPath), std::move(action), {}});
}

void ActionList::add(Component& component, std::string action) {
  calls_.push_back({{}, std::move(action), Handle<Component>(&component)});
}

void ActionList::invoke() const {
  // A call may change this list (a click that rewires the button); run the calls as they were.
  std::vector<Call> now = calls_;
  for (const Call& call : now)
    if (Component* c = call.component.get()) callAction(*c, call.action);
}

bool callAction(Component& c, std::string_view name) {
  ActionFinder finder(name);
  c.declare(finder);
  if (!finder.found) return false;
  finder.found();
  return true;
}

Component* findActionOwner(const Object& o, std::string_view name) {
  for (const auto& c : o.components()) {
    ActionFinder finder(name);
    c->declare(finder);
    if (finder.found) return c.get();
  }
  return nullptr;
}

std::vector<std::string> actionNames(Component& c) {
  ActionLister lister;
  c.declare(lister);
  return lister.names;
}

}  // namespace engine
