#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class ParticleBurst;
class SpriteRenderer;

// What can draw or be looked through: the running sprites, particle bursts, canvases and cameras.
// Components join as they start running and leave as they stop (switched off, disabled,
// destroyed), so a frame touches what is active, not what exists. Members are kept in tree order
// (TreeOrder), worked out again only after the tree changed; the sorting orders and render modes,
// which may change at any time, are read each frame.
//
// An engine module (installModules makes it first); in an engine without modules nothing joins.
// The lists handed out are good until the next call that hands out the same list; the pointers in
// them until the next change of the tree or of the members.
class DrawRegistry : public EngineModule {
 public:
  explicit DrawRegistry(Engine& engine);

  // Used by the components as they start and stop running.
  void add(SpriteRenderer& sprite);
  void add(ParticleBurst& burst);
  void add(Canvas& canvas);
  void add(Camera& camera);
  void remove(Component& member);

  struct WorldItem {
    const SpriteRenderer* sprite = nullptr;
    const ParticleBurst* burst = nullptr;
    Canvas* canvas = nullptr;  // a world canvas, drawn with its tree
  };
  // What the world shows, in drawing order: lower sorting order first, tree order among equals.
  // Nothing under a running canvas draws as part of the world (UI trees draw with their canvas).
  const std::vector<WorldItem>& worldInDrawOrder();
  // The camera that shows the world: the first running one in tree order, or null.
  Camera* camera();
  // The root canvases (no Canvas above them) in drawing order: world canvases under overlay ones,
  // each group by sorting order, tree order among equals.
  const std::vector<Canvas*>& canvasesInDrawOrder();

  // Members of every kind, for tests and statistics.
  std::size_t memberCount() const { return world_.size() + canvases_.size() + cameras_.size(); }
  // Stops at the first broken invariant with its name. Debug and sanitizer builds call it after
  // every change of the members or the tree.
  void validate() const;

 private:
  friend struct RegistryTestAccess;
  enum class Kind : std::uint8_t { Sprite, Burst, Canvas, Camera };
  struct Member {
    Component* component;
    Kind kind;
    std::uint32_t tree = 0;  // the object's place in tree order
    std::uint32_t rank = 0;  // the component's place on its object
    bool shown = false;      // world members: not under a canvas; canvases: a root
  };

  void join(std::vector<Member>& list, Component& c, Kind kind);
  static bool leave(std::vector<Member>& list, Component& c);
  void refresh();
  bool drawnInWorld(const Member& m) const;
  int sortingOrderOf(const Member& m) const;

  Engine& engine_;
  std::vector<Member> world_;     // sprites, bursts and every canvas (world mode is read per frame)
  std::vector<Member> canvases_;  // every running canvas
  std::vector<Member> cameras_;
  bool dirty_ = true;
  std::uint64_t seenVersion_ = 0;
  // Last frame's world: what was eligible with its sorting order (in tree order), and the result.
  struct WorldKey {
    const Component* component;
    int order;
    Kind kind;
    bool operator==(const WorldKey&) const = default;
  };
  std::vector<WorldKey> worldKey_, worldKeyNow_;
  std::vector<std::uint32_t> worldPick_;
  std::vector<const Object*> canvasObjects_;  // objects with a running canvas, sorted
  std::vector<WorldItem> worldSorted_;
  bool worldSortedValid_ = false;
  std::vector<Canvas*> canvasOrder_;
};

}  // namespace engine
