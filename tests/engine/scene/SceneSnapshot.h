/*
 * Turns a tree into JSON by visiting components through the same declare method that names their
 * fields for loading. snapshot writes an object's own state, hands a SnapshotFields to each
 * component's declare, and then calls itself for the children. SnapshotFields reads the values it
 * is given and stores them under their field names. A Template field leads back into snapshot, so
 * that one overload is defined after it.
 */
#pragma once
// Everything a built tree holds, as JSON: each object's path, activity, tag and transform, and
// every field each component declares, with references as the paths of what they point at. Two
// files that describe the same tree give equal snapshots.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace scenetest {

// Holds a reference to the JSON it fills, which must be an object or null and must outlive it.
class SnapshotFields : public engine::Fields {
 public:
  explicit SnapshotFields(nlohmann::json& out) : out_(out) {}

  bool value(std::string_view k, bool& v) override { return put(k, v); }
  bool value(std::string_view k, int& v) override { return put(k, v); }
  bool value(std::string_view k, long long& v) override { return put(k, v); }
  bool value(std::string_view k, float& v) override { return put(k, v); }
  bool value(std::string_view k, double& v) override { return put(k, v); }
  bool value(std::string_view k, std::string& v) override { return put(k, v); }
  bool value(std::string_view k, engine::Vec2& v) override { return put(k, nlohmann::json{v.x, v.y}); }
  bool value(std::string_view k, engine::Vec3& v) override { return put(k, nlohmann::json{v.x, v.y, v.z}); }
  bool value(std::string_view k, engine::Color& v) override { return put(k, colour(v)); }
  bool value(std::string_view k, std::vector<int>& v) override { return put(k, v); }
  bool value(std::string_view k, std::vector<float>& v) override { return put(k, v); }
  bool value(std::string_view k, std::vector<std::string>& v) override { return put(k, v); }
  bool value(std::string_view k, std::vector<engine::Vec2>& v) override {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : v) list.push_back({p.x, p.y});
    return put(k, list);
  }
  bool value(std::string_view k, std::vector<engine::Color>& v) override {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : v) list.push_back(colour(c));
    return put(k, list);
  }
  // A sprite is recorded by name, and an absent one as JSON null, so the key is there either way.
  bool value(std::string_view k, std::shared_ptr<const engine::Sprite>& v) override {
    return put(k, v ? nlohmann::json(v->name()) : nlohmann::json());
  }
  // Records presence alone: true for a clip and null for none, so two different clips look the
  // same in a snapshot.
  bool value(std::string_view k, std::shared_ptr<const engine::AudioClip>& v) override {
    return put(k, v ? nlohmann::json(true) : nlohmann::json());
  }
  bool value(std::string_view k, nlohmann::json& v) override { return put(k, v); }
  bool value(std::string_view k, engine::Template& v) override;
  void ref(std::string_view k, engine::RefBase& r) override { out_[std::string(k)] = target(r); }
  void ref(std::string_view k, engine::RefListBase& list) override {
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i) items.push_back(target(list.at(i)));
    out_[std::string(k)] = items;
  }
  void actions(std::string_view k, engine::ActionList& list) override {
    nlohmann::json calls = nlohmann::json::array();
    for (auto& call : list.calls()) {
      engine::Component* c = call.component.get();
      // Gives a pair such as ["Hit", "Canvas/Shop#Probe"]. When the component reference is empty
      // the second part is an empty string, and the call still counts as an entry.
      calls.push_back({call.action, c ? c->object().path() + "#" + c->typeName() : ""});
    }
    out_[std::string(k)] = calls;
  }

 protected:
  bool enumValue(std::string_view k, int& index, const std::vector<std::string_view>& names) override {
    // Enums are stored by name and not by number. A negative index has no name to look up, so it
    // becomes "?".
    return put(k, index >= 0 ? std::string(names[static_cast<std::size_t>(index)]) : std::string("?"));
  }

 private:
  static nlohmann::json colour(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
  template <class T>
  bool put(std::string_view k, const T& v) {
    // Writing the same key twice keeps the later value. The field itself is never changed, and the
    // result is false for each kind of value.
    out_[std::string(k)] = v;
    return false;
  }
  // An empty reference gives null. An object gives its path and a component adds "#" and its type,
  // so a reference to an object differs from one to a component on it.
  static nlohmann::json target(engine::RefBase& r) {
    engine::Tracked* t = r.tracked();
    if (!t) return nullptr;
    if (auto* o = dynamic_cast<engine::Object*>(t)) return o->path();
    if (auto* c = dynamic_cast<engine::Component*>(t)) return c->object().path() + "#" + c->typeName();
    return "?";
  }
  nlohmann::json& out_;
};

inline nlohmann::json snapshot(const engine::Object& o) {
  const auto& t = o.transform();
  nlohmann::json j = {{"path", o.path()},
                      {"active", o.activeSelf()},
                      {"tag", o.tag()},
                      {"position", {t.localPosition.x, t.localPosition.y, t.localPosition.z}},
                      {"scale", {t.localScale.x, t.localScale.y, t.localScale.z}},
                      {"rotation", t.localRotation}};
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : o.components()) {
    nlohmann::json fields = {{"type", c->typeName()}};
    SnapshotFields f(fields);
    // Must run before fields is pushed, because push_back stores a copy and f goes on writing to
    // the local one.
    c->declare(f);
    components.push_back(fields);
  }
  j["components"] = components;
  nlohmann::json children = nlohmann::json::array();
  // Children are listed in their order in the tree, so two trees with the same children in a
  // different order do not compare equal.
  for (const auto& c : o.children()) children.push_back(snapshot(*c));
  j["children"] = children;
  return j;
}

// Placed after snapshot because it calls it. The template's tree is nested under the field's key,
// and an empty template gives null.
inline bool SnapshotFields::value(std::string_view k, engine::Template& v) {
  return put(k, v ? snapshot(*v.get()) : nlohmann::json());
}

}  // namespace scenetest
