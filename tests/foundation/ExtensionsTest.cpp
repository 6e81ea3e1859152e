#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "foundation/DontDestroyController.h"
#include "foundation/Extensions.h"

using namespace game;

namespace {
struct Hooks : engine::Component {
  int* destroyed;
  explicit Hooks(int* d) : destroyed(d) {}
  void onDestroy() override { ++*destroyed; }
};
}  // namespace

TEST(Extensions, DestroyChildrenEmptiesTheRootAtOnceAndDestroysAtTheFrameEnd) {
  engine::EngineWithModules eng;
  auto& scene = eng.scenes().activateEmptyScene();
  auto& list = scene.createObject("content");
  int destroyed = 0;
  std::vector<engine::Handle<engine::Object>> cells;
  for (int i = 0; i < 3; ++i) {
    auto& cell = list.createChild("cell" + std::to_string(i));
    cell.addComponent<Hooks>(&destroyed);
    cells.emplace_back(cell);
  }
  Extensions::DestroyChildren(list);
  EXPECT_EQ(list.childCount(), 0u) << "no children right away";
  EXPECT_EQ(destroyed, 0) << "the destruction itself waits for the end of the frame";
  EXPECT_TRUE(cells[0]);
  EXPECT_EQ(eng.findObject("cell1"), nullptr) << "detached cells are out of play";
  list.createChild("fresh");  // the screen rebuilds in the same frame
  eng.step(1.0 / 60);
  EXPECT_EQ(destroyed, 3);
  for (auto& c : cells) EXPECT_FALSE(c);
  ASSERT_EQ(list.childCount(), 1u);
  EXPECT_EQ(list.child(0)->name(), "fresh");

  Extensions::DestroyChildren(scene.createObject("empty"));  // nothing to do, no harm
}

TEST(DontDestroyController, MarkedObjectsOutliveTheSceneChangeAndAreListed) {
  engine::EngineWithModules eng;
  eng.scenes().addScene("intro", [](engine::Scene& s) {
    s.createObject("music").addComponent<DontDestroyMarker>();
    s.createObject("introOnly");
  });
  eng.scenes().addScene("battle", [](engine::Scene& s) { s.createObject("battleOnly"); });
  eng.scenes().loadScene(0);
  eng.step(1.0 / 60);
  eng.scenes().loadScene(1);
  eng.step(1.0 / 60);
  EXPECT_NE(eng.findObject("music"), nullptr);
  EXPECT_EQ(eng.findObject("introOnly"), nullptr);
  ASSERT_EQ(DontDestroyController::Instance().dontDestoryObjects.size(), 1u);
  EXPECT_EQ(&DontDestroyController::Instance().dontDestoryObjects[0]->object(), eng.findObject("music"));
}

// The list screen may clear a list whose root was itself taken out of play earlier in the frame
// (a closed panel rebuilt, a cell added to a detached root): the call returns, and every cell is
// still destroyed at the end of the frame.
TEST(Extensions, DestroyChildrenReturnsWhenTheRootWasAlreadyTakenOutOfPlay) {
  struct Case {
    const char* what;
    bool addCellAfterDetach;
  } cases[] = {{"the root was detached with its cells", false}, {"a cell was added to the detached root", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine eng;
    auto& scene = eng.scenes().activateEmptyScene();
    auto& panel = scene.createObject("panel");
    auto& list = panel.createChild("content");
    int destroyed = 0;
    for (int i = 0; i < 2; ++i) list.createChild("cell" + std::to_string(i)).addComponent<Hooks>(&destroyed);
    eng.destroyDetached(&list);
    // Out of play, a new cell never wakes, so only its object's end shows.
    engine::Handle<engine::Object> late;
    if (c.addCellAfterDetach) late = engine::Handle<engine::Object>(list.createChild("late"));
    game::Extensions::DestroyChildren(list);
    EXPECT_EQ(list.childCount(), 0u);
    eng.step(1.0 / 60);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(late);
  }
}

// A cell of a list still in play may have been taken out earlier in the frame (a floating number
// that destroyed itself, a row closed by its own button): clearing the list returns, and each cell
// is destroyed once.
TEST(Extensions, DestroyChildrenReturnsWhenACellWasAlreadyTakenOutOfPlay) {
  struct Case {
    const char* what;
    void (*takeOut)(engine::Engine&, engine::Object&);
  } cases[] = {
      {"a cell destroyed earlier in the frame", [](engine::Engine& e, engine::Object& o) { e.destroy(&o); }},
      {"a cell switched off and then destroyed",
       [](engine::Engine& e, engine::Object& o) {
         o.setActive(false);
         e.destroy(&o);
       }},
      {"a cell detached and then put back", [](engine::Engine& e, engine::Object& o) {
         engine::Object* root = o.parent();
         e.destroyDetached(&o);
         o.setParent(root);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::EngineWithModules eng;
    auto& scene = eng.scenes().activateEmptyScene();
    auto& list = scene.createObject("content");
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) list.createChild("cell" + std::to_string(i)).addComponent<Hooks>(&destroyed);
    eng.step(1.0 / 60);
    c.takeOut(eng, *list.child(1));
    Extensions::DestroyChildren(list);
    EXPECT_EQ(list.childCount(), 0u);
    eng.step(1.0 / 60);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(list.childCount(), 0u);
  }
}
