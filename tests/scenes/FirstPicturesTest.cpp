// The pictures the loading thread decodes as soon as the archive opens are those the shipped scene
// files show when they are built: no more (nothing decoded that the first frame does not draw) and
// no fewer (nothing the first frame waits for).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ScenePictures.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Image.h"
#include "scenes/SceneList.h"

namespace {

void collect(const engine::Object& o, std::set<std::string>& out) {
  if (!o.activeSelf()) return;
  if (const auto* image = o.getComponent<engine::Image>(); image && image->sprite()) out.insert(image->sprite()->name());
  if (const auto* sr = o.getComponent<engine::SpriteRenderer>(); sr && sr->sprite()) out.insert(sr->sprite()->name());
  for (const auto& child : o.children()) collect(*child, out);
}

}  // namespace

TEST(FirstPictures, TheListReadFromEachShippedSceneIsWhatItsBuiltTreeShows) {
  // The two a player opens on (the art showcase fills its grid from code).
  for (const std::string file : {"intro", "battle"}) {
    engine::EngineWithModules eng;
    auto& library = eng.service<engine::SceneLibrary>();
    scenes::RegisterComponents(library.components());
    scenes::RegisterSlots(library);
    // Stand-ins named as the archive's sprites, so that the built tree says what it would draw.
    library.spriteLookup = [](const std::string& name) { return engine::Sprite::solid(name, 2, 2, engine::Color::white()); };
    engine::Scene& scene = eng.scenes().activateEmptyScene(file);
    library.load(scene, file);
    std::set<std::string> shown;
    for (const auto& root : scene.roots()) collect(*root, shown);

    const auto listed = engine::picturesShownBy(eng.config().resourceDir / "scenes", file);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), shown) << file;
    EXPECT_EQ(listed.size(), std::set<std::string>(listed.begin(), listed.end()).size()) << file << ": each once";
    EXPECT_FALSE(listed.empty()) << file;
  }
}

TEST(FirstPictures, TheGameOpensOnTheIntroUnlessAnotherSceneIsAsked) {
  EXPECT_EQ(scenes::FirstSceneFile(""), "intro");
  EXPECT_EQ(scenes::FirstSceneFile("battle"), "battle");
}
