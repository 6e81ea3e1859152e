// Building object trees, components and their values from scene files.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using scenetest::Probe;
using scenetest::SceneFixture;

TEST(SceneLoad, BuildsTheTreeWithNamesFlagsTransformsAndValues) {
  SceneFixture fx;
  fx.files.write("main.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 1.5], "components": [{"type": "Camera", "orthographicSize": 7}]},
    {"name": "mob", "tag": "Enemy", "position": [1, -6.88, 2], "scale": 0.8, "rotation": 30,
     "components": [{"type": "SpriteRenderer", "sortingOrder": 4, "flipX": true, "color": "#ff000080"}],
     "children": [
       {"name": "deadParticle", "active": false,
        "components": [{"type": "ParticleBurst", "count": 40, "playOnEnable": false, "endColor": [1, 0.25, 0.1, 0]}]}
     ]}
  ]})");
  auto made = fx.load("main");
  // Only top-level objects are returned: the camera and the mob, not the mob's child.
  ASSERT_EQ(made.size(), 2u);
  Object* mob = fx.find("mob");
  // ASSERT ends the test on a null pointer, which the lines below would otherwise dereference.
  ASSERT_NE(mob, nullptr);
  EXPECT_EQ(mob->tag(), "Enemy");
  // A third number in "position" sets z.
  EXPECT_EQ(mob->transform().localPosition, (Vec3{1, -6.88f, 2}));
  // A single number for "scale" goes to x and y and leaves z at 1.
  EXPECT_EQ(mob->transform().localScale, (Vec3{0.8f, 0.8f, 1}));
  EXPECT_FLOAT_EQ(mob->transform().localRotation, 30.0f);
  // [x, y] leaves z at 0.
  EXPECT_EQ(fx.find("Main Camera")->transform().localPosition, (Vec3{0, 1.5f, 0}));
  auto* sr = mob->getComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingOrder(), 4);
  EXPECT_TRUE(sr->flipX());
  EXPECT_FLOAT_EQ(sr->color().r, 1.0f);
  // The last two digits of "#ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(sr->color().a, 128.0f / 255.0f, 1e-6);
  Object* burst = fx.find("mob/deadParticle");
  ASSERT_NE(burst, nullptr);
  // The path lookup finds inactive objects too, and their components are filled in like those of
  // active ones.
  EXPECT_FALSE(burst->activeSelf());
  auto& settings = burst->getComponent<ParticleBurst>()->settings();
  EXPECT_EQ(settings.count, 40);
  EXPECT_FALSE(settings.playOnEnable);
  EXPECT_EQ(settings.endColor, (Color{1, 0.25f, 0.1f, 0}));
}

TEST(SceneLoad, UiValuesEnumsAndTheObjectPositionOfARectangle) {
  SceneFixture fx;
  fx.files.write("ui.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [
      {"name": "coinLabel", "position": [170, -4],
       "components": [{"type": "RectTransform", "anchor": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [500, 90]},
                      {"type": "Label", "text": "12,000", "fontSize": 52, "alignment": "MiddleLeft", "fontStyle": "Bold",
                       "bestFit": true, "bestFitMinSize": 24, "bestFitMaxSize": 60, "color": "#fff2bf"}]},
      {"name": "fill", "components": [{"type": "RectTransform", "stretch": [10, 14, 10, 10]},
                                      {"type": "Image", "imageType": "Filled"}]}
    ]}]})");
  fx.load("ui.json");
  Object* coin = fx.find("Canvas/coinLabel");
  ASSERT_NE(coin, nullptr);
  auto* rt = coin->getComponent<RectTransform>();
  // One "anchor" pair sets both corners, so the rectangle keeps a fixed size given by sizeDelta.
  EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0.5f}));
  EXPECT_EQ(rt->anchorMax(), (Vec2{0, 0.5f}));
  // On an object with a RectTransform, the object's "position" ends up as the anchored position.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{170, -4}));
  EXPECT_EQ(rt->sizeDelta(), (Vec2{500, 90}));
  auto* label = coin->getComponent<Label>();
  EXPECT_EQ(label->text(), "12,000");
  EXPECT_EQ(label->fontSize(), 52);
  EXPECT_EQ(label->alignment(), Label::Alignment::MiddleLeft);
  // The file says "Bold", but the getter returns a plain number, 1.
  EXPECT_EQ(label->fontStyle(), 1);
  EXPECT_TRUE(label->bestFit());
  EXPECT_EQ(label->bestFitMinSize(), 24);
  EXPECT_EQ(label->bestFitMaxSize(), 60);
  // The green part of "#fff2bf" is 0xf2, 242 of 255, or about 0.949.
  EXPECT_NEAR(label->color().g, 0xf2 / 255.0f, 1e-6);
  auto* fill = fx.find("Canvas/fill")->getComponent<RectTransform>();
  EXPECT_EQ(fill->anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(fill->anchorMax(), (Vec2{1, 1}));
  // "stretch" pins the corners to (0, 0) and (1, 1) and reads its four numbers as insets. The
  // first two become offsetMin unchanged, (10, 14); the last two are negated for offsetMax, (-10,
  // -10), since an inset from the upper right runs backwards.
  EXPECT_EQ(fill->offsetMin(), (Vec2{10, 14}));
  EXPECT_EQ(fill->offsetMax(), (Vec2{-10, -10}));
  EXPECT_EQ(fx.find("Canvas/fill")->getComponent<Image>()->type(), Image::Type::Filled);
}

TEST(SceneLoad, ColoursInEveryWrittenForm) {
  // The written form is raw JSON, with its own quotes where it is a string, because it is pasted
  // straight into the scene text. Hex digits may be of either case, and alpha is 1 when it is left
  // out, in hex as in a list.
  struct Case {
    const char* written;
    Color expected;
  } cases[] = {
      {R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},
      {R"("#FF800040")", {1, 128 / 255.0f, 0, 64 / 255.0f}},
      {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
      {"[0, 0, 0, 0]", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneFixture fx;
    fx.files.write("c.json", std::string(R"({"objects": [{"name": "p", "components": [{"type": "Probe", "tint": )") +
                                 c.written + "}]}]}");
    fx.load("c");
    Color got = fx.find("p")->getComponent<Probe>()->tint;
    // Hex channels are divided by 255 and rarely come out exact in a float, hence the small
    // tolerance.
    EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.written;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.written;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.written;
    EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.written;
  }
}

// The value 9000000000 does not fit a 32-bit int, so it shows that a long long field is not read
// through an int. The palette mixes both ways of writing a colour in a single list.
TEST(SceneLoad, WideNumbersAndListsOfValues) {
  SceneFixture fx;
  fx.files.write("l.json", R"({"objects": [{"name": "p", "components": [{"type": "Probe",
    "big": 9000000000, "count": -3, "path": [[0, 1], [2.5, -3]], "palette": ["#000000", [1, 1, 1, 0.5]],
    "words": ["BOOM", "NEXT"]}]}]})");
  fx.load("l");
  Probe* p = fx.find("p")->getComponent<Probe>();
  EXPECT_EQ(p->big, 9000000000LL);
  EXPECT_EQ(p->count, -3);
  // Exact comparison works here because 2.5 and the whole numbers have exact float values.
  EXPECT_EQ(p->path, (std::vector<Vec2>{{0, 1}, {2.5f, -3}}));
  EXPECT_EQ(p->palette, (std::vector<Color>{Color::black(), {1, 1, 1, 0.5f}}));
  EXPECT_EQ(p->words, (std::vector<std::string>{"BOOM", "NEXT"}));
}

TEST(SceneLoad, IncludesPutAFilesObjectsInPlaceWithOverrides) {
  SceneFixture fx;
  fx.files.write("battle/hud.json", R"({"object": {"name": "HUD", "position": [0, 5],
    "children": [{"name": "coinLabel", "components": [{"type": "Probe", "word": "hud"}]}]}})");
  fx.files.write("battle/mobs.json", R"({"objects": [{"name": "mobA"}, {"name": "mobB"}]})");
  fx.files.write("main.json", R"({"objects": [
    {"include": "battle/hud.json"},
    {"name": "World", "children": [{"include": "battle/mobs"}]},
    {"include": "battle/hud.json", "name": "HUD2", "active": false, "position": [1, 2]}
  ]})");
  auto made = fx.load("main");
  // HUD, World and HUD2 are at the top; the two mobs went under World, where their include stands,
  // and are not returned.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(fx.find("HUD/coinLabel")->getComponent<Probe>()->word, "hud");
  // The overrides on the second include of hud.json must not reach the first, which keeps the
  // file's own position.
  EXPECT_EQ(fx.find("HUD")->transform().localPosition, (Vec3{0, 5, 0}));
  EXPECT_NE(fx.find("World/mobA"), nullptr);
  EXPECT_NE(fx.find("World/mobB"), nullptr);
  Object* second = fx.find("HUD2");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->activeSelf());
  // An override replaces the file's value and is not added to it: [0, 5] with [1, 2] gives (1, 2),
  // not (1, 7).
  EXPECT_EQ(second->transform().localPosition, (Vec3{1, 2, 0}));
  // Each include builds the file's children anew, so the renamed copy has its own coinLabel.
  EXPECT_NE(fx.find("HUD2/coinLabel"), nullptr);
}

TEST(SceneLoad, ComponentsLoadedIntoALiveSceneWakeOnlyWithTheirValuesIn) {
  // A component that records what it saw when it woke.
  struct Waker : Cloneable<Waker> {
    std::string word;
    // The start text tells two failures apart: it stays if awake never ran, while an awake that
    // came before the values were in would leave an empty string.
    std::string wokeWith = "(not woken)";
    Ref<Object> other;
    bool otherAtAwake = false;
    void declare(Fields& f) override {
      f.value("word", word);
      f.ref("other", other);
    }
    void awake() override {
      wokeWith = word;
      // This has to be noted during awake, since looking after the load could not show whether the
      // reference was set in time. Object "b" comes after "a" in the file, so waking "a" as soon
      // as it was built would find nothing.
      otherAtAwake = other.get() != nullptr;
    }
  };
  SceneFixture fx;
  // The type must be registered before the load, or "Waker" would be refused as an unknown
  // component.
  fx.library->components().add<Waker>("Waker");
  fx.files.write("w.json", R"({"objects": [{"name": "a", "components": [{"type": "Waker", "word": "ready", "other": "@../b"}]},
                                          {"name": "b"}]})");
  fx.load("w");
  auto* w = fx.find("a")->getComponent<Waker>();
  // No step runs between the load and these checks, so awake has to happen within load itself.
  EXPECT_TRUE(fx.find("a")->activeInHierarchy());
  EXPECT_EQ(w->wokeWith, "ready");
  EXPECT_TRUE(w->otherAtAwake);
}

TEST(SceneLoad, AMissingSpriteLeavesTheFieldEmptyWithOneWarning) {
  SceneFixture fx;
  std::vector<std::string> warnings;
  // The sink is in place before the load, and any warning counts, so an unrelated one would fail
  // the test as well.
  log::setSink([&](log::Level level, std::string_view m) {
    if (level == log::Level::Warning) warnings.emplace_back(m);
  });
  fx.files.write("s.json", R"({"objects": [
    {"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "no_such_art"}]},
    {"name": "b", "components": [{"type": "SpriteRenderer", "sprite": "no_such_art"}]}]})");
  fx.load("s");
  log::setSink({});
  EXPECT_EQ(fx.find("a")->getComponent<SpriteRenderer>()->sprite(), nullptr);
  EXPECT_EQ(fx.find("b")->getComponent<SpriteRenderer>()->sprite(), nullptr);
  // Two objects ask for the same missing sprite, yet there is one warning: it is given per name,
  // not per use.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no_such_art"), std::string::npos);
}

// As with sprites, a missing clip is not a SceneError: the load goes on, the field stays null, and
// a name used twice warns once.
TEST(SceneLoad, AMissingSoundLeavesTheClipEmptyWithOneWarning) {
  SceneFixture fx;
  std::vector<std::string> warnings;
  log::setSink([&](log::Level level, std::string_view m) {
    if (level == log::Level::Warning) warnings.emplace_back(m);
  });
  fx.files.write("s.json", R"({"objects": [
    {"name": "a", "components": [{"type": "AudioSource", "clip": "no_such_beep", "volume": 0.5}]},
    {"name": "b", "components": [{"type": "AudioSource", "clip": "no_such_beep"}]}]})");
  fx.load("s");
  // The default sink is put back before the checks, as a failed ASSERT would leave the test with
  // the sink still pointing at the local list.
  log::setSink({});
  ASSERT_NE(fx.find("a")->getComponent<AudioSource>(), nullptr) << "the object is built all the same";
  EXPECT_EQ(fx.find("a")->getComponent<AudioSource>()->clip(), nullptr);
  EXPECT_FLOAT_EQ(fx.find("a")->getComponent<AudioSource>()->volume(), 0.5f) << "the other values still load";
  EXPECT_EQ(fx.find("b")->getComponent<AudioSource>()->clip(), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no_such_beep"), std::string::npos);
}

TEST(SceneLoad, SpritesComeFromTheLookupByName) {
  SceneFixture fx;
  auto art = Sprite::solid("mob_001", 4, 4, Color::red());
  // The lookup has to be set before the load, which is when sprite names are turned into sprites.
  fx.library->spriteLookup = [&](const std::string& name) { return name == "mob_001" ? art : nullptr; };
  fx.files.write("s.json", R"({"objects": [{"name": "a", "components": [{"type": "Image", "sprite": "mob_001"}]}]})");
  fx.load("s");
  // The Image has to hold the very sprite the lookup returned, not another with equal pixels.
  EXPECT_EQ(fx.find("a")->getComponent<Image>()->sprite(), art);
}
