/*
 * Finds out what component types offer to data by running their declare functions against a Fields
 * that records keys instead of reading values, then prints the result as Markdown.
 * listComponentKeys looks each type up in the registry, makes one on a scratch object and hands it
 * to a KeyLister, which fills one ComponentKeys in declaration order. componentTable works on
 * those plain records alone and needs no engine.
 */
#include "engine/scene/ComponentTable.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

// "engine::RectTransform" reads "RectTransform".
std::string shortName(const std::string& wanted) {
  if (wanted == "object") return "Object";
  // The last "::" counts, so "a::b::C" gives "C"; the + 2 steps over both colons.
  auto colon = wanted.rfind("::");
  return colon == std::string::npos ? wanted : wanted.substr(colon + 2);
}

// A pass that assigns nothing and writes down each key with its kind.
class KeyLister : public Fields {
 public:
  explicit KeyLister(ComponentKeys& out) : out_(out) {}

  // add returns false, as if the data lacked the key, so code guarded by `if (f.value(...))` is
  // skipped. The Animator's declaration, for one, loads no controller while it is being listed.
  bool value(std::string_view key, bool&) override { return add(key, "bool"); }
  bool value(std::string_view key, int&) override { return add(key, "int"); }
  bool value(std::string_view key, long long&) override { return add(key, "long long"); }
  bool value(std::string_view key, float&) override { return add(key, "float"); }
  bool value(std::string_view key, double&) override { return add(key, "double"); }
  bool value(std::string_view key, std::string&) override { return add(key, "string"); }
  bool value(std::string_view key, Vec2&) override { return add(key, "Vec2"); }
  bool value(std::string_view key, Vec3&) override { return add(key, "Vec3"); }
  bool value(std::string_view key, Color&) override { return add(key, "Color"); }
  bool value(std::string_view key, std::vector<int>&) override { return add(key, "int list"); }
  bool value(std::string_view key, std::vector<float>&) override { return add(key, "float list"); }
  bool value(std::string_view key, std::vector<std::string>&) override { return add(key, "string list"); }
  bool value(std::string_view key, std::vector<Vec2>&) override { return add(key, "Vec2 list"); }
  bool value(std::string_view key, std::vector<Color>&) override { return add(key, "Color list"); }
  bool value(std::string_view key, std::shared_ptr<const Sprite>&) override { return add(key, "sprite"); }
  bool value(std::string_view key, std::shared_ptr<const AudioClip>&) override { return add(key, "clip"); }
  bool value(std::string_view key, nlohmann::json&) override { return add(key, "JSON"); }
  bool value(std::string_view key, Template&) override { return add(key, "Template"); }
  void ref(std::string_view key, RefBase& r) override { add(key, "`Ref<" + shortName(r.wants()) + ">`"); }
  void ref(std::string_view key, RefListBase& list) override {
    // The element type is asked of one entry, on this throwaway component.
    std::size_t had = list.size();
    // An empty list has no entry to ask for its type, so one is added for the question; the resize
    // below puts the old length back.
    if (had == 0) list.resize(1);
    add(key, "`RefList<" + shortName(list.at(0).wants()) + ">`");
    list.resize(had);
  }
  void action(std::string_view name, std::function<void()>) override { out_.actions.emplace_back(name); }
  void actions(std::string_view key, ActionList&) override { add(key, "ActionList"); }

 protected:
  bool enumValue(std::string_view key, int&, const std::vector<std::string_view>& names) override {
    // Names Overlay and World give "`Overlay`/`World`".
    std::string kind;
    for (std::string_view n : names) {
      if (!kind.empty()) kind += '/';
      kind += '`';
      kind += n;
      kind += '`';
    }
    return add(key, kind);
  }

 private:
  bool add(std::string_view key, std::string kind) {
    out_.keys.push_back({std::string(key), std::move(kind)});
    return false;
  }
  ComponentKeys& out_;
};

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "`" : ", `") + w + "`";
  return s;
}

}  // namespace

std::vector<ComponentKeys> listComponentKeys(Engine& engine, const ComponentRegistry& registry,
                                             const std::vector<std::string>& types) {
  Object& scratch = engine.templates().createObject("component keys");
  std::vector<ComponentKeys> out;
  for (const std::string& type : types) {
    const ComponentRegistry::Entry* entry = registry.find(type);
    if (!entry) {
      // The scratch object must go on this path too, or it would stay among the templates after
      // the throw.
      engine.destroy(&scratch);
      throw std::invalid_argument("no component type \"" + type + "\" is registered");
    }
    ComponentKeys& listed = out.emplace_back();
    listed.type = type;
    // The lister holds a reference into `out`, which the next emplace_back may move. That is why
    // it lives for one pass of the loop.
    KeyLister lister(listed);
    // Each type gets its own child object, so components of different types never share one, and
    // they all hang under `scratch`.
    entry->declare(entry->create(engine.templates().createObject(type, &scratch)), lister);
  }
  engine.destroy(&scratch);
  return out;
}

std::string componentTable(const std::vector<ComponentKeys>& types) {
  bool withActions = false;
  // The column is decided over all types first, because the header and every row must have the
  // same number of cells.
  for (const ComponentKeys& t : types) withActions = withActions || !t.actions.empty();
  std::string s = withActions ? "| type | keys | actions |\n|---|---|---|\n" : "| type | keys |\n|---|---|\n";
  for (const ComponentKeys& t : types) {
    std::string keys;
    for (std::size_t i = 0; i < t.keys.size(); ++i) {
      // The kind is written after the last key of a run. With `a` float, `b` float, `c` bool, the
      // first key adds "`a` ", the second "`b` float, " and the last "`c` bool".
      bool sameAsNext = i + 1 < t.keys.size() && t.keys[i + 1].kind == t.keys[i].kind;
      keys += "`" + t.keys[i].name + "`" + (sameAsNext ? " " : " " + t.keys[i].kind);
      if (!sameAsNext && i + 1 < t.keys.size()) keys += ", ";
    }
    if (keys.empty()) keys = "none";
    s += "| `" + t.type + "` | " + keys;
    if (withActions) s += " | " + (t.actions.empty() ? std::string("none") : joined(t.actions));
    s += " |\n";
  }
  return s;
}

}  // namespace engine
