#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FramePart.h"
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
#include "engine/core/TreeOrder.h"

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

// Something an engine module keeps once per engine (the tween system, the physics world...).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// A service that is one of the engine's own modules (tweens, animators, physics, audio, the UI's
// input): created with the engine by installModules, in one fixed order, and never on first use.
class EngineModule : public EngineService {};

// What a frame is for. A full frame is the game as a player sees and hears it. A simulation frame
// (the balance bot's) is the same game without anyone watching:
//  - it does, in the same order as a full frame: input (the bot's taps and presses go through the
//    UI's pointer step), the clocks, the sound clock (a clip still ends, so nothing waits on a
//    sound forever), physics at its fixed step (bullets and their hits), start and update,
//    routines and delayed calls, animators (their events end deaths and appearances), tweens
//    (timers, slides and gauges run out and call back), late update, end-of-frame routines,
//    destroys and scene changes;
//  - a tween marked looks-only (setLooksOnly: the NEW marks' hops, the tap hint's pulse, a mob's
//    trailing hit-point bar, a damage number's pop and fade) begins and ends on time but is not
//    moved in between, since only the drawing reads its values; animators leave out their
//    colour, alpha and picture tracks (scales, positions and the active flag still play);
//  - it skips the Draw step: no sprite, particle or text is laid out or rasterised (labels lay out
//    their text only when drawn), nothing is presented, and there are no screenshots. A particle
//    burst still emits and ages its particles in their update, since it draws from the engine's
//    random numbers and a skipped one would change the next draws, but it places and moves none.
//    The backend's side of this mode: no window and no sound device (the silent
//    one), no automation records (the bot runs without the script mode's service), no frame
//    pacing and a fixed 1/60 s clock. A picture is still decoded once, on a worker, when something
//    that would draw it first shows (a one-off cost, not a per-frame one).
// Everything that changes what happens next runs; only what is seen or heard is left out, so a
// seed plays the same game in either mode.
enum class FrameMode { Full, Simulation };

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  virtual ~Engine();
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
  // Tree positions of the active objects, for the registries of what draws and takes taps.
  TreeOrder& treeOrder() { return treeOrder_; }

  // Runs work on the main thread at the start of the next frame; safe from any thread.
  void post(std::function<void()> work) { queue_.post(std::move(work)); }
  // Queues a platform event for the next frame.
  void queueInput(const InputEvent& event) { pendingInput_.push_back(event); }

  // One frame, every step in order.
  void step(double realDelta);
  void setFrameMode(FrameMode mode) { frameMode_ = mode; }
  FrameMode frameMode() const { return frameMode_; }
  // Binds the part that runs at a module step (one per step; null unbinds). installModules binds
  // the modules when the engine is made; a backend binds its drawing while it exists.
  void bindStep(ModuleStep step, FramePart* part);
  FramePart* boundStep(ModuleStep step) const { return steps_[static_cast<int>(step)]; }
  // The one watcher told when objects stop being active or end a pooled life (the tweens).
  void setLifeWatcher(ObjectLifeWatcher* watcher) { lifeWatcher_ = watcher; }

  // The per-engine instance of a service, created on first use as T(Engine&). An engine module
  // (an EngineModule) is never created on first use: asking for one that installModules did not
  // create is an error.
  template <class T>
  T& service() {
    if (T* found = findService<T>()) return *found;
    if constexpr (std::is_base_of_v<EngineModule, T>) {
      missingModule(typeid(T).name());
    }
    return addService<T>();
  }
  template <class T>
  T* findService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Creates this engine's T(Engine&); services are destroyed in the reverse order of creation.
  template <class T>
  T& addService() {
    if (findService<T>()) throw std::logic_error("the engine already has this service");
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace(std::type_index(typeid(T)), &ref);
    owned_.push_back(std::move(owned));
    return ref;
  }

  // Ends the current life of a pooled object and of its subtree: its routines and delayed calls
  // are dropped and its tweens killed quietly, and lifeGeneration() moves on, so that work started
  // in that life which comes due later finds the mismatch and does nothing. ObjectPool calls it
  // when an object is given back; plain deactivation does not.
  void endLife(Object& object);

  // Checks the engine's own structures: the update list, the handle blocks of every object and
  // component in a scene, the routines' owner lists. Debug and sanitizer builds run it after every
  // frame; a broken invariant stops the program at once with its name (engine/core/Invariant.h).
  void checkInvariants();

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
  // The same, with prepare(copy) called once the copy is in place and its references point into
  // it, before any of its components wakes (a list cell's own values). When prepare throws, the
  // copy is taken out and destroyed, and the exception goes on.
  Object& instantiate(const Object& original, Object* parent, const std::function<void(Object&)>& prepare);
  // How many running components the engine calls every frame (those with update or lateUpdate).
  std::size_t componentsCalledEveryFrame() const;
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
  // An object stopped being active in the hierarchy (after its components were disabled).
  void objectDeactivated(Object& o) {
    if (lifeWatcher_) lifeWatcher_->objectDeactivated(o);
  }
  // Tears down every object of a scene that is being replaced (disable, destroy hooks).
  void unloadScene(Scene& scene);

 private:
  [[noreturn]] static void missingModule(const char* type);
  void runStep(ModuleStep step) {
    if (FramePart* part = steps_[static_cast<int>(step)]) part->frameStep();
  }
  void runUpdate();
  void runLateUpdate();
  void processDestroys();
  void teardown(Object& object);
  void teardown(Component& component);
  void compactUpdateList();
  static std::unique_ptr<Object> cloneTree(const Object& original, Scene* scene, CloneMap& map,
                                           std::vector<Component*>& created);

  EngineConfig config_;
  TreeOrder treeOrder_;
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
  std::array<FramePart*, static_cast<int>(ModuleStep::Count)> steps_{};
  ObjectLifeWatcher* lifeWatcher_ = nullptr;
  std::unordered_map<std::type_index, EngineService*> services_;
  std::vector<std::unique_ptr<EngineService>> owned_;  // in order of creation

  std::vector<Component*> updateList_;
  FrameMode frameMode_ = FrameMode::Full;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startingNow_;
  bool updateListHoles_ = false;
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  bool quitAnnounced_ = false;
};

}  // namespace engine
