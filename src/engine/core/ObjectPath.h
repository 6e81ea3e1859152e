#pragma once
#include <string_view>

namespace engine {

class Object;
class Scene;

// The object at a path of a scene file's references (written there after an '@'):
//   "/A/B"  from the roots of `root` (the scene the object plays in, unless given)
//   "."     the object itself;  "./a" or "a/b"  its descendants
//   ".."    its parent;  "../b"  a sibling (from a root object, the scene's other roots)
// Null when nothing is there.
Object* resolveObjectPath(Object& from, std::string_view path, const Scene* root = nullptr);

}  // namespace engine
