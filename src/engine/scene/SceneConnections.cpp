/*
 * Turns name-to-path pairs into filled slots. The caller's function lists the available slots into
 * a map by name; each pair is then looked up there, its path resolved from the scene's first root,
 * and the component found on that object handed to the slot. Pairs are handled one at a time, so a
 * fault in a later pair leaves the earlier slots already filled.
 */
#include "engine/scene/SceneConnections.h"

#include <map>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

namespace engine {

namespace {

struct SlotsByName : SlotList {
  std::map<std::string, SlotBase*, std::less<>> byName;
  // emplace keeps the first slot listed under a name; a later one with the same name is ignored.
  void slot(std::string_view name, SlotBase& s) override { byName.emplace(std::string(name), &s); }
};

}  // namespace

void connectSlots(const nlohmann::json& connections, const std::string& fileName, const Scene& scene,
                  const std::function<void(SlotList&)>& slots, bool fill) {
  if (!connections.is_object())
    throw SceneError(fileName, "", "connections",
                     "expected {\"slot\": \"@/path\", ...}, got " + scenejson::quote(connections));
  SlotsByName known;
  // With no function set the map stays empty, so any real entry fails as an unknown slot, with
  // "none" as the list.
  if (slots) slots(known);
  for (const auto& [name, value] : connections.items()) {
    // Keys starting with "//" are notes in the data and are never looked up as slots.
    if (name.starts_with("//")) continue;
    const std::string key = "connections." + name;
    auto it = known.byName.find(name);
    if (it == known.byName.end()) {
      std::string list;
      for (const auto& [n, s] : known.byName) list += (list.empty() ? "" : ", ") + n;
      throw SceneError(fileName, "", key, "no slot is called \"" + name + "\" (slots: " + (list.empty() ? "none" : list) + ")");
    }
    std::string path;
    try {
      path = scenejson::toRefPath(value);
    } catch (const std::invalid_argument& e) {
      throw SceneError(fileName, "", key, e.what());
    }
    if (path.empty() || path.front() != '/')
      throw SceneError(fileName, "", key, "a connection names its object from the scene's top, \"@/...\", not \"@" + path + "\"");
    Object* target = scene.roots().empty() ? nullptr : resolveObjectPath(*scene.roots().front(), path, &scene);
    if (!target) throw SceneError(fileName, "", key, "the connection \"@" + path + "\" finds no object");
    SlotBase& slot = *it->second;
    Component* filler = slot.implementer(*target);
    if (!filler)
      throw SceneError(fileName, target->path(), key,
                       "the connection \"@" + path + "\" finds an object without a " + slot.wants());
    // Filling comes after all tests of the entry, so a check run throws the same faults but
    // changes no slot.
    if (fill) slot.fillWith(*filler);
  }
}

}  // namespace engine
