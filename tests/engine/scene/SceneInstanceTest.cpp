// Instances: an include that sets values anywhere inside the object it places, before it is
// built, so that what it sets behaves as if the included file said it.
#include <gtest/gtest.h>

#include "SceneSnapshot.h"
#include "SceneTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneError.h"

using namespace engine;
using scenetest::Probe;
using scenetest::SceneFixture;

namespace {

// A slot of two levels, with a component the slot refers to and a reference into itself.
const char* kSlot = R"({"object": {"name": "slot",
  "components": [{"type": "Probe", "speed": 2, "word": "plain", "label": "@caption", "target": "@muzzle"}],
  "children": [
    {"name": "muzzle", "position": [0, 1], "components": [{"type": "SpriteRenderer", "sortingOrder": 9}]},
    {"name": "caption", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "slot"}],
     "children": [{"name": "tip", "active": true}]}]}})";

}  // namespace

TEST(SceneInstance, SetWritesValuesAnywhereInsideBeforeTheInstanceIsBuilt) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  fx.files.write("main.json", R"({"objects": [{"name": "row", "children": [
    {"include": "slot", "name": "a", "position": [-2, 0]},
    {"include": "slot", "name": "b", "position": [3, 4], "set": {
      "Probe.speed": 5, "Probe.target": "@caption/tip",
      "muzzle/SpriteRenderer.flipX": true, "muzzle": {"position": [0.5, 2], "active": false},
      "caption/Label.text": "second", "caption/tip": {"active": false, "tag": "Tip"}}}]}]})");
  fx.load("main");

  Object* a = fx.find("row/a");
  Object* b = fx.find("row/b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* pa = a->getComponent<Probe>();
  auto* pb = b->getComponent<Probe>();
  EXPECT_FLOAT_EQ(pa->speed, 2.0f) << "the first instance keeps the file's values";
  EXPECT_FLOAT_EQ(pb->speed, 5.0f);
  EXPECT_EQ(pb->word, "plain") << "keys the instance leaves alone come from the file";
  EXPECT_EQ(b->transform().localPosition, (Vec3{3, 4, 0}));
  EXPECT_EQ(pa->target.get(), fx.find("row/a/muzzle"));
  EXPECT_EQ(pb->target.get(), fx.find("row/b/caption/tip")) << "a reference it sets is bound from the object";
  EXPECT_EQ(pb->label->object().path(), "row/b/caption");

  EXPECT_FALSE(fx.find("row/a/muzzle")->getComponent<SpriteRenderer>()->flipX());
  Object* muzzle = fx.find("row/b/muzzle");
  EXPECT_TRUE(muzzle->getComponent<SpriteRenderer>()->flipX());
  EXPECT_EQ(muzzle->getComponent<SpriteRenderer>()->sortingOrder(), 9);
  EXPECT_EQ(muzzle->transform().localPosition, (Vec3{0.5f, 2, 0}));
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_EQ(fx.find("row/b/caption")->getComponent<Label>()->text(), "second");
  EXPECT_EQ(fx.find("row/a/caption")->getComponent<Label>()->text(), "slot");
  EXPECT_FALSE(fx.find("row/b/caption/tip")->activeSelf());
  EXPECT_EQ(fx.find("row/b/caption/tip")->tag(), "Tip");
}

TEST(SceneInstance, AnInstanceBuildsWhatTheSameObjectWrittenOutBuilds) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  fx.files.write("main.json", R"({"objects": [
    {"include": "slot", "name": "x", "set": {"Probe.word": "w", "caption/Label.text": "t", "muzzle": {"scale": 2}}},
    {"name": "y",
     "components": [{"type": "Probe", "speed": 2, "word": "w", "label": "@caption", "target": "@muzzle"}],
     "children": [
       {"name": "muzzle", "position": [0, 1], "scale": 2, "components": [{"type": "SpriteRenderer", "sortingOrder": 9}]},
       {"name": "caption", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "t"}],
        "children": [{"name": "tip", "active": true}]}]}]})");
  fx.load("main");
  nlohmann::json x = scenetest::snapshot(*fx.find("x"));
  nlohmann::json y = scenetest::snapshot(*fx.find("y"));
  // Paths differ only in the root's name.
  std::string xs = x.dump(), ys = y.dump();
  for (std::size_t at; (at = xs.find("\"x")) != std::string::npos;) xs.replace(at, 2, "\"y");
  EXPECT_EQ(xs, ys);
}

TEST(SceneInstance, AnInstanceInsideAnInstanceTakesTheOuterValuesOverItsOwn) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  fx.files.write("pair.json", R"({"object": {"name": "pair", "children": [
    {"include": "slot", "name": "left", "set": {"Probe.word": "inner", "Probe.speed": 7}},
    {"include": "slot", "name": "right"}]}})");
  fx.files.write("main.json", R"({"objects": [{"include": "pair", "set": {
    "left/Probe.word": "outer", "right/caption/Label.text": "R", "left": {"position": [9, 9]},
    "right/muzzle": {"active": false}}}]})");
  fx.load("main");
  auto* left = fx.find("pair/left")->getComponent<Probe>();
  EXPECT_EQ(left->word, "outer");
  EXPECT_FLOAT_EQ(left->speed, 7.0f) << "what the outer file does not set stays the inner one's";
  EXPECT_EQ(fx.find("pair/left")->transform().localPosition, (Vec3{9, 9, 0}));
  EXPECT_EQ(fx.find("pair/right/caption")->getComponent<Label>()->text(), "R");
  EXPECT_FALSE(fx.find("pair/right/muzzle")->activeSelf());
}

TEST(SceneInstance, TildePathsStartAtTheRootOfTheFileTheyAreWrittenIn) {
  SceneFixture fx;
  // Deep inside the panel, "@~/..." says what "@../../.." would, and stays true when the panel is
  // placed elsewhere or renamed by the including file.
  fx.files.write("panel.json", R"({"object": {"name": "panel", "components": [{"type": "Probe", "target": "@~"}],
    "children": [{"name": "window", "children": [{"name": "close",
      "components": [{"type": "Probe", "target": "@~", "targets": ["@~/window", "@~/title"],
                      "onHit": [{"target": "@~", "call": "Hit"}]}]}]},
      {"name": "title"}]}})");
  fx.files.write("pair.json", R"({"objects": [
    {"name": "one", "components": [{"type": "Probe", "target": "@~/two"}]}, {"name": "two"}]})");
  fx.files.write("main.json", R"({"objects": [{"name": "Canvas", "children": [
    {"include": "panel", "name": "Shop"}, {"name": "group", "children": [{"include": "pair"}]}]},
    {"include": "pair"}]})");
  fx.load("main");
  Object* shop = fx.find("Canvas/Shop");
  auto* close = fx.find("Canvas/Shop/window/close")->getComponent<Probe>();
  EXPECT_EQ(close->target.get(), shop);
  EXPECT_EQ(close->targets[0], fx.find("Canvas/Shop/window"));
  EXPECT_EQ(close->targets[1], fx.find("Canvas/Shop/title"));
  EXPECT_EQ(shop->getComponent<Probe>()->target.get(), shop);
  close->onHit.invoke();
  EXPECT_EQ(shop->getComponent<Probe>()->hits, 1);
  // A file of several objects: "@~/name" is one of its objects, where the file was placed.
  EXPECT_EQ(fx.find("Canvas/group/one")->getComponent<Probe>()->target.get(), fx.find("Canvas/group/two"));
  EXPECT_EQ(fx.find("one")->getComponent<Probe>()->target.get(), fx.find("two"));
}

TEST(SceneInstance, ClonesOfATemplateFindTheirOwnRootThroughTilde) {
  SceneFixture fx;
  fx.files.write("cell.json", R"({"object": {"name": "cell", "children": [{"name": "icon",
    "components": [{"type": "Probe", "target": "@~", "label": "@~/caption"}]},
    {"name": "caption", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}})");
  fx.files.write("main.json", R"({"objects": [{"name": "list"}]})");
  fx.load("main");
  Object& tpl = fx.library->loadTemplate("cell");
  Object* list = fx.find("list");
  Object& a = fx.eng->instantiate(tpl, list);
  Object& b = fx.eng->instantiate(tpl, list);
  for (Object* clone : {&a, &b}) {
    auto* p = clone->find("icon")->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), clone);
    ASSERT_TRUE(p->label);
    EXPECT_EQ(&p->label->object(), clone->find("caption"));
  }
}
