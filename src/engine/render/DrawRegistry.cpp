/*
 * Keeps the running drawable components in tree order and answers what to draw, in which order and
 * through which camera. Joining and leaving only edit the lists and set a dirty flag; the places,
 * the sort and the canvas tests wait for refresh, which the drawing queries call first and which
 * does nothing while neither members nor tree have changed. Sorting orders and render modes are
 * read in the queries, since a change to them sets no flag here. The lists handed out are members
 * filled again by later calls, so their storage is reused.
 */
#include "engine/render/DrawRegistry.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Invariant.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
bool treeBefore(std::uint32_t treeA, std::uint32_t rankA, std::uint32_t treeB, std::uint32_t rankB) {
  return treeA != treeB ? treeA < treeB : rankA < rankB;
}

// Finds the component by address in its object's list. One that is not there gets the list's size,
// a place after those that are.
std::uint32_t rankOnObject(const Component& c) {
  const auto& list = c.object().components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return static_cast<std::uint32_t>(i);
  return static_cast<std::uint32_t>(list.size());
}
}  // namespace

DrawRegistry::DrawRegistry(Engine& engine) : engine_(engine) {}

void DrawRegistry::join(std::vector<Member>& list, Component& c, Kind kind) {
  VELORINE_INVARIANT(std::none_of(list.begin(), list.end(), [&c](const Member& m) { return m.component == &c; }),
                          "draw registry: a component joins once");
  list.push_back({&c, kind});
  dirty_ = true;
}

// Reports whether the component was there instead of insisting on it, because remove tries all
// three lists and a component is in one or two of them. Erasing keeps the others in order.
bool DrawRegistry::leave(std::vector<Member>& list, Component& c) {
  auto it = std::find_if(list.begin(), list.end(), [&c](const Member& m) { return m.component == &c; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void DrawRegistry::add(SpriteRenderer& sprite) { join(world_, sprite, Kind::Sprite); }
void DrawRegistry::add(ParticleBurst& burst) { join(world_, burst, Kind::Burst); }
void DrawRegistry::add(Camera& camera) { join(cameras_, camera, Kind::Camera); }
void DrawRegistry::add(Canvas& canvas) {
  join(world_, canvas, Kind::Canvas);
  // A canvas is in both lists: as a possible item of the world and as a possible root.
  join(canvases_, canvas, Kind::Canvas);
}

void DrawRegistry::remove(Component& member) {
  bool found = leave(world_, member);
  // The call stands before the || so that it runs even when found is already true; a canvas has to
  // leave both lists.
  found = leave(canvases_, member) || found;
  found = leave(cameras_, member) || found;
  VELORINE_INVARIANT(found, "draw registry: a component that leaves was a member");
  (void)found;
  dirty_ = true;
}

int DrawRegistry::sortingOrderOf(const Member& m) const {
  switch (m.kind) {
    case Kind::Sprite: return static_cast<const SpriteRenderer*>(m.component)->sortingOrder();
    case Kind::Burst: return static_cast<const ParticleBurst*>(m.component)->sortingOrder();
    case Kind::Canvas: return static_cast<const Canvas*>(m.component)->sortingOrder();
    case Kind::Camera: break;
  }
  return 0;
}

// Tells whether a member draws with the world rather than with a canvas. An ancestor with a
// running canvas takes it out at once. On its own object the rank decides: with a sprite at rank
// 1, a canvas at 2 and a burst at 3, the sprite stays in the world and the burst does not. The
// canvas does not take itself out, as its rank is not below its own.
bool DrawRegistry::drawnInWorld(const Member& m) const {
  const Object& o = m.component->object();
  for (const Object* p = o.parent(); p; p = p->parent())
    if (std::binary_search(canvasObjects_.begin(), canvasObjects_.end(), p)) return false;
  // On its own object only a running canvas that comes earlier takes it into a UI tree.
  if (!std::binary_search(canvasObjects_.begin(), canvasObjects_.end(), &o)) return true;
  return std::none_of(canvases_.begin(), canvases_.end(), [&](const Member& c) {
    return &c.component->object() == &o && c.rank < m.rank;
  });
}

void DrawRegistry::refresh() {
  TreeOrder& order = engine_.treeOrder();
  if (!dirty_ && order.version() == seenVersion_) return;
  order.refresh(engine_);
  auto place = [](std::vector<Member>& list) {
    for (Member& m : list) {
      m.tree = TreeOrder::indexOf(m.component->object());
      m.rank = rankOnObject(*m.component);
    }
    std::sort(list.begin(), list.end(),
              [](const Member& a, const Member& b) { return treeBefore(a.tree, a.rank, b.tree, b.rank); });
  };
  // The order of steps matters: drawnInWorld compares the ranks set here and searches
  // canvasObjects_, which has to be filled and sorted before the world members are judged.
  place(canvases_);
  place(world_);
  place(cameras_);
  canvasObjects_.clear();
  for (Member& m : canvases_) {
    m.shown = static_cast<const Canvas*>(m.component)->isRoot();
    canvasObjects_.push_back(&m.component->object());
  }
  std::sort(canvasObjects_.begin(), canvasObjects_.end());
  for (Member& m : world_) m.shown = drawnInWorld(m);
  dirty_ = false;
  seenVersion_ = order.version();
  worldSortedValid_ = false;
  if constexpr (kCheckInvariants) validate();
}

const std::vector<DrawRegistry::WorldItem>& DrawRegistry::worldInDrawOrder() {
  refresh();
  worldKeyNow_.clear();
  for (const Member& m : world_) {
    if (!m.shown) continue;
    if (m.kind == Kind::Canvas && static_cast<const Canvas*>(m.component)->renderMode() != Canvas::RenderMode::World)
      continue;
    worldKeyNow_.push_back({m.component, sortingOrderOf(m), m.kind});
  }
  // A steady world (no order changed, nothing joined or left) keeps last frame's sort.
  if (worldSortedValid_ && worldKeyNow_ == worldKey_) return worldSorted_;
  worldKey_.swap(worldKeyNow_);
  worldPick_.resize(worldKey_.size());
  std::iota(worldPick_.begin(), worldPick_.end(), 0u);
  // The index breaks ties, so an unstable sort still keeps tree order: orders 5, 0, 5 give the
  // picks 1, 0, 2.
  std::sort(worldPick_.begin(), worldPick_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const int oa = worldKey_[a].order, ob = worldKey_[b].order;
    return oa != ob ? oa < ob : a < b;
  });
  worldSorted_.clear();
  for (std::uint32_t i : worldPick_) {
    const WorldKey& k = worldKey_[i];
    WorldItem item;
    if (k.kind == Kind::Sprite) item.sprite = static_cast<const SpriteRenderer*>(k.component);
    if (k.kind == Kind::Burst) item.burst = static_cast<const ParticleBurst*>(k.component);
    // The key holds a const pointer only for comparing; the member it came from is not const, so
    // the cast gives back what was there.
    if (k.kind == Kind::Canvas) item.canvas = static_cast<Canvas*>(const_cast<Component*>(k.component));
    worldSorted_.push_back(item);
  }
  worldSortedValid_ = true;
  return worldSorted_;
}

Camera* DrawRegistry::camera() {
  refresh();
  return cameras_.empty() ? nullptr : static_cast<Camera*>(cameras_.front().component);
}

const std::vector<Canvas*>& DrawRegistry::canvasesInDrawOrder() {
  refresh();
  canvasOrder_.clear();
  for (const Member& m : canvases_)
    if (m.shown) canvasOrder_.push_back(static_cast<Canvas*>(m.component));
  // Canvases in the world lie under every overlay canvas. A handful of canvases: an insertion sort
  // keeps tree order among equals without the scratch buffer a stable sort would allocate.
  auto before = [](const Canvas* a, const Canvas* b) {
    const int la = a->renderMode() == Canvas::RenderMode::Overlay ? 1 : 0;
    const int lb = b->renderMode() == Canvas::RenderMode::Overlay ? 1 : 0;
    return la != lb ? la < lb : a->sortingOrder() < b->sortingOrder();
  };
  for (std::size_t i = 1; i < canvasOrder_.size(); ++i) {
    Canvas* c = canvasOrder_[i];
    std::size_t j = i;
    // before is strict, so an equal canvas is not passed: a later overlay of order 0 stops behind
    // an earlier overlay of order 0, but goes ahead of one of order 3.
    for (; j > 0 && before(c, canvasOrder_[j - 1]); --j) canvasOrder_[j] = canvasOrder_[j - 1];
    canvasOrder_[j] = c;
  }
  return canvasOrder_;
}

void DrawRegistry::validate() const {
  auto check = [this](const std::vector<Member>& list, bool canvasesOnly) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Member& m = list[i];
      VELORINE_INVARIANT_ALWAYS(m.component != nullptr, "draw registry: no empty member");
      VELORINE_INVARIANT_ALWAYS(m.component->isActiveAndEnabled(), "draw registry: every member is running");
      const Component* c = m.component;
      const bool kindMatches = m.kind == Kind::Sprite   ? dynamic_cast<const SpriteRenderer*>(c) != nullptr
                               : m.kind == Kind::Burst  ? dynamic_cast<const ParticleBurst*>(c) != nullptr
                               : m.kind == Kind::Canvas ? dynamic_cast<const Canvas*>(c) != nullptr
                                                        : dynamic_cast<const Camera*>(c) != nullptr;
      VELORINE_INVARIANT_ALWAYS(kindMatches && (!canvasesOnly || m.kind == Kind::Canvas),
                              "draw registry: every member is of its kind");
      // An object being switched off keeps its running components for a moment (their onDisable
      // hooks run one by one) but has no place in the tree order any more.
      const bool placed = i > 0 && list[i - 1].component->object().activeInHierarchy() &&
                          m.component->object().activeInHierarchy();
      // The order is checked only when no change is waiting, since join appends at the end with
      // tree and rank still zero. The comparison is strict, so a member listed twice fails as
      // well.
      if (!dirty_ && placed)
        VELORINE_INVARIANT_ALWAYS(treeBefore(list[i - 1].tree, list[i - 1].rank, m.tree, m.rank),
                                  "draw registry: members in tree order, each once");
    }
  };
  check(world_, false);
  check(canvases_, true);
  check(cameras_, false);
}

}  // namespace engine
