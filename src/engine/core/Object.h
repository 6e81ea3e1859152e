#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// Position, scale and rotation of an object relative to its parent. World units: 100 pixels per
// unit at the reference 1080 x 1920, so the screen is 10.8 x 19.2 units.
struct Transform {
  Vec3 localPosition{};
  Vec3 localScale{1.0f, 1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees about z, counter-clockwise
};

// A node of a scene: a name, an active flag, a transform, components and children.
class Object : public Tracked {
 public:
  Object(std::string name, Scene* scene);
  // How many objects have been made so far (by any engine of the process): a search that found
  // nothing holds until this moves.
  static std::uint64_t madeSoFar();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Object* ownerObject() const override { return const_cast<Object*>(this); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its ancestors.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // World position and scale, through the parents.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;
  float rotation() const;

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Moves this object under newParent (null: to the root of its scene). The local transform is kept.
  void setParent(Object* newParent);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  void setAsFirstSibling() { setSiblingIndex(0); }
  bool isChildOf(const Object& ancestor) const;

  Object& createChild(std::string name);
  // The descendant at a relative path ("panel/closeButton"), or null.
  Object* find(std::string_view path) const;
  // Slash-separated names from the scene root.
  std::string path() const;

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->everyFrame_ = kRunsEveryFrame<T>;
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // The first component that is a T (a derived class counts), not being destroyed. Each object
  // remembers what it was asked for until its components change, so asking again every frame
  // costs a compare, not a cast per component.
  template <class T>
  T* getComponent() const {
    const void* key = &lookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        found = t;
        break;
      }
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Keeps this root object alive across scene changes.
  void keepAcrossScenes();
  // True once destroy has been asked for (it happens at the end of the frame).
  bool destroying() const { return destroying_; }
  // Which life of a pooled object this is: Engine::endLife moves it on when the object goes back
  // to its pool, and work started in an earlier life (a delayed call, a tween) that finds another
  // number when it comes due does nothing. Objects outside pools keep their first life.
  std::uint32_t lifeGeneration() const { return lifeGeneration_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class TreeOrder;

  // One per component type asked for; its address tells the types apart.
  template <class T>
  static constexpr char lookupKey = 0;
  struct Lookup {
    const void* key;
    void* found;  // a T*, or null
  };

  void attach(std::unique_ptr<Component> c);
  // The components were added to, removed from, or one is being destroyed: lookups start over,
  // and registries that follow the tree look again.
  void componentsChanged() const;
  // Tells the tree order that this object moved, appeared or went.
  void shapeChanged() const;
  // Runs awake/onEnable or onDisable on this subtree when its active-in-hierarchy state changes.
  void refreshActivation();
  void setScene(Scene* scene);
  std::unique_ptr<Object> detachFromParent();
  void adopt(std::unique_ptr<Object> child, int index = -1);

  std::string name_;
  std::string tag_;
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;  // destroy asked for; the object stays in play until the frame ends
  bool tornDown_ = false;    // the end-of-frame teardown has begun
  std::uint32_t lifeGeneration_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  mutable std::vector<Lookup> lookups_;
  mutable std::uint32_t treeIndex_ = 0;  // kept by TreeOrder
};

inline Transform& Component::transform() const { return object_->transform(); }

// Maps what was cloned to its clone, so that references inside a cloned subtree can follow.
class CloneMap {
 public:
  void add(const Tracked* original, Tracked* clone) { pairs_.push_back({original, clone}); }
  Tracked* lookup(const Tracked* original) const {
    for (const auto& [o, c] : pairs_)
      if (o == original) return c;
    return nullptr;
  }
  // Re-points p (and h) at the clone when it pointed into the original subtree.
  template <class T>
  void remap(T*& p) const {
    if (!p) return;
    if (auto* c = lookup(static_cast<const Tracked*>(p))) p = dynamic_cast<T*>(c);
  }
  template <class T>
  void remap(Handle<T>& h) const {
    T* p = h.get();
    remap(p);
    h = Handle<T>(p);
  }

 private:
  std::vector<std::pair<const Tracked*, Tracked*>> pairs_;
};

}  // namespace engine
