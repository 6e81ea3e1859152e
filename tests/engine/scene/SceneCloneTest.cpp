// Templates from files and the references of their clones.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiClick.h"

using namespace engine;
using scenetest::Probe;
using scenetest::SceneFixture;

namespace {

// A list cell: its Probe points at its own caption, calls itself on click, and reaches the
// scene's controller by an absolute path.
const char* kCell = R"({"object": {"name": "cell", "components": [
    {"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "Image"},
    {"type": "Button", "onClick": [{"call": "Hit"}]},
    {"type": "Probe", "label": "@caption", "target": "@/GameController", "targets": ["@caption", "@."]}],
  "children": [{"name": "caption", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "row"}]}]}})";

// The controller's "spawn" gives the template's name without its extension, so a test has to write
// cell.json as well before it loads this scene.
const char* kScene = R"({"objects": [
  {"name": "GameController", "components": [{"type": "Probe", "spawn": "cell"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]})";

}  // namespace

TEST(SceneClone, EveryCloneOfATemplatePointsIntoItselfAndAtItsScene) {
  SceneFixture fx;
  fx.files.write("cell.json", kCell);
  fx.files.write("main.json", kScene);
  fx.load("main");
  Probe* controller = fx.find("GameController")->getComponent<Probe>();
  ASSERT_TRUE(controller->spawn);
  const Object& tpl = *controller->spawn.get();
  // The template sits in a scene that is not live, apart from the one its clones join, so
  // "@/GameController" has to be met in the clone's scene.
  EXPECT_FALSE(tpl.scene().live());

  Object* content = fx.find("Canvas/content");
  std::vector<Object*> clones;
  for (int i = 0; i < 3; ++i) clones.push_back(&fx.eng->instantiate(tpl, content));
  for (Object* clone : clones) {
    Probe* p = clone->getComponent<Probe>();
    ASSERT_NE(p->label.get(), nullptr);
    // Had a copy kept the template's reference, this would be the template's caption, equal in
    // name and text. Only the address tells them apart.
    EXPECT_EQ(&p->label->object(), clone->find("caption"));
    EXPECT_EQ(p->target.get(), fx.find("GameController"));
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0], clone->find("caption"));
    EXPECT_EQ(p->targets[1], clone);
  }
  // Each clone's button calls its own Probe.
  ASSERT_TRUE(ui::click(*clones[1]->getComponent<Button>()));
  EXPECT_EQ(clones[0]->getComponent<Probe>()->hits, 0);
  EXPECT_EQ(clones[1]->getComponent<Probe>()->hits, 1);
  EXPECT_EQ(clones[2]->getComponent<Probe>()->hits, 0);
  // One click leaves 0, 1, 0 on the clones; a call still bound to the template would show here as
  // 1.
  EXPECT_EQ(tpl.getComponent<Probe>()->hits, 0);
}

// A name with .json, the same name without it and the controller's "spawn" all have to lead to one
// Object, hence the comparisons by address.
TEST(SceneClone, TheSameTemplateFileIsMadeOnce) {
  SceneFixture fx;
  fx.files.write("cell.json", kCell);
  fx.files.write("main.json", kScene);
  fx.load("main");
  Object& a = fx.library->loadTemplate("cell");
  Object& b = fx.library->loadTemplate("cell.json");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&a, fx.find("GameController")->getComponent<Probe>()->spawn.get());
}

// The source here is a live object, not a file. Its reference to child becomes the copy's child
// and the one to root becomes the copy, while outside, which is not under root, is kept as it is.
TEST(SceneClone, ReferencesSetInCodeFollowTheCloneWhenTheyPointInside) {
  SceneFixture fx;
  Object& root = fx.scene->createObject("root");
  Object& child = root.createChild("child");
  Object& outside = fx.scene->createObject("outside");
  Probe& p = root.addComponent<Probe>();
  p.target = &child;
  p.targets.add(&outside);
  p.targets.add(&root);
  Object& copy = fx.eng->instantiate(root);
  Probe* c = copy.getComponent<Probe>();
  EXPECT_EQ(c->target.get(), copy.find("child"));
  EXPECT_EQ(c->targets[0], &outside);
  EXPECT_EQ(c->targets[1], &copy);
}

TEST(SceneClone, InlineTemplatesAreKeptOutOfPlay) {
  SceneFixture fx;
  fx.files.write("main.json", R"({"objects": [{"name": "pool", "components": [
    {"type": "Probe", "spawn": {"object": {"name": "bullet", "components": [{"type": "Probe", "target": "@/pool", "speed": 9}]}}}]}]})");
  fx.load("main");
  Probe* pool = fx.find("pool")->getComponent<Probe>();
  ASSERT_TRUE(pool->spawn);
  // The inline bullet must not turn up in the running scene; only instantiate puts one there.
  EXPECT_EQ(fx.find("bullet"), nullptr);
  Object& shot = fx.eng->instantiate(*pool->spawn.get());
  EXPECT_TRUE(shot.activeInHierarchy());
  EXPECT_FLOAT_EQ(shot.getComponent<Probe>()->speed, 9.0f);
  EXPECT_EQ(shot.getComponent<Probe>()->target.get(), fx.find("pool"));
}

TEST(SceneClone, ACloneWhoseSceneLacksATemplatesTargetSaysSo) {
  SceneFixture fx;
  fx.files.write("bullet.json", R"({"object": {"name": "bullet", "components": [{"type": "Probe", "target": "@/GameController"}]}})");
  Object& tpl = fx.library->loadTemplate("bullet");
  std::vector<std::string> warnings;
  // The sink goes in after loadTemplate, so only warnings raised while cloning are counted.
  log::setSink([&](log::Level level, std::string_view m) {
    if (level == log::Level::Warning) warnings.emplace_back(m);
  });
  Object& shot = fx.eng->instantiate(tpl);
  // The controller is made between the two clones: the first finds no target and warns, the second
  // finds one and stays silent, which gives exactly one warning.
  fx.scene->createObject("GameController");
  Object& second = fx.eng->instantiate(tpl);
  // The sink holds a reference to the local list, so it is taken out before the list ends and
  // before an ASSERT can leave the test early.
  log::setSink({});
  // A target that appears later is not picked up: the first clone's reference stays null although
  // the controller exists by now.
  EXPECT_EQ(shot.getComponent<Probe>()->target.get(), nullptr);
  EXPECT_EQ(second.getComponent<Probe>()->target.get(), fx.find("GameController"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("@/GameController"), std::string::npos) << warnings[0];
}
