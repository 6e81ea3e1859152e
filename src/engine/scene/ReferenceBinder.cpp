/*
 * Resolves the paths that a component's declare function hands over, using the JSON the component
 * was read from. The ref and actions methods first take the path from the data, if the key is
 * there, then go through resolve to find the object and store it in the reference or the call.
 * Paths from the file root are rewritten relative to the owner on the way. setFileRoot has to be
 * called before declare runs, since without it a "@~" path is treated as coming from a list at the
 * top of the scene. The JSON and the owner are held by reference and must outlive the binder.
 */
#include "engine/scene/ReferenceBinder.h"

#include <stdexcept>

#include "engine/core/ActionList.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

namespace engine {

ReferenceBinder::ReferenceBinder(const nlohmann::json& data, Object& owner, const Scene* absoluteRoot,
                                 std::string file, std::string objectPath, std::string component)
    : data_(data),
      owner_(owner),
      absoluteRoot_(absoluteRoot),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      component_(std::move(component)) {}

void ReferenceBinder::fail(std::string_view key, const std::string& problem) const {
  throw SceneError(file_, objectPath_, component_ + "." + std::string(key), problem);
}

namespace {

int depthOf(const Object* o) {
  int d = 0;
  for (; o; o = o->parent()) ++d;
  return d;
}

// The path from `from` to `to` without going through the scene's top when they share a root.
std::string relativePath(const Object& from, const Object& to) {
  // Both ends are brought to the same depth, then climbed together until they meet; each step of a
  // adds a ".." and each step of b remembers a name to descend through. From Root/A/B to Root/C,
  // one step levels the depths, one more meets at Root, and the result is "../../C". Under
  // different roots both pointers become null at once, which ends the loop.
  const Object* a = &from;
  const Object* b = &to;
  int da = depthOf(a), db = depthOf(b);
  std::vector<const Object*> down;
  while (db > da) {
    down.push_back(b);
    b = b->parent();
    --db;
  }
  std::string up;
  while (da > db) {
    up += up.empty() ? ".." : "/..";
    a = a->parent();
    --da;
  }
  while (a != b) {
    up += up.empty() ? ".." : "/..";
    down.push_back(b);
    a = a ? a->parent() : nullptr;
    b = b ? b->parent() : nullptr;
  }
  std::string out = up;
  for (auto it = down.rbegin(); it != down.rend(); ++it) out += (out.empty() ? "" : "/") + (*it)->name();
  return out.empty() ? "." : out;
}

}  // namespace

Object* ReferenceBinder::resolve(std::string_view key, const std::string& path, std::string* fromOwner) {
  if (path == "~" || path.starts_with("~/")) {
    const std::string rest = path.size() > 2 ? path.substr(2) : "";
    Object* o = nullptr;
    if (!rootIsList_ && rootObject_) {
      o = rest.empty() ? rootObject_ : resolveObjectPath(*rootObject_, rest);
    } else if (rest.empty()) {
      fail(key, "\"@~\" is the root of the file, and this file has a list of objects (\"@~/name\" finds one)");
    } else {
      o = rootParent_ ? resolveObjectPath(*rootParent_, rest) : resolveObjectPath(owner_, "/" + rest);
    }
    if (!o) fail(key, "the reference \"@" + path + "\" finds no object");
    *fromOwner = relativePath(owner_, *o);
    return o;
  }
  const bool absolute = !path.empty() && path.front() == '/';
  // A null result here is not a failure: the callers leave the path in place and the binding
  // undone.
  if (absolute && !absoluteRoot_) return nullptr;
  Object* o = resolveObjectPath(owner_, path, absolute ? absoluteRoot_ : nullptr);
  if (!o) fail(key, "the reference \"@" + path + "\" finds no object");
  return o;
}

void ReferenceBinder::bind(std::string_view key, RefBase& r) {
  if (r.path().empty()) return;
  std::string fromOwner;
  Object* o = resolve(key, r.path(), &fromOwner);
  if (o && !r.bindObject(o))
    fail(key, "the reference \"@" + r.path() + "\" finds " + o->path() + ", which has no " + r.wants());
  // The rewrite comes after the failure message, which has to quote the path as it was written.
  if (!fromOwner.empty()) r.setPath(std::move(fromOwner));
}

void ReferenceBinder::ref(std::string_view key, RefBase& r) {
  if (auto it = data_.find(key); it != data_.end()) {
    try {
      r.setPath(scenejson::toRefPath(*it));
    } catch (const std::invalid_argument& e) {
      fail(key, e.what());
    }
  }
  // Binding runs even when the data lacks the key, so a path the reference already holds is
  // resolved too.
  bind(key, r);
}

void ReferenceBinder::ref(std::string_view key, RefListBase& list) {
  if (auto it = data_.find(key); it != data_.end() && it->is_array()) {
    list.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      try {
        list.at(i).setPath(scenejson::toRefPath((*it)[i]));
      } catch (const std::invalid_argument& e) {
        fail(key, e.what());
      }
    }
  }
  // The index goes into the key, as in "targets[2]", so an error names the entry;
  // SceneBuilder::relay cuts it off again to look up where the value was written.
  for (std::size_t i = 0; i < list.size(); ++i) bind(std::string(key) + "[" + std::to_string(i) + "]", list.at(i));
}

void ReferenceBinder::actions(std::string_view key, ActionList& list) {
  if (auto it = data_.find(key); it != data_.end()) {
    try {
      list = scenejson::toActionList(*it);
    } catch (const std::invalid_argument& e) {
      fail(key, e.what());
    }
  }
  for (ActionList::Call& call : list.calls()) {
    if (call.target.empty()) continue;
    std::string fromOwner;
    Object* o = resolve(key, call.target, &fromOwner);
    if (!fromOwner.empty()) call.target = std::move(fromOwner);
    if (!o) continue;
    Component* owner = findActionOwner(*o, call.action);
    if (!owner) fail(key, "no component of " + o->path() + " declares the action \"" + call.action + "\"");
    call.component = Handle<Component>(owner);
  }
}

}  // namespace engine
