/*
 * Resolves reference paths to live objects and makes type names readable for messages. The path is
 * consumed one slash-separated part at a time, each name being looked up among the current
 * object's children, or among the scene's roots when the walk stands above them. A step that finds
 * nothing ends in null.
 */
#include "engine/core/ObjectPath.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  // The demangler allocates this buffer with malloc; it is released only after the copy, and
  // freeing null is harmless.
  std::free(readable);
  return out;
}

namespace {

Object* childNamed(const std::vector<std::unique_ptr<Object>>& list, std::string_view name) {
  for (const auto& o : list)
    if (o->name() == name && !o->destroying()) return o.get();
  return nullptr;
}

}  // namespace

Object* resolveObjectPath(Object& from, std::string_view path, const Scene* root) {
  const Scene& scene = root ? *root : from.scene();
  // The walk stands on an object, or above the roots of the scene (at == null).
  Object* at = &from;
  if (!path.empty() && path.front() == '/') {
    at = nullptr;
    path.remove_prefix(1);
    if (path.empty()) return nullptr;  // the scene itself is no object
  }
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts stay in place like ".", so "a//b" resolves as "a/b".
    if (part.empty() || part == ".") {
      if (!at) return nullptr;
      continue;
    }
    if (part == "..") {
      if (!at) return nullptr;
      at = at->parent();
      // Above the roots only a further name can succeed: "../b" goes on, a bare ".." from a root
      // is null.
      if (!at && path.empty()) return nullptr;
      continue;
    }
    at = at ? childNamed(at->children(), part) : childNamed(scene.roots(), part);
    if (!at) return nullptr;
  }
  return at;
}

}  // namespace engine
