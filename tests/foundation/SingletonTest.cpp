/*
 * Checks two ways to share one instance. Singleton builds its object on first use and needs no
 * engine here, while SceneSingleton hands out a component living on an engine object. The latter
 * takes one already placed in the scene, and otherwise makes one, cloning a template named like
 * the type if it exists. It answers with a pointer because the result is null once the application
 * is quitting.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "foundation/SceneSingleton.h"
#include "foundation/Singleton.h"

using namespace game;

namespace {
struct Counter : Singleton<Counter> {
  int initialized = 0;
  bool sawSelfInInitialize = false;
  void Initialize() override {
    ++initialized;
    // The instance is stored before Initialize runs, so Initialize may reach it.
    sawSelfInInitialize = &Counter::Instance() == this;
  }
};

struct Notice : SceneSingleton<Notice> {
  int value = 0;
};
// A clone carries over fromTemplate, while a newly made Alert would hold 0, so the value tells the
// two apart.
struct Alert : engine::Cloneable<Alert, SceneSingleton<Alert>> {
  int fromTemplate = 0;
};
}  // namespace

TEST(Singleton, CreatedOnceStoredBeforeInitialize) {
  // Has to come before the first Instance() call, and holds only if nothing earlier in the process
  // asked for a Counter.
  EXPECT_FALSE(Counter::HasInstance());
  Counter& a = Counter::Instance();
  Counter& b = Counter::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.initialized, 1);
  EXPECT_TRUE(a.sawSelfInInitialize);
}

TEST(SceneSingleton, FindsTheSceneOneFirst) {
  engine::EngineWithModules eng;
  auto& scene = eng.scenes().activateEmptyScene();
  auto& placed = scene.createObject("notices").addComponent<Notice>();
  EXPECT_EQ(Notice::Instance(), &placed);
  EXPECT_EQ(placed.object().name(), "notices") << "a found instance keeps its name";
}

TEST(SceneSingleton, MakesOneKeptAcrossScenesAndClearsOnDestroy) {
  engine::EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  Notice* made = Notice::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "(singleton) Notice");
  EXPECT_EQ(&made->object().scene(), &eng.persistentScene());
  EXPECT_EQ(Notice::Instance(), made);
  // The handle can be tested after the object is gone; the raw pointer made must not be used past
  // the next step.
  engine::Handle<Notice> old(made);
  eng.destroy(&made->object());
  eng.step(1.0 / 60);
  EXPECT_FALSE(old);
  Notice* again = Notice::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->alive()) << "a destroyed instance is not handed out";
  // The replacement bears the same name, so a count of one shows that the old object is gone and
  // no duplicate was made.
  EXPECT_EQ(eng.findObjects("(singleton) Notice").size(), 1u);
}

TEST(SceneSingleton, ClonesTheTemplateNamedLikeTheType) {
  engine::EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto& tmpl = eng.templates().createObject("Alert");
  tmpl.addComponent<Alert>().fromTemplate = 7;
  tmpl.createChild("okButton");
  Alert* a = Alert::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->fromTemplate, 7);
  // The template's children are cloned with it, not just the component.
  EXPECT_NE(a->object().find("okButton"), nullptr);
  EXPECT_EQ(a->object().name(), "(singleton) Alert");
}

TEST(SceneSingleton, AnswersNullOnceQuitting) {
  engine::EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  eng.app().quit();
  EXPECT_EQ(Notice::Instance(), nullptr);
}
