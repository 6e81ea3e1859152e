#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace game {

// A component that is one of a kind in the running game. Instance() answers null once the app is
// quitting; otherwise it takes the first T in the scene, or clones the template object named like
// T, or makes an empty object with a T on it. A made instance is named "(singleton) " + the type
// name and kept across scene changes. Destroying the instance clears it (the weak handle reads null).
template <class T, class Base = engine::Component>
class SceneSingleton : public Base {
 public:
  static T* Instance() {
    if (!engine::Engine::hasCurrent()) return nullptr;
    engine::Engine& eng = engine::Engine::current();
    if (eng.app().isQuitting()) return nullptr;
    std::lock_guard lock(mutex_);
    if (T* existing = instance_.get()) return existing;
    T* found = eng.findObjectOfType<T>(true);
    if (!found) {
      const std::string name = TypeName();
      engine::Object* obj = nullptr;
      if (engine::Object* tmpl = eng.templates().find(name)) {
        obj = &eng.instantiate(*tmpl);
        found = obj->getComponentInChildren<T>(true);
      }
      if (!found) {
        engine::Scene* scene = eng.activeScene();
        obj = &(scene ? *scene : eng.persistentScene()).createObject(name);
        found = &obj->addComponent<T>();
      }
      obj->setName("(singleton) " + name);
      obj->keepAcrossScenes();
    }
    instance_ = engine::Handle<T>(found);
    return found;
  }

  // The class name without namespaces, as templates are named.
  static std::string TypeName() {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : typeid(T).name();
    std::free(readable);
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
  }

 private:
  static inline std::mutex mutex_;
  static inline engine::Handle<T> instance_;
};

}  // namespace game
