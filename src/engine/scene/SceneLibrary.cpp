/*
 * Turns scene file names into built objects, templates and animator controllers. Documents,
 * templates and controllers are cached in separate maps under the same normalized key, so
 * different spellings of a name share one entry. A load hands the file to a SceneBuilder, which
 * first builds and then binds in a separate call; templates take the same path but go into the
 * engine's store of templates. Sprites and clips go through replaceable lookup functions, with one
 * shared record of names already reported missing.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/AnimatorControllerReader.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"

namespace engine {

SceneLibrary::SceneLibrary(Engine& engine) : engine_(engine), folder_(engine.config().resourceDir / "scenes") {
  // Finds the store on each call rather than once here, so a store registered after this library
  // is still used. Without one, the name counts as missing.
  spriteLookup = [&engine](const std::string& name) -> SpritePtr {
    auto* store = engine.findService<AssetStore>();
    return store ? store->sprite(name) : nullptr;
  };
  clipLookup = [&engine](const std::string& name) -> AudioClipPtr {
    auto* store = engine.findService<AssetStore>();
    return store ? store->clip(name) : nullptr;
  };
  registerEngineComponents(registry_, *this);
}

SceneLibrary::~SceneLibrary() = default;

// The keys do not include the folder, so the three caches must be emptied with it; otherwise
// "battle/hud" would still give the old folder's content. Names already reported missing stay on
// record and are not reported again.
void SceneLibrary::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  documents_.clear();
  templates_.clear();
  controllers_.clear();
}

// Works on the text alone and never touches the disk: "a/../hud" becomes "hud.json". Any other
// ending is kept and extended, so "hud.v2" becomes "hud.v2.json".
std::string SceneLibrary::key(const std::string& file) const {
  std::string k = std::filesystem::path(file).lexically_normal().generic_string();
  if (!k.ends_with(".json")) k += ".json";
  return k;
}

std::filesystem::path SceneLibrary::pathOf(const std::string& file) const { return folder_ / key(file); }

std::shared_ptr<const nlohmann::json> SceneLibrary::document(const std::string& file) {
  const std::string k = key(file);
  if (auto it = documents_.find(k); it != documents_.end()) return it->second;
  // A read that throws leaves no entry behind, so the next call tries the file again.
  auto doc = std::make_shared<const nlohmann::json>(readSceneFile(pathOf(file)));
  documents_.emplace(k, doc);
  return doc;
}

std::vector<Object*> SceneLibrary::load(Scene& scene, const std::string& file, Object* parent) {
  SceneBuilder builder(*this, scene, &scene);
  std::vector<Object*> made = builder.buildFile(file, parent);
  builder.bind();
  return made;
}

std::function<void(Scene&)> SceneLibrary::sceneBuilder(std::string file) {
  // The function captures this, so the library must outlive it. The file is loaded when the
  // function runs, not when it is made.
  return [this, file = std::move(file)](Scene& scene) { load(scene, file); };
}

Object* SceneLibrary::cachedTemplate(const std::string& file) const {
  auto it = templates_.find(key(file));
  return it == templates_.end() ? nullptr : it->second.get();
}

// Assigns rather than emplaces, so that an entry whose handle now gives null is replaced by the
// rebuilt template.
void SceneLibrary::keepTemplate(const std::string& file, Object& object) { templates_[key(file)] = Handle<Object>(&object); }

Object& SceneLibrary::loadTemplate(const std::string& file) {
  if (Object* cached = cachedTemplate(file)) return *cached;
  // Paths out of a template ("@/GameController") are left for its clones, which know their scene.
  SceneBuilder builder(*this, engine_.templates(), nullptr);
  Object& made = builder.buildTemplate(file);
  builder.bind();
  keepTemplate(file, made);
  return made;
}

std::shared_ptr<const AnimatorController> SceneLibrary::controller(const std::string& file) {
  const std::string k = key(file);
  if (auto it = controllers_.find(k); it != controllers_.end()) return it->second;
  // The temporary shared pointer from document() lives until the end of this statement, which
  // keeps the JSON alive while the reader works on it.
  auto made = readAnimatorController(*document(file), pathOf(file).string(), *this);
  controllers_.emplace(k, made);
  return made;
}

void SceneLibrary::check(const std::string& file) {
  // The scene is a local, so it is dropped even when load throws. The parsed document stays in the
  // cache for a later load.
  Scene scratch(engine_, "(check of " + key(file) + ")", -1, false);
  load(scratch, file);
}

SpritePtr SceneLibrary::sprite(const std::string& name, const std::string& where) {
  SpritePtr s = spriteLookup ? spriteLookup(name) : nullptr;
  // insert reports true only the first time, which limits the warning to the first place that
  // asks. The "sprite " prefix keeps a sprite and a clip of the same name apart in the shared set.
  if (!s && missingAssets_.insert("sprite " + name).second)
    log::warning("the archive has no sprite \"" + name + "\" (" + where + "); it shows nothing");
  return s;
}

AudioClipPtr SceneLibrary::clip(const std::string& name, const std::string& where) {
  AudioClipPtr c = clipLookup ? clipLookup(name) : nullptr;
  if (!c && missingAssets_.insert("clip " + name).second)
    log::warning("the archive has no sound \"" + name + "\" (" + where + "); it plays nothing");
  return c;
}

}  // namespace engine
