#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Slot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/InstanceSet.h"

namespace engine {

class AnimatorController;

// The engine's scene descriptions: JSON files under the resource folder's scenes/ naming object
// trees, their components and values, and references by path (docs/scenes.md has the format).
// It holds the component types files may name, reads and caches the files, builds scenes from
// them, keeps templates for cloning and reads animator controllers. Every fault of a file throws
// SceneError naming the file, the object and the key.
class SceneLibrary : public EngineService {
 public:
  explicit SceneLibrary(Engine& engine);
  ~SceneLibrary() override;

  // The component types; the engine's own are there from the start, the game adds its own.
  ComponentRegistry& components() { return registry_; }

  // Where file names are looked up; by default the resource folder's scenes/.
  const std::filesystem::path& folder() const { return folder_; }
  void setFolder(std::filesystem::path folder);

  // How sprites and clips are found by name; by default in the engine's asset archive. A name
  // that finds nothing leaves the field empty and is reported once, as a warning.
  std::function<SpritePtr(const std::string&)> spriteLookup;
  std::function<AudioClipPtr(const std::string&)> clipLookup;

  // The slots a scene file's "connections" fill ({"ingamePanel": "@/Canvas/InGamePanel"}): lists
  // them by name. Loading a file fills them once its references are bound; check() only tests them.
  std::function<void(SlotList&)> slots;

  // Builds the objects of a file ("battle/hud", ".json" may be left off) into scene, at its roots
  // or under parent, and resolves their references. Returns the objects made at the top.
  std::vector<Object*> load(Scene& scene, const std::string& file, Object* parent = nullptr);
  // A build function for SceneManager::addScene.
  std::function<void(Scene&)> sceneBuilder(std::string file);
  // The template a file describes ({"object": ...}), kept out of play in engine.templates() and
  // made once; clone it with engine.instantiate.
  Object& loadTemplate(const std::string& file);
  // Values for copies of a template, in the form of an include's "set", checked against it now
  // (a path, component or key the template lacks, or a value of an object of the wrong kind, is
  // a SceneError naming `where` (by default the template's name), the path and the key).
  InstanceSet instanceSet(const Object& tpl, const nlohmann::json& set, std::string where = {});
  // A copy of tpl under parent (see Engine::instantiate) with the set's values read into it, as
  // from a scene file, before any of its components wakes: references it sets are bound from
  // the copy ("@~" is the copy itself), templates it names are loaded. A value that cannot be
  // read is a SceneError, and the copy is taken out again.
  Object& instantiate(const Object& tpl, Object* parent, const InstanceSet& set);
  Object& instantiate(const Object& tpl, Object* parent, const nlohmann::json& set) {
    return instantiate(tpl, parent, instanceSet(tpl, set));
  }

  // An animator controller file ("anim/enemy"), read once and shared.
  std::shared_ptr<const AnimatorController> controller(const std::string& file);

  // Builds a file into a scratch scene that never goes live and drops it, so that a faulty file
  // stops the game at start rather than when the scene is first opened.
  void check(const std::string& file);

  // The parsed file (cached); throws SceneError when it cannot be read.
  std::shared_ptr<const nlohmann::json> document(const std::string& file);
  // A file's name as the caches know it: "battle/hud" and "./battle/hud.json" are "battle/hud.json".
  std::string key(const std::string& file) const;
  // The file's full path, as messages name it.
  std::filesystem::path pathOf(const std::string& file) const;

  Engine& engine() { return engine_; }

  // Used while building: looks up assets, warning once per missing name.
  SpritePtr sprite(const std::string& name, const std::string& where);
  AudioClipPtr clip(const std::string& name, const std::string& where);
  // The template already made from a file, or null.
  Object* cachedTemplate(const std::string& file) const;
  void keepTemplate(const std::string& file, Object& object);

 private:
  Engine& engine_;
  ComponentRegistry registry_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
  std::map<std::string, Handle<Object>> templates_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::set<std::string> missingAssets_;
  // A check() is building: connections are tested, not filled.
  bool checking_ = false;
  // Each component type's keys and their kinds, listed the first time a set names the type.
  std::map<std::string, std::map<std::string, std::string>, std::less<>> keyKinds_;
  const std::map<std::string, std::string>& keyKindsOf(const std::string& type);
  void apply(Object& copy, const InstanceSet& set);
};

}  // namespace engine
