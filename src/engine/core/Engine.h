#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/TextResources.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineConfig {
  // Text resources: tables, settings.json.
  std::filesystem::path resourceDir = VELORINE_DEFAULT_DATA_DIR;
  // The player's save folder: stored settings, logs, cache. Empty keeps everything in memory.
  std::filesystem::path dataDir;
  std::filesystem::path streamingAssetsDir = VELORINE_DEFAULT_STREAMING_ASSETS;
  std::uint64_t seed = 1;
  bool headless = true;
};

// The steps of one frame, in order. Engine modules (physics, animators, tweens, drawing) hook in
// at their step; nothing runs outside this order.
enum class FrameStep : int {
  Input,       // platform events, the main-thread queue, focus changes
  Physics,     // bodies move at the fixed step, trigger contacts begin
  Update,      // start of new components, then update
  Routines,    // routines and delayed calls whose wait is over
  Animators,
  Tweens,
  LateUpdate,
  Draw,        // then routines waiting for the end of the frame
  Destroy,     // deferred destroys, then scene loading
  Count
};

// Something an engine module keeps once per engine (the tween system, the physics world...).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; one per process.
  static Engine& current();
  static bool hasCurrent();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  StoredSettings& settings() { return *settings_; }
  TextResources& resources() { return resources_; }
  Application& app() { return app_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }

  // Runs work on the main thread at the start of the next frame; safe from any thread.
  void post(std::function<void()> work) { queue_.post(std::move(work)); }
  // Queues a platform event for the next frame.
  void queueInput(const InputEvent& event) { pendingInput_.push_back(event); }

  // One frame, every step in order.
  void step(double realDelta);
  // Hooks an engine module into a frame step; hooks of one step run in the order added.
  void addFrameHook(FrameStep step, std::function<void()> hook);

  // The per-engine instance of a module's service, created on first use as T(Engine&).
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* findService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- objects ----
  // Asks for destruction at the end of this frame; until then the object stays in place.
  void destroy(Object* object);
  // Takes the object out of its parent at once (it is switched off now, so its parent reports no
  // such child any more) and destroys it at the end of this frame.
  void destroyDetached(Object* object);
  void destroy(Component* component);
  // Deep copy of original with its subtree and components, placed under parent (or at the root of
  // the active scene); references inside the copied subtree are re-pointed at the copy.
  Object& instantiate(const Object& original, Object* parent = nullptr);
  // Templates: objects kept out of play for cloning (not live).
  Scene& templates() { return *templates_; }
  // The scene of objects kept across scene changes.
  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() { return scenes_.activeScene(); }

  // The first object, in tree order over the active scene then the persistent one, whose
  // component is a T; inactive objects only when asked.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    forEachLiveRoot([&](Object& root) {
      if (!found) found = root.getComponentInChildren<T>(includeInactive);
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    forEachLiveRoot([&](Object& root) { root.getComponentsInChildren<T>(out, includeInactive); });
    return out;
  }
  // The object with that name, or whose path ends with that path ("Panel/closeButton"); the first
  // in tree order. Inactive objects only when asked.
  Object* findObject(std::string_view nameOrPath, bool includeInactive = false);
  // Every object whose name or path ends so (for telling an ambiguous name).
  std::vector<Object*> findObjects(std::string_view nameOrPath, bool includeInactive = true);
  void forEachLiveRoot(const std::function<void(Object&)>& fn);

  // Broadcasts to every active component of the live scenes, and to listeners of plain services.
  void setFocus(bool focused);
  void requestQuit();
  bool quitRequested() const { return app_.isQuitting(); }

  // ---- used by Object, Component and SceneManager ----
  void componentEnabled(Component& c);
  void componentDisabled(Component& c);
  // Tears down every object of a scene that is being replaced (disable, destroy hooks).
  void unloadScene(Scene& scene);

 private:
  void runUpdate();
  void runLateUpdate();
  void processDestroys();
  void teardown(Object& object);
  void teardown(Component& component);
  void compactUpdateList();
  static std::unique_ptr<Object> cloneTree(const Object& original, Scene* scene, CloneMap& map,
                                           std::vector<Component*>& created);

  EngineConfig config_;
  Time time_;
  Random random_;
  std::unique_ptr<StoredSettings> settings_;
  TextResources resources_;
  Application app_;
  Input input_;
  MainThreadQueue queue_;
  std::vector<InputEvent> pendingInput_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> graveyard_;  // detached objects waiting for the end of the frame
  std::array<std::vector<std::function<void()>>, static_cast<int>(FrameStep::Count)> hooks_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;

  std::vector<Component*> updateList_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startingNow_;
  bool updateListHoles_ = false;
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  bool quitAnnounced_ = false;
};

}  // namespace engine
