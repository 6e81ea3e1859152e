#pragma once

namespace engine {

class CloneMap;
class Component;

// After a subtree was cloned: points the references that `clone` declares at the clone's side.
// A reference given by path is resolved again from the clone (so "@child" finds the clone's
// child and "@/GameController" the one of the scene the clone lives in); one whose path finds
// nothing there, or that was set in code, follows the clone map: into the clone when it pointed
// into the original subtree, unchanged when it pointed outside.
void resolveClonedReferences(Component& clone, const CloneMap& map);

}  // namespace engine
