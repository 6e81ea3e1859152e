/*
 * Runs the game's frame and owns the life of its objects, from cloning through enable, start and
 * update to destruction. A component that is switched on waits in pendingStart_ until the next
 * update phase, then joins updateList_ if it has per-frame work; switching it off leaves a hole
 * there that is closed after the loops. Destroy requests are only queued, and processDestroys
 * frees them near the end of the frame, so pointers stay usable while hooks run. Bound modules are
 * called at fixed points of step().
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>


#include "engine/core/CloneReferences.h"
#include "engine/core/Invariant.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The engine constructed last. The destructor resets it only if it still points at that engine, so
// destroying an older one leaves a newer one current.
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      settings_(std::make_unique<StoredSettings>(config_.dataDir.empty() ? std::filesystem::path()
                                                                         : config_.dataDir / "prefs.json")),
      resources_(config_.resourceDir),
      app_(config_.dataDir, config_.streamingAssetsDir),
      routines_(time_),
      scenes_(*this),
      templates_(std::make_unique<Scene>(*this, "templates", -1, false)),
      persistent_(std::make_unique<Scene>(*this, "kept across scenes", -1, true)),
      graveyard_(std::make_unique<Scene>(*this, "being destroyed", -1, false)) {
  // The error code overload keeps a folder that cannot be created from throwing, so construction
  // goes on without it.
  if (!config_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
  }
  gCurrent = this;
}

Engine::~Engine() {
  // Routines first (their frames may hold pointers into objects), then the objects, then the
  // modules they were registered with.
  routines_.clear();
  // These lists hold plain pointers to components, so they are emptied before the scenes free
  // them.
  updateList_.clear();
  pendingStart_.clear();
  scenes_.clear();
  persistent_.reset();
  templates_.reset();
  graveyard_.reset();
  // Modules go last to first: a later one may lean on an earlier one.
  lifeWatcher_ = nullptr;
  // The step table points at modules without owning them, so it is cleared before owned_ is
  // emptied. Popping one by one fixes the destruction order, which clearing a vector would leave
  // open.
  steps_.fill(nullptr);
  services_.clear();
  while (!owned_.empty()) owned_.pop_back();
  if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}
bool Engine::hasCurrent() { return gCurrent != nullptr; }

// Each step has room for one part; binding again replaces the earlier one.
void Engine::bindStep(ModuleStep step, FramePart* part) { steps_[static_cast<int>(step)] = part; }

// Takes a mangled type name and always throws. If demangling fails, the message shows the mangled
// name instead; the demangled buffer comes from malloc, hence free.
void Engine::missingModule(const char* type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type;
  std::free(readable);
  throw std::logic_error(name + " is an engine module and is made with the engine: call engine::installModules(engine) "
                         "right after creating it");
}

// The whole frame, in order. Every module runs at its own named step; nothing is added on the
// side, so a windowed and a headless run go through the same calls in the same order.
void Engine::step(double realDelta) {
  // 1. Input: platform events, the main-thread queue, focus and quit; then the UI's touches.
  input_.beginFrame(pendingInput_);
  queue_.drain();
  // Handled before the focus test below, so the frame that brings FocusGained already runs in
  // full, and the one that brings FocusLost already stands still.
  for (const auto& e : input_.events()) {
    if (e.kind == InputEvent::Kind::FocusLost) setFocus(false);
    if (e.kind == InputEvent::Kind::FocusGained) setFocus(true);
    if (e.kind == InputEvent::Kind::Quit) app_.quit();
  }
  // While the app is in the background the whole game stands still, as a phone suspends it: no
  // clock, no touches, no update, routine or tween steps; only what ends the frame.
  if (!app_.focused()) {
    processDestroys();
    scenes_.process();
    // A quit asked for in the background is still announced, since this early return skips the
    // check at the end of the frame.
    if (app_.quitRequested() && !quitAnnounced_) requestQuit();
    return;
  }
  runStep(ModuleStep::Pointer);
  // 2. Time.
  time_.advance(realDelta);
  // 3. The sound clock, before anything plays this frame: a sound started in a frame counts its
  // length from the next one.
  runStep(ModuleStep::Audio);
  // 4. Physics at the fixed step.
  runStep(ModuleStep::Physics);
  // 5. Start, then update.
  runUpdate();
  // 6. Routines and delayed calls.
  routines_.resumeDue();
  // 7. Animators.
  runStep(ModuleStep::Animators);
  // 8. Tweens.
  runStep(ModuleStep::Tweens);
  // 9. Late update.
  runLateUpdate();
  // 10. Draw, then the end of the frame. A simulation frame draws nothing (see FrameMode).
  if (frameMode_ == FrameMode::Full) runStep(ModuleStep::Draw);
  // Runs in simulation frames too, and before the destroys, so these routines can still reach
  // objects condemned during this frame.
  routines_.resumeEndOfFrame();
  // 11. Deferred destroys, then scene changes.
  processDestroys();
  scenes_.process();
  if (app_.quitRequested() && !quitAnnounced_) requestQuit();
  if constexpr (kCheckInvariants) checkInvariants();
}

namespace {
void checkHandleBlocks(const Object& o) {
  VELORINE_INVARIANT(o.alive(), "handle blocks: an object in a scene reads alive");
  for (const auto& c : o.components()) {
    VELORINE_INVARIANT(c->alive(), "handle blocks: a component in a scene reads alive");
    VELORINE_INVARIANT(&c->object() == &o, "handle blocks: a component belongs to the object that holds it");
  }
  for (const auto& ch : o.children()) {
    VELORINE_INVARIANT(ch->parent() == &o, "objects: a child knows its parent");
    checkHandleBlocks(*ch);
  }
}
}  // namespace

// Checks that the lists and the flags on the components agree; step() calls it after destroys and
// scene changes, when both should have settled.
void Engine::checkInvariants() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    const Component* c = updateList_[i];
    if (!c) {
      VELORINE_INVARIANT(updateListHoles_, "update list: a hole is known of");
      continue;
    }
    VELORINE_INVARIANT(c->updateSlot_ == static_cast<int>(i), "update list: a component's slot holds that component");
    VELORINE_INVARIANT(c->running_ && c->started_, "update list: only started, running components are listed");
  }
  for (const Component* c : pendingStart_)
    VELORINE_INVARIANT(c->pendingStart_ && !c->started_, "update list: components waiting to start are marked so");
  forEachLiveRoot([](Object& root) { checkHandleBlocks(root); });
  // Templates are not in a live scene, so forEachLiveRoot does not reach them.
  for (const auto& root : templates_->roots_) checkHandleBlocks(*root);
  routines_.checkInvariants();
}

// running_ is set before the hooks because startRoutine refuses a component that is not running,
// and because setEnabled(false) inside onEnable must find it running to undo this.
void Engine::componentEnabled(Component& c) {
  c.running_ = true;
  c.joinSystems();
  c.onEnable();
  if (!c.running_) return;  // onEnable switched it off again
  if (!c.started_) {
    if (!c.pendingStart_) {
      c.pendingStart_ = true;
      pendingStart_.push_back(&c);
    }
  } else if (c.everyFrame_ && c.updateSlot_ < 0) {
    // A component that was started earlier rejoins at the end of the list, so being switched off
    // and on can change its place in the update order.
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
  }
}

// running_ falls first, so onDisable can start no new routine. Routines end here, but delayed
// calls stay pending; only teardown and endLife drop them.
void Engine::componentDisabled(Component& c) {
  c.running_ = false;
  c.leaveSystems();
  routines_.stopAll(&c);
  if (c.updateSlot_ >= 0) {
    VELORINE_INVARIANT(static_cast<std::size_t>(c.updateSlot_) < updateList_.size() && updateList_[c.updateSlot_] == &c,
                       "update list: a component's slot holds that component");
    // The slot is emptied rather than erased because an update loop may be walking the list by
    // index right now, and erasing would shift the components behind it.
    updateList_[c.updateSlot_] = nullptr;
    c.updateSlot_ = -1;
    updateListHoles_ = true;
  }
  c.onDisable();
}

void Engine::runUpdate() {
  // Swapping gives this pass a fixed batch: a component first enabled by some start() lands in the
  // emptied pendingStart_ and starts in the next update phase.
  startingNow_.swap(pendingStart_);
  for (Component* c : startingNow_) {
    c->pendingStart_ = false;
    // A component switched off while waiting is passed over with started_ still false, so enabling
    // it again puts it back in the queue.
    if (!c->running_ || c->started_) continue;
    c->started_ = true;
    c->start();
    if (c->running_ && c->everyFrame_ && c->updateSlot_ < 0) {
      c->updateSlot_ = static_cast<int>(updateList_.size());
      updateList_.push_back(c);
    }
  }
  startingNow_.clear();
  // The count is taken before the loop, so a component that rejoins during an update is not
  // updated in this pass; its first call is this frame's lateUpdate. Indexing is needed because
  // push_back may move the list's storage.
  const std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = updateList_[i]; c && c->running_) c->update();
  compactUpdateList();
}

void Engine::runLateUpdate() {
  const std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = updateList_[i]; c && c->running_) c->lateUpdate();
  compactUpdateList();
}

std::size_t Engine::componentsCalledEveryFrame() const {
  std::size_t n = 0;
  for (const Component* c : updateList_) n += c != nullptr;
  return n;
}

// Closes the holes while keeping the order, and rewrites each slot to match: [A, hole, C] becomes
// [A, C], with C's slot going from 2 to 1. It must not run while a loop is walking the list.
void Engine::compactUpdateList() {
  if (!updateListHoles_) return;
  std::size_t out = 0;
  for (Component* c : updateList_) {
    if (!c) continue;
    c->updateSlot_ = static_cast<int>(out);
    updateList_[out++] = c;
  }
  updateList_.resize(out);
  updateListHoles_ = false;
}

// Ends one pooled life without freeing anything: for the object and then its children, it raises
// the generation and drops routines and delayed calls. No disable or destroy hook is called from
// here.
void Engine::endLife(Object& object) {
  ++object.lifeGeneration_;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    routines_.stopAll(c);
    routines_.dropInvokes(c);
  }
  if (lifeWatcher_) lifeWatcher_->objectLifeEnded(object);
  for (std::size_t i = 0; i < object.children_.size(); ++i) endLife(*object.children_[i]);
}

// Only marks and queues; the object stays in its tree until processDestroys. Null or an object
// already marked does nothing.
void Engine::destroy(Object* object) {
  if (!object || object->destroying_) return;
  destroyObjects_.emplace_back(object);
  object->destroying_ = true;
}

// Like destroy, but the object leaves its tree at once and waits in the graveyard scene, which
// owns it until the sweep. An object already queued by destroy is still moved; one already in the
// graveyard is left alone.
void Engine::destroyDetached(Object* object) {
  if (!object || object->scene_ == graveyard_.get()) return;
  destroy(object);
  std::unique_ptr<Object> owned = object->detachFromParent();
  if (!owned) return;
  owned->setScene(graveyard_.get());
  graveyard_->roots_.push_back(std::move(owned));
  object->refreshActivation();
}

void Engine::destroy(Component* component) {
  if (!component || component->destroying_) return;
  // From here on setEnabled only stores its flag and runs no hooks for this component.
  component->destroying_ = true;
  if (component->object_) component->object_->componentsChanged();
  destroyComponents_.emplace_back(component);
}

// Runs the closing hooks but frees nothing; the callers do that afterwards. onDisable comes before
// onDestroy, and a component that never awoke gets no onDestroy.
void Engine::teardown(Component& c) {
  c.destroying_ = true;
  c.object_->componentsChanged();
  if (c.running_) componentDisabled(c);
  routines_.stopAll(&c);
  // Delayed calls survive being disabled, so they need dropping separately.
  routines_.dropInvokes(&c);
  if (c.pendingStart_) {
    // pendingStart_ holds plain pointers, and an entry left behind would dangle once the component
    // is freed.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
    c.pendingStart_ = false;
  }
  if (c.awoken_) c.onDestroy();
}

void Engine::teardown(Object& o) {
  o.destroying_ = true;
  o.tornDown_ = true;
  // Disable the whole subtree first, then the destroy hooks, children before parents.
  o.refreshActivation();
  for (std::size_t i = 0; i < o.children_.size(); ++i) teardown(*o.children_[i]);
  for (std::size_t i = 0; i < o.components_.size(); ++i) teardown(*o.components_[i]);
}

void Engine::processDestroys() {
  // A destroy hook may ask for more destroys; they happen in this same sweep.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queues are moved into locals because hooks may add to them during the loops; new entries
    // are picked up by the next round of the while.
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (auto& h : components) {
      Component* c = h.get();
      if (!c) continue;
      teardown(*c);
      auto& list = c->object_->components_;
      // The owner is kept because the erase below frees c, which can no longer be asked for its
      // object.
      Object* owner = c->object_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                 list.end());
      owner->componentsChanged();
    }
    for (auto& h : objects) {
      // An earlier entry may have freed this one: with a parent and its child both queued, in that
      // order, the child goes with the parent and its handle then reads null.
      Object* o = h.get();
      if (!o) continue;
      teardown(*o);
      std::unique_ptr<Object> owned = o->detachFromParent();
      owned.reset();
    }
  }
}

// All roots are torn down before any is freed, so an onDestroy hook can still reach other objects
// of the scene. Unlike destroy, this happens at once.
void Engine::unloadScene(Scene& scene) {
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) teardown(*scene.roots_[i]);
  scene.roots_.clear();
}

// Copies depth first, noting each original and its copy in map and each new component in created,
// parents before children. No activation happens here. If a component cannot be cloned, the
// exception unwinds and the partial copy is freed with it.
std::unique_ptr<Object> Engine::cloneTree(const Object& original, Scene* scene, CloneMap& map,
                                          std::vector<Component*>& created) {
  auto copy = std::make_unique<Object>(original.name(), scene);
  copy->setTag(original.tag());
  copy->transform() = original.transform();
  map.add(&original, copy.get());
  for (const auto& c : original.components()) {
    std::unique_ptr<Component> cc = c->clone();
    if (!cc)
      throw std::logic_error("cannot clone " + original.path() + ": component " + c->typeName() +
                             " does not support cloning");
    map.add(c.get(), cc.get());
    created.push_back(cc.get());
    cc->object_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& ch : original.children()) {
    auto childCopy = cloneTree(*ch, scene, map, created);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  // Written straight to the field, so that copying the flag sets off no hooks; instantiate
  // refreshes activation once everything is in place.
  copy->activeSelf_ = original.activeSelf();
  return copy;
}

Object& Engine::instantiate(const Object& original, Object* parent) { return instantiate(original, parent, {}); }

Object& Engine::instantiate(const Object& original, Object* parent, const std::function<void(Object&)>& prepare) {
  // The clone goes into the parent's scene, else the active scene, else the one kept across
  // scenes.
  Scene* scene = parent ? &parent->scene() : scenes_.activeScene();
  if (!scene) scene = persistent_.get();
  CloneMap map;
  std::vector<Component*> created;
  std::unique_ptr<Object> copy = cloneTree(original, scene, map, created);
  // Waits until the whole tree is copied, because a component may refer to an object or component
  // that is cloned after it.
  for (Component* c : created) c->remapReferences(map);
  Object& ref = *copy;
  if (parent) {
    parent->adopt(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  // In place first, so that paths from the clone ("@../x", "@/A") find the clone's surroundings.
  for (Component* c : created) resolveClonedReferences(*c, map);
  // The caller's changes come before activation, so hooks that activation sets off already see
  // them. If prepare throws, the clone is taken out of the scene again and the exception passes
  // on.
  if (prepare) {
    try {
      prepare(ref);
    } catch (...) {
      destroyDetached(&ref);
      throw;
    }
  }
  ref.refreshActivation();
  return ref;
}

// Visits the active scene, if there is one, before the persistent scene. The size is read again on
// each turn, so roots that fn adds to the scene being walked are visited too.
void Engine::forEachLiveRoot(const std::function<void(Object&)>& fn) {
  for (Scene* s : {scenes_.activeScene(), persistent_.get()}) {
    if (!s) continue;
    for (std::size_t i = 0; i < s->roots_.size(); ++i) fn(*s->roots_[i]);
  }
}

namespace {
bool pathMatches(const Object& o, std::string_view query) {
  if (o.name() == query) return true;
  const std::size_t slash = query.rfind('/');
  if (slash == std::string_view::npos) return false;
  // The object's own name must be the query's last part; only then is its whole path worth making.
  if (o.name() != query.substr(slash + 1)) return false;
  std::string p = o.path();
  if (p.size() < query.size()) return false;
  if (p.compare(p.size() - query.size(), query.size(), query) != 0) return false;
  // The match must begin at a path separator. With the path "Canvas/Menu/Play" (16 characters),
  // "Menu/Play" (9) looks at index 6, a slash, and matches; "enu/Play" (8) looks at index 7, the
  // M, and does not.
  return p.size() == query.size() || p[p.size() - query.size() - 1] == '/';
}

// Walks parents before children. An inactive object hides its whole subtree unless includeInactive
// is set, while an object being destroyed is only left out itself and its children are still
// searched.
void collect(Object& o, std::string_view query, bool includeInactive, std::vector<Object*>& out, bool firstOnly) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  if (firstOnly && !out.empty()) return;
  if (!o.destroying() && pathMatches(o, query)) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), query, includeInactive, out, firstOnly);
}
}  // namespace

// Returns the first match in walking order, or null; with several matches, the active scene wins
// over the persistent one.
Object* Engine::findObject(std::string_view nameOrPath, bool includeInactive) {
  std::vector<Object*> out;
  forEachLiveRoot([&](Object& root) { collect(root, nameOrPath, includeInactive, out, true); });
  return out.empty() ? nullptr : out.front();
}

std::vector<Object*> Engine::findObjects(std::string_view nameOrPath, bool includeInactive) {
  std::vector<Object*> out;
  forEachLiveRoot([&](Object& root) { collect(root, nameOrPath, includeInactive, out, false); });
  return out;
}

namespace {
// Collects handles first, so that the callers can run hooks after the walk; a hook may then change
// the tree, and a component freed meanwhile is skipped.
void gatherRunning(Object& o, std::vector<Handle<Component>>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled()) out.emplace_back(c.get());
  for (std::size_t i = 0; i < o.childCount(); ++i) gatherRunning(*o.child(i), out);
}
}  // namespace

void Engine::setFocus(bool focused) {
  if (app_.focused() == focused) return;
  // Set before the hooks and listeners, so they read the new state; a repeated event has already
  // returned above.
  app_.setFocused(focused);
  std::vector<Handle<Component>> targets;
  forEachLiveRoot([&](Object& root) { gatherRunning(root, targets); });
  for (auto& h : targets)
    if (Component* c = h.get()) c->onApplicationFocus(focused);
  for (const auto& l : app_.focusListeners()) l(focused);
}

void Engine::requestQuit() {
  app_.quit();
  if (quitAnnounced_) return;
  // Marked before the hooks run, so a hook that calls requestQuit returns early instead of
  // announcing the quit again.
  quitAnnounced_ = true;
  std::vector<Handle<Component>> targets;
  forEachLiveRoot([&](Object& root) { gatherRunning(root, targets); });
  for (auto& h : targets)
    if (Component* c = h.get()) c->onApplicationQuit();
  for (const auto& l : app_.quitListeners()) l();
}

}  // namespace engine
