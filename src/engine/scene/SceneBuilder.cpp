/*
 * Builds objects and components from scene documents in two passes. buildFile walks a file's
 * entries, buildEntry expands includes, buildObject creates an object with its components and
 * children, and buildComponent reads the fields and queues the component in pending_. bind() has
 * to follow the build: it runs the declare functions again with a ReferenceBinder, once the
 * objects that paths may name exist. An include with overrides is built from an edited copy of the
 * JSON, and origins_ remembers where the overridden values were written so that errors point
 * there. roots_, includeStack_ and scene_ follow the nesting of files and templates.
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

const std::string& SceneBuilder::nameOf(const std::string& file) {
  auto it = names_.find(file);
  if (it == names_.end()) it = names_.emplace(file, library_.pathOf(file).string()).first;
  return it->second;
}

const nlohmann::json& SceneBuilder::entriesOf(const nlohmann::json& doc, const std::string& file, bool& single) {
  const std::string& name = nameOf(file);
  static const char* shape = "a scene file is {\"objects\": [...]} or {\"object\": {...}}";
  if (!doc.is_object()) throw SceneError(name, "", "", shape);
  onlyKeys(doc, {"objects", "object", "connections"}, name, "", "a scene file");
  const bool many = doc.contains("objects"), one = doc.contains("object");
  if (many == one) throw SceneError(name, "", "", shape);
  single = one;
  const nlohmann::json& entries = one ? doc["object"] : doc["objects"];
  if (one ? !entries.is_object() : !entries.is_array()) throw SceneError(name, "", one ? "object" : "objects", shape);
  return entries;
}

std::vector<Object*> SceneBuilder::buildFile(const std::string& file, Object* parent) {
  std::shared_ptr<const nlohmann::json> doc = library_.document(file);
  // pending_ keeps pointers into this document until bind(), so the builder holds a share of it.
  keep_.push_back(doc);
  // Templates met while reading fields come back through buildFile with a null parent; the depth
  // test keeps them from replacing the parent of the outermost load, which buildObject compares
  // against to decide what to hold back.
  if (depth_ == 0) topParent_ = parent;
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  bool single = false;
  const nlohmann::json& entries = entriesOf(*doc, file, single);
  includeStack_.push_back(library_.key(file));
  std::vector<Object*> out;
  const std::string where = parent ? parent->path() : "";
  if (single) {
    out.push_back(&buildObject(entries, parent, file, where, true));
  } else {
    // In a list file "@~/name" is looked up under the parent, so the frame has no object of its
    // own. A single-object file gets its frame in buildObject, once the object exists.
    roots_.push_back({nullptr, parent, true});
    for (const auto& e : entries) {
      auto made = buildEntry(e, parent, file, where);
      out.insert(out.end(), made.begin(), made.end());
    }
    roots_.pop_back();
  }
  includeStack_.pop_back();
  return out;
}

std::vector<Object*> SceneBuilder::buildEntry(const nlohmann::json& entry, Object* parent, const std::string& file,
                                              const std::string& where) {
  const std::string& name = nameOf(file);
  if (!entry.is_object()) throw SceneError(name, where, "", "expected an object {\"name\": ...}, got " + quote(entry));
  if (!entry.contains("include")) return {&buildObject(entry, parent, file, where, false)};

  onlyKeys(entry, {"include", "name", "active", "position", "set"}, name, where, "an include");
  std::string included;
  try {
    included = toString(entry["include"]);
  } catch (const std::invalid_argument& e) {
    throw SceneError(name, where, "include", e.what());
  }
  // The stack holds the files being built around this entry, so a file may be included twice side
  // by side, but not from inside itself.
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
  if (doc->contains("connections"))
    throw SceneError(name, where, "include", "\"" + included + "\" has connections: they are written in the file that is loaded, not in one it includes");
  bool single = false;
  const nlohmann::json& entries = entriesOf(*doc, included, single);
  const bool overrides =
      entry.contains("name") || entry.contains("active") || entry.contains("position") || entry.contains("set");
  includeStack_.push_back(library_.key(included));
  std::vector<Object*> out;
  if (single && overrides) {
    // The shared document must stay as it is for other includes, so the overrides go into a copy.
    // keep_ owns that copy because pending_ and origins_ refer to its nodes by address.
    std::shared_ptr<nlohmann::json> instance = instanceOf(entry, entries, file, where);
    keep_.push_back(instance);
    out.push_back(&buildObject(*instance, parent, included, where, true));
  } else if (overrides) {
    throw SceneError(name, where, "include", "name, active, position and set apply to a file of one object, and \"" +
                                                 included + "\" has a list");
  } else if (single) {
    out.push_back(&buildObject(entries, parent, included, where, true));
  } else {
    roots_.push_back({nullptr, parent, true});
    for (const auto& e : entries) {
      auto made = buildEntry(e, parent, included, where);
      out.insert(out.end(), made.begin(), made.end());
    }
    roots_.pop_back();
  }
  includeStack_.pop_back();
  return out;
}

// Node address and key together identify a value in an edited copy. Null means that no override
// was recorded, and the caller then reports its own file and path.
const SceneBuilder::Origin* SceneBuilder::originOf(const void* node, const std::string& key) const {
  if (origins_.empty()) return nullptr;
  auto it = origins_.find({node, key});
  return it == origins_.end() ? nullptr : &it->second;
}

std::shared_ptr<nlohmann::json> SceneBuilder::instanceOf(const nlohmann::json& entry, const nlohmann::json& root,
                                                         const std::string& file, const std::string& where) {
  const std::string& fileName = nameOf(file);
  auto instance = std::make_shared<nlohmann::json>(root);
  for (const char* key : {"name", "active", "position"}) {
    if (!entry.contains(key)) continue;
    (*instance)[key] = entry[key];
    // The entry may itself sit inside an outer instance that set this key, so an origin recorded
    // for it is carried on; otherwise the value comes from this file.
    const Origin* from = originOf(&entry, key);
    origins_[{instance.get(), key}] = from ? *from : Origin{fileName, where, key};
  }
  auto set = entry.find("set");
  if (set == entry.end()) return instance;
  std::string instanceName;
  if (auto n = instance->find("name"); n != instance->end() && n->is_string()) instanceName = n->get<std::string>();
  const std::string at = where.empty() ? instanceName : where + "/" + instanceName;
  if (!set->is_object())
    throw SceneError(fileName, at, "set",
                     "expected {\"path/Component.key\": value, \"path\": {\"position\": ...}}, got " + quote(*set));
  for (const Override& o : readSet(*set, {fileName, at, "set"})) applyOverride(*instance, o);
  return instance;
}

namespace {

// The object keys an override may replace; name, components and children are not among them, so a
// set can neither rename an object nor swap its lists.
const std::initializer_list<std::string_view> kObjectKeys = {"active", "position", "scale", "rotation", "tag"};

// Empty parts and "." are dropped, so "a//b/" gives a and b, and "." gives an empty list, which
// stands for the instance's root.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") out.push_back(std::move(part));
    start = slash + 1;
  }
  return out;
}

std::string joinPath(const std::vector<std::string>& parts, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < parts.size(); ++i) out += (out.empty() ? "" : "/") + parts[i];
  return out;
}

}  // namespace

// Flattens the set into one Override per value. Two spellings lead to the same result:
// "Panel/Label.text": "Hi" and "Panel": {"Label.text": "Hi"} both give path [Panel], type Label,
// index 0 and key text. The overrides point at the values inside set, so set must outlive them.
std::vector<SceneBuilder::Override> SceneBuilder::readSet(const nlohmann::json& set, const Origin& at) {
  std::vector<Override> out;
  // "Label.text" or "Label[1].color": a component's key, when the part before the dot is a type.
  auto componentKey = [&](const std::string& word, Override& o, const Origin& origin) {
    // For "Label[1].color" the dot sits at 8 and the bracket at 5, and one digit is cut out: type
    // Label, index 1, key color. Later dots stay in the key.
    const auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    std::string type = word.substr(0, dot);
    int index = 0;
    if (auto open = type.find('['); open != std::string::npos && type.back() == ']') {
      const std::string digits = type.substr(open + 1, type.size() - open - 2);
      if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw SceneError(origin.file, origin.path, origin.key, "expected Component[n].key, got \"" + word + "\"");
      index = std::stoi(digits);
      type.resize(open);
    }
    // An unknown type is no error yet: the word may be an object's name with a dot in it, so false
    // lets the caller try it as a path or an object key.
    if (!library_.components().find(type)) return false;
    o.type = std::move(type);
    o.index = index;
    o.key = word.substr(dot + 1);
    if (o.key == "type") throw SceneError(origin.file, origin.path, origin.key, "an instance cannot change a component's type");
    return true;
  };
  for (const auto& [target, value] : set.items()) {
    if (isComment(target)) continue;
    const Origin* forwarded = originOf(&set, target);
    Origin origin = forwarded ? *forwarded : Origin{at.file, at.path, at.key + "." + target};
    std::vector<std::string> path = splitPath(target);
    Override o;
    o.value = &value;
    if (!path.empty() && componentKey(path.back(), o, origin)) {
      path.pop_back();
      o.path = std::move(path);
      o.origin = std::move(origin);
      out.push_back(std::move(o));
      continue;
    }
    if (!value.is_object())
      throw SceneError(origin.file, origin.path, origin.key,
                       "expected \"path/Component.key\" (a component type the game knows) or a path with "
                       "{\"position\": ..., \"Component.key\": ...}, got " + quote(value));
    for (const auto& [key, v] : value.items()) {
      if (isComment(key)) continue;
      const Origin* inner = originOf(&value, key);
      Origin keyOrigin = inner ? *inner : Origin{origin.file, origin.path, origin.key + "." + key};
      Override k;
      k.value = &v;
      k.path = path;
      if (!componentKey(key, k, keyOrigin)) {
        bool known = false;
        for (std::string_view a : kObjectKeys) known = known || key == a;
        if (!known)
          throw SceneError(keyOrigin.file, keyOrigin.path, keyOrigin.key,
                           "an instance sets active, position, scale, rotation, tag or Component.key of an object");
        k.key = key;
      }
      k.origin = std::move(keyOrigin);
      out.push_back(std::move(k));
    }
  }
  return out;
}

// Finds the name an include will have, without building it: the entry's own name first, then that
// of the file's single object. An empty result, as for a file with a list, matches no path part,
// because splitPath drops empty ones.
std::string SceneBuilder::includedName(const nlohmann::json& entry) {
  if (auto n = entry.find("name"); n != entry.end()) return n->is_string() ? n->get<std::string>() : "";
  auto inc = entry.find("include");
  if (!inc->is_string()) return "";
  try {
    std::shared_ptr<const nlohmann::json> doc = library_.document(inc->get<std::string>());
    auto one = doc->find("object");
    if (!doc->is_object() || one == doc->end() || !one->is_object()) return "";
    auto n = one->find("name");
    return n != one->end() && n->is_string() ? n->get<std::string>() : "";
  } catch (const SceneError&) {
    return "";  // the include itself reports it when it is built
  }
}

// Walks the children by name from the copy's root and writes the value where the path ends. If the
// walk meets an include, the value is handed to that entry instead, because the objects behind it
// are not in this copy; buildEntry expands it later and repeats the process one level down.
void SceneBuilder::applyOverride(nlohmann::json& root, const Override& o) {
  const Origin& at = o.origin;
  nlohmann::json* node = &root;
  for (std::size_t i = 0; i < o.path.size(); ++i) {
    nlohmann::json* next = nullptr;
    auto children = node->find("children");
    if (children != node->end() && children->is_array())
      for (auto& child : *children) {
        if (!child.is_object()) continue;
        if (child.contains("include")) {
          if (includedName(child) != o.path[i]) continue;
          // An instance inside the instance: the value goes on into that one's own set, where it
          // wins over what that entry sets itself.
          const std::string rest = joinPath(o.path, i + 1);
          // These two are keys of an include entry itself, so they can be written on it directly;
          // the other object keys have to travel in its set.
          if (o.type.empty() && rest.empty() && (o.key == "active" || o.key == "position")) {
            child[o.key] = *o.value;
            origins_[{&child, o.key}] = at;
            return;
          }
          // For the path [Panel, Icon] with Panel as the include, rest is "Icon" and a Label's
          // text becomes "Icon/Label.text" in Panel's set. With an empty rest, object keys go
          // under ".", which readSet reads as the root.
          nlohmann::json& set = child["set"];
          if (!set.is_object()) set = nlohmann::json::object();
          if (o.type.empty()) {
            nlohmann::json& keys = set[rest.empty() ? "." : rest];
            if (!keys.is_object()) keys = nlohmann::json::object();
            keys[o.key] = *o.value;
            origins_[{&keys, o.key}] = at;
          } else {
            std::string target = (rest.empty() ? "" : rest + "/") + o.type +
                                 (o.index ? "[" + std::to_string(o.index) + "]" : "") + "." + o.key;
            set[target] = *o.value;
            origins_[{&set, target}] = at;
          }
          return;
        }
        if (auto n = child.find("name"); n != child.end() && *n == o.path[i]) {
          next = &child;
          break;
        }
      }
    if (!next)
      throw SceneError(at.file, at.path, at.key, "the instance has no object \"" + joinPath(o.path, 0) + "\"" +
                                                     (i ? " (it stops at \"" + o.path[i] + "\")" : ""));
    node = next;
  }
  if (o.type.empty()) {
    (*node)[o.key] = *o.value;
    origins_[{node, o.key}] = at;
    return;
  }
  auto components = node->find("components");
  int seen = 0;
  if (components != node->end() && components->is_array())
    for (auto& c : *components) {
      auto type = c.is_object() ? c.find("type") : c.end();
      // seen grows only for components of the wanted type, because the tests before it end the
      // condition early. Label[1] thus skips the first Label and stops at the second, and after a
      // failed search seen is the count the message gives.
      if (type == c.end() || *type != o.type || seen++ != o.index) continue;
      c[o.key] = *o.value;
      origins_[{&c, o.key}] = at;
      return;
    }
  const std::string where = o.path.empty() ? "the instance's root" : "\"" + joinPath(o.path, 0) + "\"";
  throw SceneError(at.file, at.path, at.key,
                   where + " has " + (seen ? std::to_string(seen) : std::string("no")) + " " + o.type +
                       (seen ? ", not one at index " + std::to_string(o.index) : ""));
}

// A reader names a key such as "Label.text", while the value may come from an override in another
// file. Type and list index are cut off, so "Launcher.targets[2]" is looked up as "targets"; if
// that key was overridden, the error moves to the place of the override, otherwise it goes on
// unchanged.
void SceneBuilder::relay(const SceneError& e, const nlohmann::json& data, const std::string& type) const {
  if (e.key().starts_with(type + ".")) {
    std::string key = e.key().substr(type.size() + 1);
    if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
    if (const Origin* o = originOf(&data, key)) throw SceneError(o->file, o->path, o->key, e.problem());
  }
  throw e;
}

// Creates the object before reading its other fields, so its path is there for messages and its
// components and children have an owner. Position must be read before the components, because
// buildComponent copies it to a RectTransform, and active is settled after the children.
Object& SceneBuilder::buildObject(const nlohmann::json& j, Object* parent, const std::string& file,
                                  const std::string& where, bool fileRoot) {
  const std::string& fileName = nameOf(file);
  if (!j.is_object()) throw SceneError(fileName, where, "", "expected an object {\"name\": ...}, got " + quote(j));
  onlyKeys(j, {"name", "active", "tag", "position", "scale", "rotation", "components", "children"}, fileName, where,
           "an object");
  if (!j.contains("name")) throw SceneError(fileName, where, "name", "every object needs a name");
  std::string name;
  auto fail = [&](const std::string& at, const char* key, const std::string& problem) {
    if (const Origin* o = originOf(&j, key)) throw SceneError(o->file, o->path, o->key, problem);
    throw SceneError(fileName, at, key, problem);
  };
  try {
    name = toString(j["name"]);
  } catch (const std::invalid_argument& e) {
    fail(where, "name", e.what());
  }
  // A '/' separates the parts of a path, and ".", ".." and "~" have meanings of their own in one,
  // so an object with such a name could not be addressed.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || name == "~")
    fail(where, "name", "a name is not empty, not \"~\" and holds no '/': " + quote(j["name"]));

  Object& o = parent ? parent->createChild(name) : scene_->createObject(name);
  // In a live scene the outermost objects stay inactive while their references are still unbound;
  // bind() gives them the state the file asks for.
  const bool held = parent == topParent_ && scene_->live();
  if (held) o.setActive(false);
  // The frame has to be on the stack before components and children are built, because
  // buildComponent saves the top one for resolving "@~".
  if (fileRoot) roots_.push_back({&o, parent, false});
  const std::string path = o.path();
  auto field = [&](const char* key, auto&& read) {
    if (!j.contains(key)) return;
    try {
      read(j[key]);
    } catch (const std::invalid_argument& e) {
      fail(path, key, e.what());
    }
  };
  field("tag", [&](const nlohmann::json& v) { o.setTag(toString(v)); });
  field("position", [&](const nlohmann::json& v) { o.transform().localPosition = toVec3(v, {}); });
  field("scale", [&](const nlohmann::json& v) {
    if (v.is_number()) {
      float s = toFloat(v);
      o.transform().localScale = {s, s, 1.0f};
    } else {
      o.transform().localScale = toVec3(v, {1.0f, 1.0f, 1.0f});
    }
  });
  field("rotation", [&](const nlohmann::json& v) { o.transform().localRotation = toFloat(v); });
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
  if (fileRoot) roots_.pop_back();
  if (held) held_.push_back({Handle<Object>(&o), active});
  else if (!active) o.setActive(false);
  return o;
}

// Creates the component, lets its declare function read the fields through a JsonFieldReader, and
// queues it for bind(). A field that holds a template comes back into loadTemplateValue through a
// hook, so other objects may be built, and their components queued, before this one is.
void SceneBuilder::buildComponent(Object& o, const nlohmann::json& data, const nlohmann::json& object,
                                  const std::string& file) {
  const std::string& fileName = nameOf(file);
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
    Vec3 p = o.transform().localPosition;
    rt->setAnchoredPosition({p.x, p.y});
  }
  JsonFieldReader::Hooks hooks;
  hooks.sprite = [&](const std::string& name) { return library_.sprite(name, fileName + ", object " + path); };
  hooks.clip = [&](const std::string& name) { return library_.clip(name, fileName + ", object " + path); };
  hooks.templ = [&](const nlohmann::json& v, const std::string& where) { return loadTemplateValue(v, file, where); };
  JsonFieldReader reader(data, fileName, path, type, hooks);
  try {
    // The inner try gives a bare invalid_argument the key that was read last; it sits inside the
    // outer one so that a SceneError thrown there goes through relay as well.
    try {
      entry->declare(c, reader);
    } catch (const std::invalid_argument& e) {
      reader.fail(reader.lastKey(), e.what());
    }
    reader.finish();
  } catch (const SceneError& e) {
    relay(e, data, type);
  }
  // The frame is saved here because roots_ will have been unwound by the time bind() runs. data
  // stays a pointer into a document or instance held by keep_.
  pending_.push_back({&c, entry, &data, fileName, roots_.empty() ? FileRoot{} : roots_.back()});
}

// Makes the template for a field that gives either a file name or an inline object. scene_ is put
// back on both the normal and the throwing path, or the rest of the scene would be built among the
// templates.
Template SceneBuilder::loadTemplateValue(const nlohmann::json& value, const std::string& file,
                                         const std::string& where) {
  // Templates are built in the store of templates, whatever this load builds.
  Scene* outer = scene_;
  scene_ = &library_.engine().templates();
  Template out;
  try {
    if (value.is_string()) {
      const std::string templateFile = value.get<std::string>();
      // A template enters the cache after buildFile has returned, so one still under construction
      // is missed here and caught by the circle test below.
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
          // An error about the file as a whole has no object or key; it becomes an
          // invalid_argument so that the field asking for the template can be named. Errors from
          // deeper inside already say where they are and pass unchanged.
          if (e.file() != library_.pathOf(templateFile).string() || e.objectPath() != "" || e.key() != "") throw;
          throw std::invalid_argument("cannot load the template \"" + templateFile + "\": " + e.what());
        }
        if (made.size() != 1)
          throw std::invalid_argument("a template file holds one object ({\"object\": {...}}): " + templateFile);
        library_.keepTemplate(templateFile, *made.front());
        out = Template(made.front(), templateFile);
      }
    } else {
      onlyKeys(value, {"object"}, library_.pathOf(file).string(), where, "an inline template");
      if (!value.contains("object")) throw std::invalid_argument("an inline template is {\"object\": {...}}");
      // The object may be an instance: {"object": {"include": "battle/bullet", "set": {...}}}.
      const nlohmann::json& object = value["object"];
      // An inline object counts as a file root, so "@~" inside it means the template's object and
      // not the root of the surrounding file.
      std::vector<Object*> made = object.is_object() && object.contains("include")
                                      ? buildEntry(object, nullptr, file, where)
                                      : std::vector<Object*>{&buildObject(object, nullptr, file, where, true)};
      if (made.size() != 1) {
        for (Object* o : made) library_.engine().destroy(o);
        throw std::invalid_argument("an inline template is one object, and this include makes " +
                                    std::to_string(made.size()));
      }
      out = Template(made.front(), where);
    }
  } catch (...) {
    scene_ = outer;
    throw;
  }
  scene_ = outer;
  return out;
}

// Returns the object with its references still unbound: its components wait in pending_ until
// bind() is called.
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

// Runs declare a second time on the queued components, now with a ReferenceBinder, so one function
// serves both passes. This waits until the build is done because a path may name an object that
// comes later in the file.
void SceneBuilder::bind() {
  for (const Pending& p : pending_) {
    Object& o = p.component->object();
    ReferenceBinder binder(*p.data, o, absoluteRoot_, p.file, o.path(), p.entry->name);
    binder.setFileRoot(p.root.object, p.root.parent, p.root.list);
    try {
      p.entry->declare(*p.component, binder);
    } catch (const std::invalid_argument& e) {
      throw SceneError(p.file, o.path(), p.entry->name, e.what());
    } catch (const SceneError& e) {
      relay(e, *p.data, p.entry->name);
    }
  }
  pending_.clear();
  // Activation comes after the last reference is bound, so an object switched on early does not
  // meet another whose references are still empty. An object whose handle yields null is skipped.
  for (auto& [o, active] : held_)
    if (Object* obj = o.get()) obj->setActive(active);
  held_.clear();
}

}  // namespace engine
