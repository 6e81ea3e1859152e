#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Object;
class Scene;
class SceneLibrary;

// One load of scene files: builds objects, their components and values (descending into
// includes), then, once everything exists, binds every reference in one pass.
class SceneBuilder {
 public:
  SceneBuilder(SceneLibrary& library, Scene& scene, const Scene* absoluteRoot);

  // Builds a whole file at the roots of the scene or under parent.
  std::vector<Object*> buildFile(const std::string& file, Object* parent);
  // The one object of a template file, built in the store of templates.
  Object& buildTemplate(const std::string& file);
  // Binds the references of everything built so far.
  void bind();

 private:
  struct Pending {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const nlohmann::json* data;
    std::string file;
  };

  std::vector<Object*> buildEntry(const nlohmann::json& entry, Object* parent, const std::string& file,
                                  const std::string& where);
  Object& buildObject(const nlohmann::json& object, Object* parent, const std::string& file, const std::string& where);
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
  // Documents and patched copies the pending entries point into.
  std::vector<std::shared_ptr<const nlohmann::json>> keep_;
};

}  // namespace engine
