/*
 * Loads scene descriptions by name and keeps what is costly to make: parsed documents, templates
 * and animator controllers, each cached under the normalised name that key() gives. Loading runs
 * in a fixed order: SceneBuilder makes the objects, bind() resolves their references, and then the
 * connections are tested or filled. The second half gives copies of a template values of their
 * own: instanceSet checks the values once and turns names into child and component indexes, and
 * apply later writes them into each copy by those indexes. So a set is tied to the one template it
 * was checked against.
 */
#include "engine/scene/SceneLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/scene/AnimatorControllerReader.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/ReferenceBinder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneConnections.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SceneLibrary::SceneLibrary(Engine& engine) : engine_(engine), folder_(engine.config().resourceDir / "scenes") {
  // The store is looked up at each call rather than captured here, so an AssetStore the engine
  // gets later is still found; without one the lookup gives null.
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

void SceneLibrary::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Cached entries are keyed by names relative to the folder, so under a new folder the same key
  // could mean another file. missingAssets_ is left alone, so names already reported are not
  // reported again.
  documents_.clear();
  templates_.clear();
  controllers_.clear();
}

std::string SceneLibrary::key(const std::string& file) const {
  // The name is normalised as text only, without asking the disk: "battle/../hud" gives
  // "hud.json", and "hud.v2" gives "hud.v2.json".
  std::string k = std::filesystem::path(file).lexically_normal().generic_string();
  if (!k.ends_with(".json")) k += ".json";
  return k;
}

std::filesystem::path SceneLibrary::pathOf(const std::string& file) const { return folder_ / key(file); }

std::shared_ptr<const nlohmann::json> SceneLibrary::document(const std::string& file) {
  const std::string k = key(file);
  if (auto it = documents_.find(k); it != documents_.end()) return it->second;
  // A read that throws caches nothing, so the next call tries the disk again. Callers share
  // ownership, so a document they hold outlives setFolder clearing the cache.
  auto doc = std::make_shared<const nlohmann::json>(readSceneFile(pathOf(file)));
  documents_.emplace(k, doc);
  return doc;
}

std::vector<Object*> SceneLibrary::load(Scene& scene, const std::string& file, Object* parent) {
  SceneBuilder builder(*this, scene, &scene);
  std::vector<Object*> made = builder.buildFile(file, parent);
  // References can only be bound once all objects exist, and connections come after that. Only the
  // named file's own "connections" are read here.
  builder.bind();
  std::shared_ptr<const nlohmann::json> doc = document(file);
  if (auto it = doc->find("connections"); it != doc->end())
    connectSlots(*it, pathOf(file).string(), scene, slots, !checking_);
  return made;
}

std::function<void(Scene&)> SceneLibrary::sceneBuilder(std::string file) {
  // The file is read when the function is called, not now, and the library must still be alive
  // then because the function holds a plain pointer to it.
  return [this, file = std::move(file)](Scene& scene) { load(scene, file); };
}

Object* SceneLibrary::cachedTemplate(const std::string& file) const {
  auto it = templates_.find(key(file));
  // A handle that gives null counts the same as no entry: loadTemplate builds the template again
  // and keepTemplate overwrites the old handle.
  return it == templates_.end() ? nullptr : it->second.get();
}

void SceneLibrary::keepTemplate(const std::string& file, Object& object) { templates_[key(file)] = Handle<Object>(&object); }

Object& SceneLibrary::loadTemplate(const std::string& file) {
  if (Object* cached = cachedTemplate(file)) return *cached;
  if (document(file)->contains("connections"))
    throw SceneError(pathOf(file).string(), "", "connections", "a template has no connections: its copies are made in code");
  // Paths out of a template ("@/GameController") are left for its clones, which know their scene.
  SceneBuilder builder(*this, engine_.templates(), nullptr);
  Object& made = builder.buildTemplate(file);
  builder.bind();
  // This call keeps the template only after bind() has returned, so a throw from building or
  // binding never reaches this step.
  keepTemplate(file, made);
  return made;
}

std::shared_ptr<const AnimatorController> SceneLibrary::controller(const std::string& file) {
  const std::string k = key(file);
  if (auto it = controllers_.find(k); it != controllers_.end()) return it->second;
  auto made = readAnimatorController(*document(file), pathOf(file).string(), *this);
  controllers_.emplace(k, made);
  return made;
}

void SceneLibrary::check(const std::string& file) {
  Scene scratch(engine_, "(check of " + key(file) + ")", -1, false);
  checking_ = true;
  // Resets the flag when the scope is left, also when load throws; otherwise later real loads
  // would test their connections without filling them. The parsed document stays cached for those
  // loads.
  struct Done {
    bool& checking;
    ~Done() { checking = false; }
  } done{checking_};
  load(scratch, file);
}

SpritePtr SceneLibrary::sprite(const std::string& name, const std::string& where) {
  SpritePtr s = spriteLookup ? spriteLookup(name) : nullptr;
  // insert reports true only the first time a name is added, so the warning names just the first
  // place that asked. The "sprite " prefix keeps a sprite apart from a clip of the same name in
  // the one set.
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

// ---- copies of templates with values of their own ----

namespace engine {

namespace {

// Passes on the references, lists and calls whose keys the data holds, so that a binding pass
// over a set leaves the copy's other references as the clone made them.
class SetKeysOnly : public Fields {
 public:
  // Keeps references to both arguments, so they must outlive the filter. With data {"target":
  // "@/A"}, a component declaring "target" and "owner" has only "target" passed on to inner.
  SetKeysOnly(Fields& inner, const nlohmann::json& data) : inner_(inner), data_(data) {}
  void ref(std::string_view key, RefBase& r) override {
    if (data_.contains(key)) inner_.ref(key, r);
  }
  void ref(std::string_view key, RefListBase& list) override {
    if (data_.contains(key)) inner_.ref(key, list);
  }
  void actions(std::string_view key, ActionList& list) override {
    if (data_.contains(key)) inner_.actions(key, list);
  }

 private:
  Fields& inner_;
  const nlohmann::json& data_;
};

Object& childAt(Object& root, const std::vector<std::size_t>& path) {
  Object* at = &root;
  // Each number picks a child of the object reached so far: {1, 0} is the first child of the
  // root's second child, and an empty path is the root itself.
  for (std::size_t i : path) at = at->child(i);
  return *at;
}

}  // namespace

const std::map<std::string, std::string>& SceneLibrary::keyKindsOf(const std::string& type) {
  if (auto it = keyKinds_.find(type); it != keyKinds_.end()) return it->second;
  std::map<std::string, std::string> kinds;
  for (const ComponentKeys& t : listComponentKeys(engine_, registry_, {type}))
    for (const ComponentKeys::Key& k : t.keys) kinds.emplace(k.name, k.kind);
  // The returned reference stays valid as more types are added, because inserting into a std::map
  // does not move its other entries.
  return keyKinds_.emplace(type, std::move(kinds)).first->second;
}

InstanceSet SceneLibrary::instanceSet(const Object& tpl, const nlohmann::json& set, std::string where) {
  using namespace scenejson;
  if (where.empty()) where = tpl.name();
  InstanceSet out;
  // The const is cast away only because the handle needs a plain pointer; the template is not
  // changed here.
  out.template_ = Handle<Object>(const_cast<Object*>(&tpl));
  out.where_ = where;
  if (!set.is_object())
    throw SceneError(where, "", "set", "expected {\"path/Component.key\": value, \"path\": {\"position\": ...}}, got " +
                                           quote(set));
  // Only the reading of the set is asked of the builder; it builds nothing.
  SceneBuilder builder(*this, engine_.templates(), nullptr);
  for (const SceneBuilder::Override& o : builder.readSet(set, {where, "", "set"})) {
    const auto& at = o.origin;
    std::vector<std::size_t> path;
    const Object* node = &tpl;
    for (const std::string& name : o.path) {
      const Object* next = nullptr;
      // The search stops at the first child with the name, so among siblings of equal name the
      // first is meant.
      for (std::size_t i = 0; i < node->childCount() && !next; ++i)
        if (node->child(i)->name() == name) {
          next = node->child(i);
          path.push_back(i);
        }
      if (!next) throw SceneError(at.file, at.path, at.key, "the template has no object \"" + name + "\" under " + node->path());
      node = next;
    }
    try {
      if (o.type.empty()) {
        // Values for the same object share one entry, whatever order the set names them in, so a
        // position and a rotation are applied together.
        auto it = std::find_if(out.objects_.begin(), out.objects_.end(), [&](const auto& v) { return v.path == path; });
        if (it == out.objects_.end()) it = out.objects_.insert(out.objects_.end(), {path});
        // A key matching none of the names tested below is read as a scale. A single number scales
        // x and y and leaves z at 1, so 2 becomes {2, 2, 1}.
        const nlohmann::json& v = *o.value;
        if (o.key == "active") it->active = toBool(v);
        else if (o.key == "position") it->position = toVec3(v, {});
        else if (o.key == "rotation") it->rotation = static_cast<float>(toNumber(v));
        else if (o.key == "tag") it->tag = toString(v);
        else if (v.is_number()) it->scale = Vec3{static_cast<float>(toNumber(v)), static_cast<float>(toNumber(v)), 1.0f};
        else it->scale = toVec3(v, {1.0f, 1.0f, 1.0f});
        continue;
      }
    } catch (const std::invalid_argument& e) {
      throw SceneError(at.file, at.path, at.key, e.what());
    }
    std::size_t index = 0;
    int seen = 0;
    const ComponentRegistry::Entry* entry = nullptr;
    for (std::size_t i = 0; i < node->components().size(); ++i) {
      const ComponentRegistry::Entry* e = registry_.entryOf(*node->components()[i]);
      // seen counts only components of the wanted type, as the name is tested first. For
      // components A, B, A and o.index 1, the first A raises seen to 1, B is passed over, and the
      // second A matches, giving index 2. Without a match, seen holds the total for the message.
      if (!e || e->name != o.type || seen++ != o.index) continue;
      index = i;
      entry = e;
      break;
    }
    if (!entry)
      throw SceneError(at.file, at.path, at.key,
                       node->path() + " has " + (seen ? std::to_string(seen) : std::string("no")) + " " + o.type +
                           (seen ? ", not one at index " + std::to_string(o.index) : ""));
    const auto& kinds = keyKindsOf(o.type);
    auto kind = kinds.find(o.key);
    if (kind == kinds.end())
      throw SceneError(at.file, at.path, at.key, "unknown key (" + o.type + " has no field \"" + o.key + "\")");
    // All keys for one component are gathered into one JSON object, so apply reads them in one go;
    // a key set twice keeps the later value.
    auto it = std::find_if(out.components_.begin(), out.components_.end(),
                           [&](const auto& v) { return v.path == path && v.component == index; });
    if (it == out.components_.end()) {
      it = out.components_.insert(out.components_.end(), InstanceSet::ComponentValues{});
      it->path = path;
      it->component = index;
      it->entry = entry;
      it->data = nlohmann::json::object();
    }
    (*it->data)[o.key] = *o.value;
    // Remembers how the set spelled the target, so that apply can name it when the value turns out
    // to be unreadable.
    it->setKeys[o.key] = at.key;
    // Once one key is a reference or an action list the flag stays on, and apply then runs its
    // second, binding pass for this component.
    it->references = it->references || kind->second.starts_with("`Ref") || kind->second == "ActionList";
  }
  return out;
}

Object& SceneLibrary::instantiate(const Object& tpl, Object* parent, const InstanceSet& set) {
  // The stored indexes mean something only for the template they were taken from. An empty set has
  // none and fits any template.
  if (!set.empty() && set.template_.get() != &tpl)
    throw std::invalid_argument("instantiate: the set was checked against another template than " + tpl.path());
  return engine_.instantiate(tpl, parent, [&](Object& copy) { apply(copy, set); });
}

// Component values are written first, then the values of the objects themselves. Each component is
// declared once to a reader for its values and, if the set holds references, again to a binder.
void SceneLibrary::apply(Object& copy, const InstanceSet& set) {
  const std::string& where = set.where_;
  JsonFieldReader::Hooks hooks;
  hooks.sprite = [&](const std::string& name) { return sprite(name, where); };
  hooks.clip = [&](const std::string& name) { return clip(name, where); };
  hooks.templ = [&](const nlohmann::json& v, const std::string&) {
    if (!v.is_string()) throw std::invalid_argument("a template set on a copy is a template file's name");
    return Template(&loadTemplate(v.get<std::string>()), v.get<std::string>());
  };
  for (const InstanceSet::ComponentValues& cv : set.components_) {
    Object& o = childAt(copy, cv.path);
    // Relies on the copy having its children and components in the same order as the template.
    Component& c = *o.components()[cv.component];
    const std::string& type = cv.entry->name;
    // Faults are laid at the key as the set named it.
    auto relay = [&](const SceneError& e) {
      // Reduces the fault's key to the plain field name that setKeys uses: for type "Gun",
      // "Gun.barrels[2]" becomes "barrels". If that is not in the set, the fault keeps its own
      // key.
      std::string key = e.key().starts_with(type + ".") ? e.key().substr(type.size() + 1) : e.key();
      if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
      auto named = cv.setKeys.find(key);
      throw SceneError(where, o.path(), named == cv.setKeys.end() ? e.key() : named->second, e.problem());
    };
    try {
      JsonFieldReader reader(*cv.data, where, o.path(), type, hooks);
      try {
        cv.entry->declare(c, reader);
      } catch (const std::invalid_argument& e) {
        // A bad value is thrown without its place, so the reader reports it at the key it read
        // last; the outer catch then passes it to relay.
        reader.fail(reader.lastKey(), e.what());
      }
      reader.finish();
      if (cv.references) {
        ReferenceBinder binder(*cv.data, o, &copy.scene(), where, o.path(), type);
        binder.setFileRoot(&copy, copy.parent(), false);
        // Without this filter the binder would also be given references the set does not mention,
        // which must stay as cloning left them.
        SetKeysOnly only(binder, *cv.data);
        cv.entry->declare(c, only);
      }
    } catch (const SceneError& e) {
      relay(e);
    }
  }
  for (const InstanceSet::ObjectValues& ov : set.objects_) {
    Object& o = childAt(copy, ov.path);
    if (ov.position) {
      o.transform().localPosition = *ov.position;
      // An object with a RectTransform also takes x and y as its anchored position; z goes only
      // into localPosition.
      if (auto* rt = o.getComponent<RectTransform>()) rt->setAnchoredPosition({ov.position->x, ov.position->y});
    }
    if (ov.scale) o.transform().localScale = *ov.scale;
    if (ov.rotation) o.transform().localRotation = *ov.rotation;
    if (ov.tag) o.setTag(*ov.tag);
    // Fields the set did not name are empty and leave the copy's value as it was. The active state
    // is written last, once the object's other values are in place.
    if (ov.active) o.setActive(*ov.active);
  }
}

}  // namespace engine
