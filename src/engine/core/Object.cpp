/*
 * Keeps the ownership tree, the active state and the components' hooks in step. The owning pointer
 * sits in the parent's children_ or in the scene's roots_, while parent_ and scene_ only point
 * back. setParent detaches, links the object into its new place and only then calls
 * refreshActivation, so hooks meet a finished tree. World figures are worked out from the local
 * transforms on each call, not stored.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Positive angles turn counter-clockwise: {1, 0} by 90 gives about {0, 1}.
Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

namespace {
// Never lowered when an object dies, so two equal readings mean that none was made in between.
std::uint64_t gObjectsMade = 0;
}

Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) { ++gObjectsMade; }

std::uint64_t Object::madeSoFar() { return gObjectsMade; }

Object::~Object() {
  // Children first, then components, so that nothing sees a half-gone parent. Components still
  // running here go with their scene (engine shutdown): they leave the registries first.
  children_.clear();
  for (const auto& c : components_)
    if (c->running_) {
      c->running_ = false;
      c->leaveSystems();
    }
  components_.clear();
}

// Lookups remember misses as null too, so adding a component must clear them just as removing one
// does.
void Object::componentsChanged() const {
  lookups_.clear();
  shapeChanged();
}

void Object::shapeChanged() const {
  if (scene_) scene_->engine().treeOrder().changed();
}

Engine& Object::engine() const { return scene_->engine(); }

namespace {
// An object's world position, scale and rotation, worked out in one walk up the parents (each
// level asked its parent's three figures of its own accord, which made a deep object's position
// cost the square of its depth). The sums and products are the same ones in the same order.
struct World {
  Vec3 position, scale;
  float rotation;
};

// Scales the local offset, then rotates it, then adds the parent's position. With a parent at {10,
// 0}, scale 2 and rotation 90, local {1, 0} becomes {2, 0}, then {0, 2}, then world {10, 2}.
World worldOf(const Object& o) {
  const Transform& t = o.transform();
  const Object* parent = o.parent();
  // Adding 0.0f turns a negative zero into plain zero, as rotation() does for a root.
  if (!parent) return {t.localPosition, t.localScale, t.localRotation + 0.0f};
  const World p = worldOf(*parent);
  const Vec2 local{t.localPosition.x * p.scale.x, t.localPosition.y * p.scale.y};
  const Vec2 r = rotate(local, p.rotation);
  return {{p.position.x + r.x, p.position.y + r.y, p.position.z + t.localPosition.z * p.scale.z},
          {t.localScale.x * p.scale.x, t.localScale.y * p.scale.y, t.localScale.z * p.scale.z},
          t.localRotation + p.rotation};
}
}  // namespace

Vec3 Object::position() const { return worldOf(*this).position; }

// Undoes worldOf in reverse order: world {10, 2} under that same parent gives {0, 2}, turned back
// to {2, 0}, divided to local {1, 0}.
void Object::setPosition(Vec3 world) {
  if (!parent_) {
    transform_.localPosition = world;
    return;
  }
  const World p = worldOf(*parent_);
  const Vec3 pp = p.position, ps = p.scale;
  Vec2 d = rotate({world.x - pp.x, world.y - pp.y}, -p.rotation);
  // An axis the parent scales to zero has no inverse; a local 0 keeps infinities and NaN out of
  // the transform.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  transform_.localPosition = {safeDiv(d.x, ps.x), safeDiv(d.y, ps.y), safeDiv(world.z - pp.z, ps.z)};
}

Vec3 Object::lossyScale() const {
  Vec3 s = transform_.localScale;
  if (!parent_) return s;
  Vec3 p = parent_->lossyScale();
  return {s.x * p.x, s.y * p.y, s.z * p.z};
}

float Object::rotation() const {
  return transform_.localRotation + (parent_ ? parent_->rotation() : 0.0f);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation();
}

// The parent's flag must be up to date already, which is why children are refreshed last. An
// unchanged state ends the walk, since the descendants depend on nothing else above them.
void Object::refreshActivation() {
  const bool now = activeSelf_ && !tornDown_ && (parent_ ? parent_->activeInHierarchy_ : scene_->live());
  if (now == activeInHierarchy_) return;
  // Set before the hooks run, so that a setActive called from one of them compares against the new
  // state.
  activeInHierarchy_ = now;
  Engine& eng = engine();
  eng.treeOrder().changed();
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (now) {
      if (!activeInHierarchy_) break;  // an awake() switched the object off again
      // Marked before the call, so an awake() that switches the object off and on does not run
      // twice.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      // Asked again after awake(), which may have disabled the component, switched the object off,
      // or had it started by a nested refresh.
      if (activeInHierarchy_ && c->enabled_ && !c->running_) eng.componentEnabled(*c);
    } else if (c->running_) {
      eng.componentDisabled(*c);
    }
  }
  // A hook flipped the state, and the nested refresh it caused has already dealt with the
  // children.
  if (activeInHierarchy_ != now) return;
  if (!now) eng.objectDeactivated(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Comes before awake(), so that a getComponent made there already finds the new component.
  componentsChanged();
  if (!activeInHierarchy_) return;
  raw->awoken_ = true;
  raw->awake();
  if (activeInHierarchy_ && raw->enabled_ && !raw->running_ && !raw->destroying_) engine().componentEnabled(*raw);
}

void Object::setScene(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->setScene(scene);
}

// Hands the caller sole ownership: dropping the result destroys the object. A root is looked up
// through scene_, so call this before setScene. The active state stays as it was until
// refreshActivation.
std::unique_ptr<Object> Object::detachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<Object> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  shapeChanged();
  return self;
}

void Object::adopt(std::unique_ptr<Object> child, int index) {
  child->parent_ = this;
  if (child->scene_ != scene_) child->setScene(scene_);
  if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  shapeChanged();
}

void Object::setParent(Object* newParent) {
  // The same parent again keeps the sibling position, but a root given null goes on and moves to
  // the end of the roots.
  if (newParent == parent_ && newParent) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles
  Scene* target = newParent ? newParent->scene_ : scene_;
  std::unique_ptr<Object> self = detachFromParent();
  if (!self) return;
  if (newParent) {
    newParent->adopt(std::move(self));
  } else {
    self->setScene(target);
    target->roots_.push_back(std::move(self));
  }
  refreshActivation();
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index counts after removal: in A, B, C, moving A to 1 gives B, A, C, and anything above 2 is
// clamped to 2.
void Object::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int current = siblingIndex();
  if (current < 0) return;
  std::unique_ptr<Object> self = std::move(list[current]);
  list.erase(list.begin() + current);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
  shapeChanged();
}

bool Object::isChildOf(const Object& ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Object& Object::createChild(std::string name) {
  auto child = std::make_unique<Object>(std::move(name), scene_);
  Object& ref = *child;
  adopt(std::move(child));
  ref.refreshActivation();
  return ref;
}

// Takes the first child of each name and never backtracks, so with two children "a", "a/b"
// searches the first only. An empty path gives this object, and "a/" gives the same as "a".
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void Object::keepAcrossScenes() {
  Engine& eng = engine();
  Scene& keep = eng.persistentScene();
  if (scene_ == &keep) return;
  if (parent_) {
    // Only whole trees survive; a child takes its root along.
    Object* root = this;
    while (root->parent_) root = root->parent_;
    root->keepAcrossScenes();
    return;
  }
  std::unique_ptr<Object> self = detachFromParent();
  if (!self) return;
  // Only after detaching, which needed the old scene_ to find the list holding this root.
  self->setScene(&keep);
  keep.roots_.push_back(std::move(self));
}

}  // namespace engine
