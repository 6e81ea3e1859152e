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
