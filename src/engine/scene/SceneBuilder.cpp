/*
 * Builds objects and components from scene documents in two phases. buildFile() walks the entries
 * through buildEntry(), buildObject() and buildComponent(), which recurse for children, includes
 * and templates and queue the components they make in pending_. bind() then has to be called to
 * resolve references and to give the objects waiting in held_ their active state. The queue stores
 * raw pointers into the JSON, which keep_ holds alive in between. scene_ is redirected while a
 * template is built, and includeStack_ lists the files being read so that circles are caught.
 */
#include "engine/scene/SceneBuilder.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/ReferenceBinder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using namespace scenejson;

namespace {

bool isComment(const std::string& key) { return key.starts_with("//"); }

// Stops at the first key that is neither allowed nor a comment, so a misspelt key fails the load
// instead of being ignored.
void onlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, const std::string& file,
              const std::string& where, const char* what) {
  for (const auto& [key, v] : j.items()) {
    if (isComment(key)) continue;
    bool ok = false;
    for (std::string_view a : allowed) ok = ok || key == a;
    if (!ok) {
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      throw SceneError(file, where, key, std::string("unknown key of ") + what + " (known: " + list + ")");
    }
  }
}

std::string joinStack(const std::vector<std::string>& stack, const std::string& last) {
  std::string out;
  for (const auto& s : stack) out += s + " -> ";
  return out + last;
}

}  // namespace

SceneBuilder::SceneBuilder(SceneLibrary& library, Scene& scene, const Scene* absoluteRoot)
    : library_(library), scene_(&scene), absoluteRoot_(absoluteRoot) {}

const nlohmann::json& SceneBuilder::entriesOf(const nlohmann::json& doc, const std::string& file, bool& single) {
  const std::string name = library_.pathOf(file).string();
  static const char* shape = "a scene file is {\"objects\": [...]} or {\"object\": {...}}";
  if (!doc.is_object()) throw SceneError(name, "", "", shape);
  onlyKeys(doc, {"objects", "object"}, name, "", "a scene file");
  const bool many = doc.contains("objects"), one = doc.contains("object");
  // Equal means both keys or neither; exactly one of them is accepted.
  if (many == one) throw SceneError(name, "", "", shape);
  single = one;
  const nlohmann::json& entries = one ? doc["object"] : doc["objects"];
  if (one ? !entries.is_object() : !entries.is_array()) throw SceneError(name, "", one ? "object" : "objects", shape);
  return entries;
}

std::vector<Object*> SceneBuilder::buildFile(const std::string& file, Object* parent) {
  std::shared_ptr<const nlohmann::json> doc = library_.document(file);
  // pending_ will point into this document, so it must stay alive until bind() has run, even if
  // the library lets go of it.
  keep_.push_back(doc);
  // Only the outermost call sets this. A template file loaded on the way comes here with depth_
  // above 0 and must not change which objects count as top-level.
  if (depth_ == 0) topParent_ = parent;
  ++depth_;
  // Lowers depth_ on a throw as well, so that a later buildFile() is still recognised as the
  // outermost.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  bool single = false;
  const nlohmann::json& entries = entriesOf(*doc, file, single);
  // Pushed before the entries are built, so that an entry including this same file is caught as a
  // circle.
  includeStack_.push_back(library_.key(file));
  std::vector<Object*> out;
  const std::string where = parent ? parent->path() : "";
  if (single) {
    out.push_back(&buildObject(entries, parent, file, where));
  } else {
    for (const auto& e : entries) {
      auto made = buildEntry(e, parent, file, where);
      out.insert(out.end(), made.begin(), made.end());
    }
  }
  includeStack_.pop_back();
  return out;
}

std::vector<Object*> SceneBuilder::buildEntry(const nlohmann::json& entry, Object* parent, const std::string& file,
                                              const std::string& where) {
  const std::string name = library_.pathOf(file).string();
  if (!entry.is_object()) throw SceneError(name, where, "", "expected an object {\"name\": ...}, got " + quote(entry));
  if (!entry.contains("include")) return {&buildObject(entry, parent, file, where)};

  onlyKeys(entry, {"include", "name", "active", "position"}, name, where, "an include");
  std::string included;
  try {
    included = toString(entry["include"]);
  } catch (const std::invalid_argument& e) {
    throw SceneError(name, where, "include", e.what());
  }
  // Checked before the document is fetched, or the recursion would not end. If a includes b and b
  // includes a, the stack holds a, b and the message ends "a -> b -> a".
  for (const auto& f : includeStack_)
    if (f == library_.key(included))
      throw SceneError(name, where, "include", "the include goes round in a circle: " + joinStack(includeStack_, library_.key(included)));
  std::shared_ptr<const nlohmann::json> doc;
  try {
    doc = library_.document(included);
  } catch (const SceneError& e) {
    throw SceneError(name, where, "include", std::string("cannot include \"") + included + "\": " + e.what());
  }
  keep_.push_back(doc);
  bool single = false;
  const nlohmann::json& entries = entriesOf(*doc, included, single);
  const bool overrides = entry.contains("name") || entry.contains("active") || entry.contains("position");
  includeStack_.push_back(library_.key(included));
  std::vector<Object*> out;
  if (single && overrides) {
    // The library's document is shared and read-only, so the overrides go into a copy: position
    // [5, 2] here replaces the one in the included file, and keys not overridden stay.
    auto patched = std::make_shared<nlohmann::json>(entries);
    for (const char* key : {"name", "active", "position"})
      if (entry.contains(key)) (*patched)[key] = entry[key];
    // The copy is kept as well, since pending_ will point to component data inside it.
    keep_.push_back(patched);
    out.push_back(&buildObject(*patched, parent, included, where));
  } else if (overrides) {
    // Decided by the key the file uses: an "objects" list with a single entry is refused too.
    throw SceneError(name, where, "include", "name, active and position apply to a file of one object, and \"" +
                                                 included + "\" has a list");
  } else if (single) {
    out.push_back(&buildObject(entries, parent, included, where));
  } else {
    for (const auto& e : entries) {
      auto made = buildEntry(e, parent, included, where);
      out.insert(out.end(), made.begin(), made.end());
    }
  }
  includeStack_.pop_back();
  return out;
}

Object& SceneBuilder::buildObject(const nlohmann::json& j, Object* parent, const std::string& file,
                                  const std::string& where) {
  const std::string fileName = library_.pathOf(file).string();
  if (!j.is_object()) throw SceneError(fileName, where, "", "expected an object {\"name\": ...}, got " + quote(j));
  onlyKeys(j, {"name", "active", "tag", "position", "scale", "rotation", "components", "children"}, fileName, where,
           "an object");
  if (!j.contains("name")) throw SceneError(fileName, where, "name", "every object needs a name");
  std::string name;
  try {
    name = toString(j["name"]);
  } catch (const std::invalid_argument& e) {
    throw SceneError(fileName, where, "name", e.what());
  }
  // '/' separates the parts of a path and "." is the object itself, so such names would be
  // confused with path syntax.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    throw SceneError(fileName, where, "name", "a name is not empty and holds no '/': " + quote(j["name"]));

  Object& o = parent ? parent->createChild(name) : scene_->createObject(name);
  // Objects directly under the outermost parent in a live scene are kept inactive until bind(), so
  // they are not switched on while their references are unresolved.
  const bool held = parent == topParent_ && scene_->live();
  if (held) o.setActive(false);
  const std::string path = o.path();
  // Runs read only if the key is present, so defaults stay for keys left out, and adds file,
  // object path and key to a complaint.
  auto field = [&](const char* key, auto&& read) {
    if (!j.contains(key)) return;
    try {
      read(j[key]);
    } catch (const std::invalid_argument& e) {
      throw SceneError(fileName, path, key, e.what());
    }
  };
  field("tag", [&](const nlohmann::json& v) { o.setTag(toString(v)); });
  field("position", [&](const nlohmann::json& v) { o.transform().localPosition = toVec3(v, {}); });
  field("scale", [&](const nlohmann::json& v) {
    // A single number scales x and y and leaves z at 1: 2 gives {2, 2, 1}. A pair [2, 3] gives {2,
    // 3, 1}.
    if (v.is_number()) {
      float s = static_cast<float>(toNumber(v));
      o.transform().localScale = {s, s, 1.0f};
    } else {
      o.transform().localScale = toVec3(v, {1.0f, 1.0f, 1.0f});
    }
  });
  field("rotation", [&](const nlohmann::json& v) { o.transform().localRotation = static_cast<float>(toNumber(v)); });
  // Only read here; it is applied after the components and children exist.
  bool active = true;
  field("active", [&](const nlohmann::json& v) { active = toBool(v); });

  if (j.contains("components")) {
    const auto& list = j["components"];
    if (!list.is_array()) throw SceneError(fileName, path, "components", "expected a list of components, got " + quote(list));
    for (const auto& c : list) buildComponent(o, c, j, file);
  }
  if (j.contains("children")) {
    const auto& list = j["children"];
    if (!list.is_array()) throw SceneError(fileName, path, "children", "expected a list of objects, got " + quote(list));
    for (const auto& c : list) buildEntry(c, &o, file, path);
  }
  // A handle, because the object may be gone by the time bind() runs, which then skips it.
  if (held) held_.push_back({Handle<Object>(&o), active});
  else if (!active) o.setActive(false);
  return o;
}

void SceneBuilder::buildComponent(Object& o, const nlohmann::json& data, const nlohmann::json& object,
                                  const std::string& file) {
  const std::string fileName = library_.pathOf(file).string();
  const std::string path = o.path();
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
    throw SceneError(fileName, path, "components", "a component is {\"type\": \"Label\", ...}, got " + quote(data));
  const std::string type = data["type"].get<std::string>();
  const ComponentRegistry::Entry* entry = library_.components().find(type);
  if (!entry) {
    std::string known;
    for (const std::string& n : library_.components().names()) known += (known.empty() ? "" : ", ") + n;
    throw SceneError(fileName, path, "type", "unknown component \"" + type + "\" (known: " + known + ")");
  }
  Component& c = entry->create(o);
  // On a UI element the object's position is where its rectangle sits.
  if (auto* rt = dynamic_cast<RectTransform*>(&c); rt && object.contains("position")) {
    // Set before declare() runs, so that the component's own fields are applied on top.
    Vec3 p = o.transform().localPosition;
    rt->setAnchoredPosition({p.x, p.y});
  }
  // The reader keeps a reference to hooks, and the lambdas capture locals by reference, so none of
  // them may outlive this call.
  JsonFieldReader::Hooks hooks;
  hooks.sprite = [&](const std::string& name) { return library_.sprite(name, fileName + ", object " + path); };
  hooks.clip = [&](const std::string& name) { return library_.clip(name, fileName + ", object " + path); };
  hooks.templ = [&](const nlohmann::json& v, const std::string& where) { return loadTemplateValue(v, file, where); };
  JsonFieldReader reader(data, fileName, path, type, hooks);
  try {
    entry->declare(c, reader);
  } catch (const std::invalid_argument& e) {
    // Reached when declare() itself rejects a value, for instance in a setter; values that fail to
    // convert already leave the reader as a SceneError.
    reader.fail(reader.lastKey(), e.what());
  }
  reader.finish();
  // Only queued, because paths may name objects that are built later.
  pending_.push_back({&c, entry, &data, fileName});
}

Template SceneBuilder::loadTemplateValue(const nlohmann::json& value, const std::string& file,
                                         const std::string& where) {
  // Templates are built in the store of templates, whatever this load builds.
  Scene* outer = scene_;
  scene_ = &library_.engine().templates();
  Template out;
  try {
    if (value.is_string()) {
      const std::string templateFile = value.get<std::string>();
      if (Object* cached = library_.cachedTemplate(templateFile)) {
        out = Template(cached, templateFile);
      } else {
        for (const auto& f : includeStack_)
          if (f == library_.key(templateFile))
            throw std::invalid_argument("the template goes round in a circle: " + joinStack(includeStack_, library_.key(templateFile)));
        std::vector<Object*> made;
        try {
          made = buildFile(templateFile, nullptr);
        } catch (const SceneError& e) {
          // Only an error about the template file as a whole, with no object or key, is reworded;
          // the reader then adds the field that named it. Errors from inside the template already
          // say where they belong and pass unchanged.
          if (e.file() != library_.pathOf(templateFile).string() || e.objectPath() != "" || e.key() != "") throw;
          throw std::invalid_argument("cannot load the template \"" + templateFile + "\": " + e.what());
        }
        if (made.size() != 1)
          throw std::invalid_argument("a template file holds one object ({\"object\": {...}}): " + templateFile);
        // Stored only after a complete build, so a template that fails to build does not enter the
        // cache. Its references still wait for bind().
        library_.keepTemplate(templateFile, *made.front());
        out = Template(made.front(), templateFile);
      }
    } else {
      onlyKeys(value, {"object"}, library_.pathOf(file).string(), where, "an inline template");
      if (!value.contains("object")) throw std::invalid_argument("an inline template is {\"object\": {...}}");
      out = Template(&buildObject(value["object"], nullptr, file, where), where);
    }
  } catch (...) {
    // scene_ has to go back on failure too, or later objects would be built among the templates.
    scene_ = outer;
    throw;
  }
  scene_ = outer;
  return out;
}

// Builds a template as the load itself, so a wrong object count is a SceneError: there is no field
// to pin it on. It neither asks nor fills the template cache, and references still wait for
// bind().
Object& SceneBuilder::buildTemplate(const std::string& file) {
  Scene* outer = scene_;
  scene_ = &library_.engine().templates();
  std::vector<Object*> made;
  try {
    made = buildFile(file, nullptr);
  } catch (...) {
    scene_ = outer;
    throw;
  }
  scene_ = outer;
  if (made.size() != 1)
    throw SceneError(library_.pathOf(file).string(), "", "", "a template file holds one object ({\"object\": {...}})");
  return *made.front();
}

// Declares each queued component once more, now with a ReferenceBinder. A throw leaves the held
// objects inactive.
void SceneBuilder::bind() {
  for (const Pending& p : pending_) {
    Object& o = p.component->object();
    ReferenceBinder binder(*p.data, o, absoluteRoot_, p.file, o.path(), p.entry->name);
    try {
      p.entry->declare(*p.component, binder);
    } catch (const std::invalid_argument& e) {
      throw SceneError(p.file, o.path(), p.entry->name, e.what());
    }
  }
  pending_.clear();
  // Comes after the whole binding loop, so no held object is switched on while others still wait
  // for their references. Those with "active": false get false here and stay off.
  for (auto& [o, active] : held_)
    if (Object* obj = o.get()) obj->setActive(active);
  held_.clear();
}

}  // namespace engine
