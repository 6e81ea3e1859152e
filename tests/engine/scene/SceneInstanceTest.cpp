// Instances: an include that sets values anywhere inside the object it places, before it is
// built, so that what it sets behaves as if the included file said it.
#include <gtest/gtest.h>

#include "SceneSnapshot.h"
#include "SceneTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneError.h"
#include "engine/ui/RectTransform.h"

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

// Places the same file twice in one scene. Instance a has no set and acts as the control, so a
// value that leaked from b's set into the shared file data would show up in a.
TEST(SceneInstance, SetWritesValuesAnywhereInsideBeforeTheInstanceIsBuilt) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  // Three key forms appear here. "Probe.speed" is a field on the instance's root,
  // "caption/Label.text" is a field on a component further down, and a bare path such as "muzzle"
  // takes a JSON object of the object's own keys, such as position and active.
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
  // Both instances start from the file's "@muzzle", and a's must end at its own muzzle, not b's,
  // although the two subtrees are built from one text.
  EXPECT_EQ(pa->target.get(), fx.find("row/a/muzzle"));
  // The path "@caption/tip" starts at the object that carries the Probe, here row/b, and replaces
  // the file's "@muzzle". A path taken from the including file's root would find nothing there.
  EXPECT_EQ(pb->target.get(), fx.find("row/b/caption/tip")) << "a reference it sets is bound from the object";
  EXPECT_EQ(pb->label->object().path(), "row/b/caption");

  EXPECT_FALSE(fx.find("row/a/muzzle")->getComponent<SpriteRenderer>()->flipX());
  Object* muzzle = fx.find("row/b/muzzle");
  EXPECT_TRUE(muzzle->getComponent<SpriteRenderer>()->flipX());
  // The set names flipX alone, so the order of 9 written in the file has to survive. A set merges
  // key by key into a component and does not replace the component as a whole.
  EXPECT_EQ(muzzle->getComponent<SpriteRenderer>()->sortingOrder(), 9);
  EXPECT_EQ(muzzle->transform().localPosition, (Vec3{0.5f, 2, 0}));
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_EQ(fx.find("row/b/caption")->getComponent<Label>()->text(), "second");
  EXPECT_EQ(fx.find("row/a/caption")->getComponent<Label>()->text(), "slot");
  // The slot file says active is true for tip in so many words, so this shows that a set wins over
  // an explicit value and not just over a default.
  EXPECT_FALSE(fx.find("row/b/caption/tip")->activeSelf());
  EXPECT_EQ(fx.find("row/b/caption/tip")->tag(), "Tip");
}

// Builds one object twice, as an include with a set (x) and spelled out by hand with the same
// final values (y), then compares complete snapshots. A difference in any recorded field fails the
// test, including ones the set never mentions.
TEST(SceneInstance, AnInstanceBuildsWhatTheSameObjectWrittenOutBuilds) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  // The set reaches all three levels of addressing in use: the root's component, a child's
  // component and a child's own key. In y the same values stand where the file would have them, so
  // scale 2 sits beside muzzle's position.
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
  // Rewrites each string that begins with x, so "x/caption" becomes "y/caption" and the reference
  // paths match too. The loop ends because a replacement never contains the searched text again.
  for (std::size_t at; (at = xs.find("\"x")) != std::string::npos;) xs.replace(at, 2, "\"y");
  EXPECT_EQ(xs, ys);
}

// Two layers of sets meet on left. Word is set by both files and speed by the inner one alone, so
// the test separates overriding a single value from discarding the whole inner set.
TEST(SceneInstance, AnInstanceInsideAnInstanceTakesTheOuterValuesOverItsOwn) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  fx.files.write("pair.json", R"({"object": {"name": "pair", "children": [
    {"include": "slot", "name": "left", "set": {"Probe.word": "inner", "Probe.speed": 7}},
    {"include": "slot", "name": "right"}]}})");
  // Paths start at the included root, so "left/Probe.word" passes through pair into an object that
  // is itself an include. This include gives no name, so the root keeps the file's name and the
  // lookups below begin with "pair".
  fx.files.write("main.json", R"({"objects": [{"include": "pair", "set": {
    "left/Probe.word": "outer", "right/caption/Label.text": "R", "left": {"position": [9, 9]},
    "right/muzzle": {"active": false}}}]})");
  fx.load("main");
  auto* left = fx.find("pair/left")->getComponent<Probe>();
  EXPECT_EQ(left->word, "outer");
  // Three sources compete for speed: the slot file says 2, pair.json says 7 and main.json says
  // nothing, so 7 must remain.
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
  // This file has a list of objects and no single root, so "@~/two" has to be looked up among the
  // objects placed together with "one".
  fx.files.write("pair.json", R"({"objects": [
    {"name": "one", "components": [{"type": "Probe", "target": "@~/two"}]}, {"name": "two"}]})");
  // The pair is placed twice, under Canvas/group and at the top of the scene. Both places then
  // hold a "one" and a "two", so a lookup that ignored the place would bind at least one of them
  // wrongly.
  fx.files.write("main.json", R"({"objects": [{"name": "Canvas", "children": [
    {"include": "panel", "name": "Shop"}, {"name": "group", "children": [{"include": "pair"}]}]},
    {"include": "pair"}]})");
  fx.load("main");
  Object* shop = fx.find("Canvas/Shop");
  auto* close = fx.find("Canvas/Shop/window/close")->getComponent<Probe>();
  // The close button lies two levels below the panel's root. The root is now called Shop, so this
  // also shows that "@~" does not depend on the name written in panel.json.
  EXPECT_EQ(close->target.get(), shop);
  EXPECT_EQ(close->targets[0], fx.find("Canvas/Shop/window"));
  EXPECT_EQ(close->targets[1], fx.find("Canvas/Shop/title"));
  EXPECT_EQ(shop->getComponent<Probe>()->target.get(), shop);
  // The action's target is the root object and its call is "Hit", which the Probe there declares.
  // Invoking it from close must therefore raise the counter on Shop from 0 to 1, not the one on
  // close.
  close->onHit.invoke();
  EXPECT_EQ(shop->getComponent<Probe>()->hits, 1);
  // A file of several objects: "@~/name" is one of its objects, where the file was placed.
  EXPECT_EQ(fx.find("Canvas/group/one")->getComponent<Probe>()->target.get(), fx.find("Canvas/group/two"));
  EXPECT_EQ(fx.find("one")->getComponent<Probe>()->target.get(), fx.find("two"));
}

// Here the copies come from the engine's plain instantiate with no set, so references already
// bound in the template have to be moved over to each copy.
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
  // Checking both clones matters: a reference still pointing at the template would fail for both,
  // and one shared between copies would fail for one of them.
  for (Object* clone : {&a, &b}) {
    auto* p = clone->find("icon")->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), clone);
    // Stops the test if the label is unbound, since the next line dereferences it.
    ASSERT_TRUE(p->label);
    EXPECT_EQ(&p->label->object(), clone->find("caption"));
  }
}

namespace {

// Writes down what it holds when it wakes, so a test sees whether the values came in first.
class Waker : public Cloneable<Waker> {
 public:
  std::string word;
  Ref<Label> label;
  // Copies taken in awake. They keep what was there at that moment, so a value written later
  // changes word but not wokeWith.
  std::string wokeWith, labelAtWake;
  // The two recordings are left out on purpose of the check: they are not declared, so a scene
  // file or a set has no key for them.
  void declare(Fields& f) override {
    f.value("word", word);
    f.ref("label", label);
  }
  void awake() override {
    wokeWith = word;
    // An unbound label is recorded as an empty string, which cannot equal a cell's caption path,
    // so a late binding fails the comparison and does not crash here.
    labelAtWake = label ? label->object().path() : "";
  }
};

// The cell holds a reference into itself ("@caption") and one out to the scene
// ("@/GameController"), because copying must redirect the first and leave the second alone. The
// badge has a Label as well, so a reference to the wrong one is noticed.
const char* kCell = R"({"object": {"name": "cell", "components": [{"type": "Waker", "word": "cell", "label": "@caption"},
  {"type": "Probe", "target": "@/GameController", "label": "@caption"}],
  "children": [{"name": "caption", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "?"}]},
               {"name": "badge", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "new"}]}]}})";

// Sets up the scene and the template that the tests below copy from. The pointers are borrowed
// from the scene and the library, and nothing here deletes them.
struct CellFixture : SceneFixture {
  Object* list = nullptr;
  Object* tpl = nullptr;
  CellFixture() {
    // Has to come before loadTemplate, because cell.json names the type "Waker" and the base
    // fixture registers Probe alone.
    library->components().add<Waker>("Waker");
    files.write("cell.json", kCell);
    files.write("main.json", R"({"objects": [{"name": "GameController"}, {"name": "list"}]})");
    load("main");
    list = find("list");
    tpl = &library->loadTemplate("cell");
  }
};

}  // namespace

TEST(SceneInstance, CodeFillsAListFromOneTemplateWithEachCellsOwnValuesInBeforeItWakes) {
  CellFixture fx;
  std::vector<Object*> cells;
  // For i = 1 the values are "row 1", "Lv 2", an active badge and position [0, -10]. In these
  // braces, pairs that start with a string become a JSON object, while {0, -10 * i} becomes an
  // array.
  for (int i = 0; i < 3; ++i)
    cells.push_back(&fx.library->instantiate(*fx.tpl, fx.list, {
        {"Waker.word", "row " + std::to_string(i)},
        {"caption/Label.text", "Lv " + std::to_string(i + 1)},
        {"badge", {{"active", i == 1}, {"position", {0, -10 * i}}}},
        {"Probe.target", i == 2 ? "@~/badge" : "@/GameController"}}));
  // Runs after all three copies exist, so a later copy that disturbed an earlier one would be
  // caught.
  for (int i = 0; i < 3; ++i) {
    Object* cell = cells[static_cast<std::size_t>(i)];
    auto* w = cell->getComponent<Waker>();
    EXPECT_EQ(w->wokeWith, "row " + std::to_string(i)) << "the cell woke with its own value";
    EXPECT_EQ(w->labelAtWake, cell->path() + "/caption") << "and with its references pointing into itself";
    EXPECT_EQ(cell->find("caption")->getComponent<Label>()->text(), "Lv " + std::to_string(i + 1));
    EXPECT_EQ(cell->find("badge")->activeSelf(), i == 1);
    // The badge has a RectTransform, so the position from the set is read back as its anchored
    // position: 0, -10 and -20 for the three cells.
    EXPECT_EQ(cell->find("badge")->getComponent<RectTransform>()->anchoredPosition().y, -10.0f * i);
    auto* p = cell->getComponent<Probe>();
    // The third cell swaps the scene reference for one into itself. "@~" must mean that cell, not
    // the template and not the list it hangs under.
    EXPECT_EQ(p->target.get(), i == 2 ? cell->find("badge") : fx.find("GameController"));
    EXPECT_EQ(&p->label->object(), cell->find("caption")) << "references the set leaves alone follow the clone";
  }
  EXPECT_EQ(fx.tpl->getComponent<Waker>()->word, "cell") << "the template keeps its values";
  EXPECT_EQ(fx.tpl->find("caption")->getComponent<Label>()->text(), "?");
}

TEST(SceneInstance, ASetCheckedOnceServesEveryCopy) {
  CellFixture fx;
  // Builds the set against the template up front. The loop then passes this one InstanceSet in
  // place of JSON, and it has to stay usable after the first copy.
  InstanceSet set = fx.library->instanceSet(*fx.tpl, {{"badge", {{"active", false}}}, {"caption/Label.fontSize", 40}});
  for (int i = 0; i < 4; ++i) {
    Object& cell = fx.library->instantiate(*fx.tpl, fx.list, set);
    EXPECT_FALSE(cell.find("badge")->activeSelf());
    EXPECT_EQ(cell.find("caption")->getComponent<Label>()->fontSize(), 40);
  }
  EXPECT_EQ(fx.list->childCount(), 4u);
}

TEST(SceneInstance, AFaultySetFromCodeIsASceneErrorAndLeavesNoHalfMadeCopy) {
  CellFixture fx;
  struct Case {
    const char* what;
    nlohmann::json set;
    // Compared exactly with the error's key: "set." and the key as written, then a dot and the
    // inner key when the value is an object, as in "set.badge.colour".
    const char* key;
    // Need only occur somewhere in the message, so the wording around it may change.
    const char* mentions;
  } cases[] = {
      {"a path the template lacks", {{"icon/Label.text", "x"}}, "set.icon/Label.text", "no object \"icon\""},
      {"a component the object lacks", {{"badge/Image.color", "#fff"}}, "set.badge/Image.color", "has no Image"},
      {"a key the component lacks", {{"caption/Label.txt", "x"}}, "set.caption/Label.txt", "unknown key"},
      {"a key objects do not have", {{"badge", {{"colour", 1}}}}, "set.badge.colour", "active, position"},
      {"a position of the wrong kind", {{"badge", {{"position", "up"}}}}, "set.badge.position", "[x, y]"},
      {"a value of the wrong kind", {{"caption/Label.fontSize", "big"}}, "set.caption/Label.fontSize", "whole number"},
      {"a reference without a path", {{"Probe.label", 5}}, "set.Probe.label", "@path"},
      {"a reference of the wrong type", {{"Probe.label", "@~/badge/.."}}, "set.Probe.label", "engine::Label"},
      {"a reference to nothing", {{"Probe.target", "@~/nothing"}}, "set.Probe.target", "finds no object"},
  };
  // The cases share one fixture, so a copy left behind by one would also fail those after it. The
  // wrong-type case uses "@~/badge/..", which leads down and back up to the cell's root, an object
  // that exists but has no Label.
  for (const Case& c : cases) {
    try {
      fx.library->instantiate(*fx.tpl, fx.list, c.set);
      // Reached when nothing was thrown. Without it, a set that is wrongly accepted would skip the
      // checks in the handler.
      ADD_FAILURE() << c.what << ": made a copy";
    } catch (const SceneError& e) {
      EXPECT_EQ(e.key(), c.key) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("cell"), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(fx.list->childCount(), 0u) << c.what << ": the half-made copy is gone";
  }
}

TEST(SceneInstance, AnInlineTemplateMayBeAnInstanceOfATemplateFile) {
  SceneFixture fx;
  fx.files.write("slot.json", kSlot);
  // The Probe's spawn field holds its object inline, and that object is an include with its own
  // name and set.
  fx.files.write("main.json", R"({"objects": [{"name": "spawner", "components": [
    {"type": "Probe", "spawn": {"object": {"include": "slot", "name": "bigSlot", "set": {"Probe.speed": 9,
      "caption/Label.text": "big"}}}}]}]})");
  fx.load("main");
  Probe* spawner = fx.find("spawner")->getComponent<Probe>();
  ASSERT_TRUE(spawner->spawn);
  const Object& tpl = *spawner->spawn.get();
  // The template sits in a scene that is not live, apart from the running one.
  EXPECT_FALSE(tpl.scene().live());
  EXPECT_EQ(tpl.name(), "bigSlot");
  // No set is passed here, so 9 and "big" can reach the copy only if they were already built into
  // the template.
  Object& copy = fx.eng->instantiate(tpl, fx.find("spawner"));
  EXPECT_FLOAT_EQ(copy.getComponent<Probe>()->speed, 9.0f);
  EXPECT_EQ(copy.find("caption")->getComponent<Label>()->text(), "big");
  EXPECT_EQ(copy.getComponent<Probe>()->target.get(), copy.find("muzzle"));
  // The plain template file is untouched by the instance.
  EXPECT_FLOAT_EQ(fx.library->loadTemplate("slot").getComponent<Probe>()->speed, 2.0f);
}
