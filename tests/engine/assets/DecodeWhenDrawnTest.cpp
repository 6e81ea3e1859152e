// Pictures are decoded when something is about to draw them, not when they are asked for.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace assets_test;

namespace {

// A component that draws a sprite: how to add it and how to hand it a picture.
struct Drawer {
  const char* label;
  // Returns the base type, so one test body can run over the three components.
  std::function<Component&(Object&)> add;
  // Casts back to the concrete type without a check, so it may be used only on a component made by
  // add of the same entry.
  std::function<void(Component&, SpritePtr)> give;
};

std::vector<Drawer> drawers() {
  return {
      {"SpriteRenderer", [](Object& o) -> Component& { return o.addComponent<SpriteRenderer>(); },
       [](Component& c, SpritePtr s) { static_cast<SpriteRenderer&>(c).setSprite(std::move(s)); }},
      {"Image", [](Object& o) -> Component& { return o.addComponent<Image>(); },
       [](Component& c, SpritePtr s) { static_cast<Image&>(c).setSprite(std::move(s)); }},
      // A burst takes its picture through its settings and draws it from its next play on.
      {"ParticleBurst",
       [](Object& o) -> Component& {
         ParticleBurst::Settings settings;
         // Enabling the burst does not play it. The tests still expect its picture to be decoded
         // at that moment, so decoding must not depend on a play having begun.
         settings.playOnEnable = false;
         return o.addComponent<ParticleBurst>(settings);
       },
       [](Component& c, SpritePtr s) {
         auto& burst = static_cast<ParticleBurst&>(c);
         burst.settings().sprite = std::move(s);
         // A burst that is not running just keeps the picture in its settings. Playing it here
         // regardless would break the tests that expect no decode before the drawer runs.
         if (burst.isActiveAndEnabled()) burst.play();
       }},
  };
}

struct DecodeFixture : ::testing::Test {
  TempDir dir;
  std::filesystem::path file = dir.path / "newbundle";
  // Merges two archives: sprites s0 to s3 from one and the "beep" sound from the other. The sound
  // needs both its manifest record and its file, because an archive that lists a file it lacks
  // does not open.
  void SetUp() override {
    Archive a = Archive::withSprites(4);
    Archive sounds = Archive::standard();
    auto m = a.manifest();
    m["audio"]["beep"] = sounds.manifest()["audio"]["beep"];
    a.entries["audio/beep.wav"] = sounds.entries.at("audio/beep.wav");
    a.setManifest(m);
    a.write(file);
  }
};

}  // namespace

TEST_F(DecodeFixture, ADrawerDecodesItsPictureWhenItStartsOrIsGivenOneWhileRunning) {
  // Each drawer gets its own engine and archive, so the decode count starts from zero every time.
  for (const Drawer& d : drawers()) {
    SCOPED_TRACE(d.label);
    EngineWithModules eng;
    Scene& scene = eng.scenes().activateEmptyScene();
    auto archive = AssetArchive::open(file);
    Object& o = scene.createObject("drawer");
    // Done before the component is added, so that the drawer does not start and has no reason to
    // decode yet.
    o.setActive(false);
    Component& c = d.add(o);

    SpritePtr first = archive->sprite("s0");
    d.give(c, first);
    // With nothing queued there is nothing to wait for. If a decode had been started by mistake,
    // this would let it finish and be counted below.
    archive->waitForDecodes();
    EXPECT_EQ(archive->decodedSpriteCount(), 0u) << "asked for and held by a drawer that does not run";
    EXPECT_FALSE(first->prepared());

    o.setActive(true);
    archive->waitForDecodes();
    EXPECT_TRUE(first->prepared()) << "decoded on a worker as the drawer started";
    EXPECT_EQ(archive->decodedSpriteCount(), 1u);

    SpritePtr second = archive->sprite("s1");
    EXPECT_FALSE(second->prepared());
    d.give(c, second);
    archive->waitForDecodes();
    EXPECT_TRUE(second->prepared()) << "decoded when given to the running drawer";

    // Starting again, or being given a picture it has, decodes nothing more; nor does drawing.
    o.setActive(false);
    // Off and on again starts the drawer a second time with s1, which is already decoded.
    o.setActive(true);
    d.give(c, second);
    archive->waitForDecodes();
    second->pixels();
    // Two in total, s0 and s1: neither the restart, the repeated give nor the direct pixels() call
    // adds to the count.
    EXPECT_EQ(archive->decodedSpriteCount(), 2u);
    EXPECT_FALSE(archive->sprite("s2")->prepared()) << "never drawn";
  }
}

TEST_F(DecodeFixture, ADisabledDrawerOnAnActiveObjectDecodesNothing) {
  for (const Drawer& d : drawers()) {
    SCOPED_TRACE(d.label);
    EngineWithModules eng;
    Scene& scene = eng.scenes().activateEmptyScene();
    auto archive = AssetArchive::open(file);
    Object& o = scene.createObject("drawer");
    Component& c = d.add(o);
    // The component was added to an active object and may have started, but it had no picture
    // then. Disabling it before the picture arrives is what keeps the count at zero.
    c.setEnabled(false);
    d.give(c, archive->sprite("s0"));
    archive->waitForDecodes();
    EXPECT_EQ(archive->decodedSpriteCount(), 0u);
    // Enabling the component has to trigger the same decode as activating its object does in the
    // test above.
    c.setEnabled(true);
    archive->waitForDecodes();
    EXPECT_EQ(archive->decodedSpriteCount(), 1u);
  }
}

TEST_F(DecodeFixture, ASpriteThatOutlivesItsArchiveIsDecodedByItsFirstDraw) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  auto archive = AssetArchive::open(file);
  SpritePtr s = archive->sprite("s0");
  // Gives up the test's handle on the archive before anything is decoded, so the sprite must hold
  // on to whatever it needs to read its picture.
  archive.reset();
  scene.createObject("drawer").addComponent<SpriteRenderer>(s);
  // Asks for the pixels directly, as a draw would, and must get them with no archive left to wait
  // on.
  ASSERT_TRUE(s->pixels());
  EXPECT_EQ(s->pixels()->w, 4);
}

TEST_F(DecodeFixture, CheckingASceneFileDecodesNothingAndLoadingItDecodesWhatItDraws) {
  scenetest::SceneFixture fx;
  auto archive = AssetArchive::open(file);
  // The scene file refers to pictures and sounds by name, so the store needs the archive before
  // the file is checked or loaded.
  fx.eng->service<AssetStore>().setArchive(archive);
  fx.files.write("s.json", R"({"objects": [
    {"name": "shown", "components": [{"type": "SpriteRenderer", "sprite": "s0"}]},
    {"name": "ui", "components": [{"type": "Image", "sprite": "s1"}]},
    {"name": "hidden", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "s2"}]},
    {"name": "sparks", "components": [{"type": "ParticleBurst", "sprite": "s3"}]},
    {"name": "speaker", "components": [{"type": "AudioSource", "clip": "beep"}]}]})");

  // Runs before the load and on the same archive, so the zero count below belongs to the check
  // alone.
  fx.library->check("s");
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 0u) << "a check builds the file into a scene that never runs";
  EXPECT_FALSE(archive->clip("beep")->hasData()) << "nor is a sound read";

  fx.load("s");
  archive->waitForDecodes();
  // Looking a sprite up again returns the same object and decodes nothing, so these questions do
  // not disturb the count taken below.
  for (const char* name : {"s0", "s1", "s3"}) EXPECT_TRUE(archive->sprite(name)->prepared()) << name;
  EXPECT_FALSE(archive->sprite("s2")->prepared()) << "on an inactive object";
  // s0, s1 and s3. The burst counts too, although its picture comes through its settings.
  EXPECT_EQ(archive->decodedSpriteCount(), 3u);
}

TEST_F(DecodeFixture, ASceneBuiltBehindALoadingScreenDecodesWhatItWillDrawBeforeItGoesLive) {
  EngineWithModules eng;
  auto archive = AssetArchive::open(file);
  eng.scenes().activateEmptyScene("loading");
  // The builder uses the archive by reference and runs later, during the engine steps, so the
  // archive must stay alive until the scene has been built.
  int next = eng.scenes().addScene("next", [&](Scene& scene) {
    scene.createObject("shown").addComponent<SpriteRenderer>(archive->sprite("s0"));
    Object& hidden = scene.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<SpriteRenderer>(archive->sprite("s1"));
    // The image is added enabled with its picture and disabled straight afterwards. Expecting no
    // decode for it means the choice must follow the state at the end of the build, not the moment
    // of adding.
    scene.createObject("off").addComponent<Image>(archive->sprite("s2")).setEnabled(false);
  });
  auto load = eng.scenes().loadSceneAsync(next);
  // Has to be set before the first step, or the scene could go live before the held-back state is
  // checked.
  load->allowSceneActivation = false;
  eng.step(1.0 / 60);
  eng.step(1.0 / 60);
  // Progress stops at 0.9 while activation is held back. The scene is complete by then, so its
  // pictures can be decoded before it is shown.
  ASSERT_FLOAT_EQ(load->progress(), 0.9f) << "built and held back";
  archive->waitForDecodes();
  EXPECT_TRUE(archive->sprite("s0")->prepared()) << "decoded while the loading screen shows";
  EXPECT_FALSE(archive->sprite("s1")->prepared()) << "its object is inactive";
  EXPECT_FALSE(archive->sprite("s2")->prepared()) << "its image is disabled";
  EXPECT_EQ(archive->decodedSpriteCount(), 1u);

  load->allowSceneActivation = true;
  // One step is enough to go live, because the scene was already built. Its drawers start now, and
  // s0 must be recognised as decoded, which keeps the count at 1.
  eng.step(1.0 / 60);
  ASSERT_EQ(eng.scenes().activeScene()->name(), "next");
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 1u) << "going live decodes the same picture no second time";
}
