/*
 * Repairs the references of one freshly cloned component by passing a visitor to its declare. The
 * visitor tries a reference's path first, starting from the clone's own object, and falls back on
 * the map from originals to copies. The clone must already hang in its final place, or paths that
 * lead out of it would be looked up in the wrong surroundings.
 */
#include "engine/core/CloneReferences.h"

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

class CloneResolver : public Fields {
 public:
  CloneResolver(Component& clone, const CloneMap& map) : clone_(clone), map_(map) {}

  void ref(std::string_view, RefBase& r) override { follow(r); }
  void ref(std::string_view, RefListBase& list) override {
    for (std::size_t i = 0; i < list.size(); ++i) follow(list.at(i));
  }
  void actions(std::string_view, ActionList& list) override {
    for (ActionList::Call& call : list.calls()) {
      // A call without a path, or whose path leads to no object declaring the action, drops to the
      // remap below.
      if (!call.target.empty())
        if (Object* o = resolveObjectPath(clone_.object(), call.target))
          if (Component* owner = findActionOwner(*o, call.action)) {
            call.component = Handle<Component>(owner);
            continue;
          }
      map_.remap(call.component);
    }
  }

 private:
  void follow(RefBase& r) {
    // An object that bindObject rejects counts as not found, so the map gets its turn.
    if (!r.path().empty())
      if (Object* o = resolveObjectPath(clone_.object(), r.path()); o && r.bindObject(o)) return;
    if (Tracked* t = r.tracked()) {
      if (Tracked* c = map_.lookup(t)) r.rebind(c);
      return;
    }
    // A template's path out of itself that the clone's scene cannot satisfy.
    if (!r.path().empty())
      log::warning("the clone " + clone_.object().path() + " finds nothing at \"@" + r.path() + "\" for a " +
                   r.wants() + "; the reference stays empty");
  }

  Component& clone_;
  const CloneMap& map_;
};

}  // namespace

void resolveClonedReferences(Component& clone, const CloneMap& map) {
  CloneResolver resolver(clone, map);
  clone.declare(resolver);
}

}  // namespace engine
