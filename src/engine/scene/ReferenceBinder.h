#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Object;
class Scene;

// The pass after loading: points every reference a component declares at the object (or the
// component on it) its path names, and finds the component behind every action call. Paths come
// from the component's data, so references that a declare function holds only for the moment
// (an engine widget's setter) are filled as well. "@~" is the root of the file the data was
// written in (the instance, when it came through an include). A path that finds nothing, or an object without
// the wanted component or action, throws SceneError naming the file, the object and the key.
class ReferenceBinder : public Fields {
 public:
  // absoluteRoot: the scene "@/..." paths start from; null leaves them for later (a template's
  // paths out of itself are resolved in each clone, in the scene the clone lands in).
  ReferenceBinder(const nlohmann::json& data, Object& owner, const Scene* absoluteRoot, std::string file,
                  std::string objectPath, std::string component);

  // The file the data was written in, for "@~" paths: its one object, or for a file of several
  // objects (list) the object they were placed under (null: the top of the scene).
  void setFileRoot(Object* object, Object* parent, bool list) {
    rootObject_ = object;
    rootParent_ = parent;
    rootIsList_ = list;
  }

  void ref(std::string_view key, RefBase& r) override;
  void ref(std::string_view key, RefListBase& list) override;
  void actions(std::string_view key, ActionList& list) override;

 private:
  // The object at path, or null when the path is left for later; throws when it finds nothing.
  // For a path from the file's root ("~/a"), fromOwner gets the same path from the owner, which
  // the reference keeps, so that a clone finds its own copy.
  Object* resolve(std::string_view key, const std::string& path, std::string* fromOwner);
  [[noreturn]] void fail(std::string_view key, const std::string& problem) const;
  void bind(std::string_view key, RefBase& r);

  const nlohmann::json& data_;
  Object& owner_;
  const Scene* absoluteRoot_;
  Object* rootObject_ = nullptr;
  Object* rootParent_ = nullptr;
  bool rootIsList_ = true;
  std::string file_, objectPath_, component_;
};

}  // namespace engine
