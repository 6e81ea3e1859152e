/*
 * Holds the root objects of one scene, adds new objects there or under a given parent, and
 * resolves slash-separated paths starting from the roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex, bool live)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() { roots_.clear(); }

Object& Scene::createObject(std::string name, Object* parent) {
  if (parent) return parent->createChild(std::move(name));
  auto obj = std::make_unique<Object>(std::move(name), this);
  Object& ref = *obj;
  roots_.push_back(std::move(obj));
  ref.refreshActivation();
  return ref;
}

Object* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name, so a miss moves on to the next: "Canvas/HUD" asks each root named
    // Canvas for "HUD" until one has it.
    if (Object* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace engine
