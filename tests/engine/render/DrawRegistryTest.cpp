/*
 * The registry's answers are compared with the scene tree after changes to order, parents,
 * activation and lifetime: what the world draws and in which order, and which camera is in use.
 * The fixture makes sprites and turns the registry's list into object names, so that a test states
 * an expected order as plain words. The last tests damage the registry on purpose to see that its
 * check stops the program, and they must mend it before going on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/core/Invariant.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
// Reaches into the registry to break it on purpose.
struct RegistryTestAccess {
  static void listTwice(DrawRegistry& registry, SpriteRenderer& sprite) {
    registry.world_.push_back({&sprite, DrawRegistry::Kind::Sprite});
    registry.dirty_ = true;
  }
  static void mend(DrawRegistry& registry) {
    // Takes off the last entry, so it undoes listTwice only while nothing has joined since. With a
    // single sprite listed, both entries are the same and it does not matter which one goes.
    registry.world_.pop_back();
    registry.dirty_ = true;
  }
};
}  // namespace engine

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Asks for the world's drawing order from its onDisable, while the rest of its object is still
// being switched off.
struct AsksOnDisable : Cloneable<AsksOnDisable> {
  std::size_t seen = 0;
  void onDisable() override { seen = engine().service<DrawRegistry>().worldInDrawOrder().size(); }
};

struct DrawRegistryTest : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  DrawRegistry& registry = eng.service<DrawRegistry>();

  SpriteRenderer& sprite(const std::string& name, int order, Object* parent = nullptr) {
    Object& o = parent ? parent->createChild(name) : scene.createObject(name);
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.setSortingOrder(order);
    return s;
  }
  // The world's drawing order by object name.
  std::vector<std::string> world() {
    std::vector<std::string> out;
    for (const auto& item : registry.worldInDrawOrder()) {
      // An item is a sprite, a burst or a canvas, and the canvas is taken when the other two are
      // null. The casts give the branches a common type, which the conditional operator needs.
      const Component* c = item.sprite ? static_cast<const Component*>(item.sprite)
                           : item.burst ? static_cast<const Component*>(item.burst)
                                        : item.canvas;
      out.push_back(c->object().name());
    }
    return out;
  }
  using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(DrawRegistryTest, TheWorldDrawsBySortingOrderThenTreeOrder) {
  Object& group = scene.createObject("group");
  sprite("a", 1);
  sprite("b", 0, &group);
  sprite("c", 1, &group);
  sprite("d", 0);
  EXPECT_EQ(world(), (Names{"b", "d", "c", "a"}));

  // Objects are looked up by path when a change runs, because the cases move them to other
  // parents.
  auto spriteAt = [&](const char* path) { return scene.find(path)->getComponent<SpriteRenderer>(); };
  struct Case {
    const char* what;
    std::function<void()> change;
    Names expected;
  };
  // The cases build on each other, so their order matters. After the fourth the roots are group
  // (with c), a, d, b; moving c under a and giving it order 0 makes it tie with d and b, and it
  // comes before them because a is the earlier root. There are three roots when d is sent to index
  // 3, which is past the last one and still means the end.
  const Case cases[] = {
      {"a sorting order changes", [&] { spriteAt("a")->setSortingOrder(-1); }, {"a", "b", "d", "c"}},
      {"a root moves first", [&] { scene.find("d")->setAsFirstSibling(); }, {"a", "d", "b", "c"}},
      {"a root moves last", [&] { scene.find("d")->setSiblingIndex(3); }, {"a", "b", "d", "c"}},
      {"a child moves to the root's end", [&] { scene.find("group/b")->setParent(nullptr); }, {"a", "d", "b", "c"}},
      {"a child joins an earlier root and ties with the rest",
       [&] {
         scene.find("group/c")->setParent(scene.find("a"));
         spriteAt("a/c")->setSortingOrder(0);
       },
       {"a", "c", "d", "b"}},
      {"a parent switched off takes its child along", [&] { scene.find("a")->setActive(false); }, {"d", "b"}},
      {"and brings it back", [&] { scene.find("a")->setActive(true); }, {"a", "c", "d", "b"}},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(world(), c.expected) << c.what;
  }
}

TEST_F(DrawRegistryTest, MembersFollowActivationAndLeaveWhenDestroyed) {
  sprite("a", 0);
  SpriteRenderer& b = sprite("b", 0);
  sprite("c", 0);
  Object& holder = scene.createObject("holder");
  sprite("d", 0, &holder);
  ParticleBurst::Settings quiet;
  // A burst that has not started playing still holds its place in the order, as the next assertion
  // shows.
  quiet.playOnEnable = false;
  scene.createObject("burst").addComponent<ParticleBurst>(quiet);
  ASSERT_EQ(world(), (Names{"a", "b", "c", "d", "burst"}));
  // Only differences from this number are checked, so members other than the world's five items
  // would not matter.
  const std::size_t all = registry.memberCount();

  b.object().setActive(false);
  holder.setActive(false);
  EXPECT_EQ(world(), (Names{"a", "c", "burst"})) << "switched-off objects stop drawing";
  EXPECT_EQ(registry.memberCount(), all - 2) << "and are no longer members";
  b.setEnabled(false);
  b.object().setActive(true);
  EXPECT_EQ(world(), (Names{"a", "c", "burst"})) << "a disabled sprite on an active object draws nothing";
  b.setEnabled(true);
  holder.setActive(true);
  // b and d rejoin later than c and the burst, so an order kept by time of joining would put them
  // at the end.
  EXPECT_EQ(world(), (Names{"a", "b", "c", "d", "burst"})) << "back in the same places";

  eng.destroy(&b.object());
  // This destroys the sprite component alone, since the holder has none and the search finds d's,
  // while the line above destroys a whole object. Both must leave the registry.
  eng.destroy(holder.getComponentInChildren<SpriteRenderer>());
  EXPECT_EQ(world(), (Names{"a", "b", "c", "d", "burst"})) << "destroy waits for the end of the frame";
  eng.step(kFrame);
  EXPECT_EQ(world(), (Names{"a", "c", "burst"}));
  EXPECT_EQ(registry.memberCount(), all - 2);
  // Called outright so that the check also runs in builds that do not check by themselves.
  registry.validate();
}

TEST_F(DrawRegistryTest, NothingUnderARunningCanvasDrawsInTheWorld) {
  Object& ui = scene.createObject("ui");
  ui.addComponent<RectTransform>();
  Canvas& canvas = ui.addComponent<Canvas>();
  sprite("inside", 0, &ui);
  sprite("outside", 0);
  EXPECT_EQ(world(), (Names{"outside"})) << "an overlay canvas draws its own tree";
  canvas.setRenderMode(Canvas::RenderMode::World);
  canvas.setSortingOrder(1);
  // The sprite inside is still left out: the canvas stands for its whole tree. With order 1 it
  // comes after the outside sprite of order 0, although it is earlier in the tree.
  EXPECT_EQ(world(), (Names{"outside", "ui"})) << "a world canvas stands among the sprites by its order";
  canvas.setEnabled(false);
  EXPECT_EQ(world(), (Names{"inside", "outside"})) << "under a disabled canvas a sprite is just in the world";
  // The only canvas is disabled, so none is left to draw.
  ASSERT_EQ(registry.canvasesInDrawOrder().size(), 0u);
}

TEST_F(DrawRegistryTest, TheCameraIsTheFirstRunningOneInTreeOrder) {
  EXPECT_EQ(registry.camera(), nullptr);
  Object& holder = scene.createObject("holder");
  Camera& late = scene.createObject("late").addComponent<Camera>();
  Camera& early = holder.createChild("early").addComponent<Camera>();
  // The holder was made before the late camera's object, so its child comes first in the tree even
  // though its camera was added second.
  EXPECT_EQ(registry.camera(), &early);
  holder.setActive(false);
  EXPECT_EQ(registry.camera(), &late);
  holder.setActive(true);
  early.setEnabled(false);
  EXPECT_EQ(registry.camera(), &late);
  early.setEnabled(true);
  // No camera is added, removed or switched here, so a move in the tree alone must change the
  // answer.
  late.object().setAsFirstSibling();
  EXPECT_EQ(registry.camera(), &late);
  eng.destroy(&late.object());
  eng.step(kFrame);
  EXPECT_EQ(registry.camera(), &early);
}

TEST_F(DrawRegistryTest, AskingWhileAnObjectSwitchesOffIsNoBrokenRegistry) {
  Object& parent = scene.createObject("parent");
  // Added before the sprite, so that its onDisable runs while the sprite is still listed.
  AsksOnDisable& asker = parent.addComponent<AsksOnDisable>();
  parent.addComponent<SpriteRenderer>();
  sprite("child", 0, &parent);
  sprite("other", 0);
  ASSERT_EQ(world(), (Names{"parent", "child", "other"}));
  parent.setActive(false);
  EXPECT_EQ(asker.seen, 3u) << "the parent's sprite and child leave after the asker's onDisable";
  // The list built halfway through the switch must not be kept: asking again leaves only what is
  // still active.
  EXPECT_EQ(world(), (Names{"other"}));
  parent.setActive(true);
  EXPECT_EQ(world(), (Names{"parent", "child", "other"}));
}

TEST_F(DrawRegistryTest, ABrokenRegistryStopsWithItsName) {
  SpriteRenderer& s = sprite("a", 0);
  ASSERT_EQ(world(), (Names{"a"}));
  RegistryTestAccess::listTwice(registry, s);
  // Debug builds already stop in the first call; the second makes the others stop as well, so the
  // test holds in both.
  EXPECT_DEATH(
      {
        registry.worldInDrawOrder();
        registry.validate();
      },
      "invariant broken: draw registry: members in tree order, each once");
  // The death test runs its statement in a child process, so here the duplicate is still in the
  // list and has to be removed.
  RegistryTestAccess::mend(registry);
  EXPECT_EQ(world(), (Names{"a"}));
}

TEST_F(DrawRegistryTest, TheDebugBuildsCheckAfterEveryChange) {
  if (!kCheckInvariants) GTEST_SKIP() << "release builds do not check by themselves";
  SpriteRenderer& s = sprite("a", 0);
  ASSERT_EQ(world(), (Names{"a"}));
  RegistryTestAccess::listTwice(registry, s);
  // No call to validate here: merely asking for the order must set off the check.
  EXPECT_DEATH(registry.worldInDrawOrder(), "draw registry: members in tree order, each once");
  RegistryTestAccess::mend(registry);
}
