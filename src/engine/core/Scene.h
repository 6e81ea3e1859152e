#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;

// A tree of objects. Objects of a scene that is not live (being loaded, or the store of templates)
// get no lifecycle calls until the scene goes live.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }
  Engine& engine() const { return engine_; }
  // A loading screen shows progress and waits for another scene (it has started loading one in the
  // background); the start-up timeline counts the first interactive frame from the first frame of
  // a scene that is not one.
  bool loadingScreen() const { return loadingScreen_; }
  void setLoadingScreen(bool on) { loadingScreen_ = on; }

  // A new object at the root of this scene, or under parent.
  Object& createObject(std::string name, Object* parent = nullptr);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // The object at a path from the root ("Canvas/HUD/coinLabel"), or null.
  Object* find(std::string_view path) const;

 private:
  friend class Engine;
  friend class Object;
  friend class SceneManager;

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_;
  bool loadingScreen_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
