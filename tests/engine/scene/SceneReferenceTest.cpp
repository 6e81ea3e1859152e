// References by path and action calls wired in data.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiClick.h"

using namespace engine;
using scenetest::Probe;
using scenetest::SceneFixture;

namespace {

// The %s is a mark that withTarget replaces, not a printf format. Panel, which holds the
// reference, has a parent, a sibling branch and two levels below it, so each form of path has
// something to find.
const char* kTree = R"({"objects": [
  {"name": "GameController", "components": [{"type": "Probe"}]},
  {"name": "Canvas", "children": [
    {"name": "HUD", "children": [{"name": "hpLabel", "components": [{"type": "Label"}]}]},
    {"name": "Panel", "components": [{"type": "Probe", "target": %s}],
     "children": [{"name": "inner", "children": [{"name": "deep"}]}]}
  ]}]})";

// The given text must be complete JSON, quotes included. Only the first %s is replaced; without
// one, find gives npos and replace throws std::out_of_range.
std::string withTarget(const std::string& ref) {
  std::string text = kTree;
  text.replace(text.find("%s"), 2, ref);
  return text;
}

}  // namespace

// A path starts at the object holding the Probe, or at the scene's top after "@/". From
// Canvas/Panel, "@../HUD/hpLabel" goes up to Canvas and down to Canvas/HUD/hpLabel, while
// "@../../GameController" climbs past Canvas to the top level.
TEST(SceneReference, PathsFindObjectsFromTheRootItselfChildrenAndRelatives) {
  struct Case {
    const char* ref;
    const char* expectedPath;
  } cases[] = {
      {R"("@/GameController")", "GameController"},
      {R"("@/Canvas/HUD/hpLabel")", "Canvas/HUD/hpLabel"},
      {R"("@.")", "Canvas/Panel"},
      {R"("@inner/deep")", "Canvas/Panel/inner/deep"},
      {R"("@./inner")", "Canvas/Panel/inner"},
      {R"("@..")", "Canvas"},
      {R"("@../HUD/hpLabel")", "Canvas/HUD/hpLabel"},
      {R"("@../../GameController")", "GameController"},
  };
  for (const Case& c : cases) {
    SceneFixture fx;
    fx.files.write("t.json", withTarget(c.ref));
    fx.load("t");
    Probe* p = fx.find("Canvas/Panel")->getComponent<Probe>();
    ASSERT_NE(p->target.get(), nullptr) << c.ref;
    // Comparing full paths from the root rules out another object that merely has the same name.
    EXPECT_EQ(p->target->path(), c.expectedPath) << c.ref;
  }
}

TEST(SceneReference, AComponentReferenceFindsTheComponentOnThatObject) {
  SceneFixture fx;
  fx.files.write("t.json", R"({"objects": [
    {"name": "hp", "components": [{"type": "Label", "text": "100"}]},
    {"name": "ctl", "components": [{"type": "Probe", "label": "@../hp", "targets": ["@../hp", "@."]}]}]})");
  fx.load("t");
  Probe* p = fx.find("ctl")->getComponent<Probe>();
  // The same path "@../hp" gives the Label in a Label field and the object itself in an Object
  // list: the field's type decides.
  ASSERT_NE(p->label.get(), nullptr);
  EXPECT_EQ(p->label->text(), "100");
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0], fx.find("hp"));
  EXPECT_EQ(p->targets[1], fx.find("ctl"));
  // A reference is weak: its target's end reads as null.
  fx.eng->destroy(fx.find("hp"));
  // One step passes before the check, so the test does not depend on destroy taking effect at
  // once.
  fx.eng->step(1.0 / 60);
  EXPECT_EQ(p->label.get(), nullptr);
}

TEST(SceneReference, ButtonClicksCallTheActionsThatTargetsDeclared) {
  SceneFixture fx;
  fx.files.write("t.json", R"({"objects": [
    {"name": "GameController", "components": [{"type": "Probe"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "backButton", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "@/GameController", "call": "Hit"}, {"call": "Hit"},
                                       {"target": "@/GameController", "call": "Hit"}]},
        {"type": "Probe"}]}]}]})");
  fx.load("t");
  Button* b = fx.find("Canvas/backButton")->getComponent<Button>();
  ASSERT_TRUE(ui::click(*b));
  // The list has three calls, two of them identical. Both run, so the controller counts 2 and the
  // button's own Probe 1.
  EXPECT_EQ(fx.find("GameController")->getComponent<Probe>()->hits, 2);
  // A call without a target goes to the button's own object.
  EXPECT_EQ(fx.find("Canvas/backButton")->getComponent<Probe>()->hits, 1);
}

// The list is invoked directly, with no button involved. Each invoke makes one call on "b", which
// "a" names before it appears in the file.
TEST(SceneReference, ActionListsOfGameComponentsAreResolvedToo) {
  SceneFixture fx;
  fx.files.write("t.json", R"({"objects": [
    {"name": "a", "components": [{"type": "Probe", "onHit": [{"target": "@../b", "call": "Hit"}]}]},
    {"name": "b", "components": [{"type": "Probe"}]}]})");
  fx.load("t");
  fx.find("a")->getComponent<Probe>()->onHit.invoke();
  fx.find("a")->getComponent<Probe>()->onHit.invoke();
  EXPECT_EQ(fx.find("b")->getComponent<Probe>()->hits, 2);
}

TEST(SceneReference, EngineWidgetsTakeReferencesThroughTheirSetters) {
  SceneFixture fx;
  fx.files.write("t.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "list", "components": [{"type": "RectTransform"}, {"type": "RectMask"},
                                                 {"type": "ScrollView", "content": "@content", "movement": "Clamped"}],
                  "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]}]})");
  fx.load("t");
  auto* view = fx.find("Canvas/list")->getComponent<ScrollView>();
  // "@content" is looked up from the list object, and the view receives the RectTransform found
  // there, not the object.
  EXPECT_EQ(view->content(), fx.find("Canvas/list/content")->getComponent<RectTransform>());
  EXPECT_EQ(view->movement(), ScrollView::Movement::Clamped);
}
