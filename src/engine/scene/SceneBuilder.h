#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Template.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Object;
class Scene;
class SceneError;
class SceneLibrary;

// One load of scene files: builds objects, their components and values (descending into
// includes and instances, whose "set" values are written into a copy of the included object
// before it is built), then, once everything exists, binds every reference in one pass.
class SceneBuilder {
 public:
  SceneBuilder(SceneLibrary& library, Scene& scene, const Scene* absoluteRoot);

  // Builds a whole file at the roots of the scene or under parent.
  std::vector<Object*> buildFile(const std::string& file, Object* parent);
  // The one object of a template file, built in the store of templates.
  Object& buildTemplate(const std::string& file);
  // Binds the references of everything built so far.
  void bind();

  // Where a value set by an instance was written, so that its faults are laid at the instance.
  struct Origin {
    std::string file, path, key;
  };
  // One value an instance sets inside itself.
  struct Override {
    std::vector<std::string> path;  // object names below the instance's root
    std::string type;               // a component type; empty for a key of the object
    int index = 0;                  // which component of that type, when an object has several
    std::string key;
    const nlohmann::json* value;
    Origin origin;
  };
  // The values of an instance's "set" ({"path/Component.key": v, "path": {"position": v}}); `at`
  // names where it was written. Throws SceneError for a target that is neither form.
  std::vector<Override> readSet(const nlohmann::json& set, const Origin& at);

 private:
  // The file an object was written in, for "@~" references: its one object, or for a file of
  // several objects the object they were placed under (null: the scene's top).
  struct FileRoot {
    Object* object = nullptr;
    Object* parent = nullptr;
    bool list = true;
  };
  struct Pending {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const nlohmann::json* data;
    std::string file;
    FileRoot root;
  };
  std::vector<Object*> buildEntry(const nlohmann::json& entry, Object* parent, const std::string& file,
                                  const std::string& where);
  Object& buildObject(const nlohmann::json& object, Object* parent, const std::string& file, const std::string& where,
                      bool fileRoot);
  // The object an include entry makes, with the entry's name, active, position and set written in.
  std::shared_ptr<nlohmann::json> instanceOf(const nlohmann::json& entry, const nlohmann::json& root,
                                             const std::string& file, const std::string& where);
  void applyOverride(nlohmann::json& root, const Override& o);
  // The name an include entry's object will have, or empty when it cannot be told.
  std::string includedName(const nlohmann::json& entry);
  const Origin* originOf(const void* node, const std::string& key) const;
  // The file's full path as messages name it, worked out once per file.
  const std::string& nameOf(const std::string& file);
  // Rethrows a fault of a component's key at the instance that set the key, if one did.
  [[noreturn]] void relay(const SceneError& e, const nlohmann::json& data, const std::string& type) const;
  void buildComponent(Object& o, const nlohmann::json& data, const nlohmann::json& object, const std::string& file);
  // The objects of a file: its "object" or its "objects".
  const nlohmann::json& entriesOf(const nlohmann::json& doc, const std::string& file, bool& single);
  Template loadTemplateValue(const nlohmann::json& value, const std::string& file, const std::string& where);

  SceneLibrary& library_;
  Scene* scene_;  // where objects at the top go; the store of templates while building one
  const Scene* absoluteRoot_;
  std::vector<Pending> pending_;
  // Objects made at the top of a load into a live scene wait switched off until bound, so that no
  // component wakes before its values and references are in.
  Object* topParent_ = nullptr;
  int depth_ = 0;
  std::vector<std::pair<Handle<Object>, bool>> held_;
  std::vector<std::string> includeStack_;
  std::vector<FileRoot> roots_;
  std::unordered_map<std::string, std::string> names_;
  std::map<std::pair<const void*, std::string>, Origin> origins_;
  // Documents and patched copies the pending entries point into.
  std::vector<std::shared_ptr<const nlohmann::json>> keep_;
};

}  // namespace engine
