/*
 * Walks a scene's JSON files and collects sprite names without building objects. Reading a file
 * hands its entries to a walk over components and children, and an include leads back to reading
 * another file, so the two recurse into each other. Both share one set of files already read,
 * which ends circular includes, and one set of names already found.
 */
#include "engine/scene/ScenePictures.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"

namespace engine {
namespace {

class PictureList {
 public:
  explicit PictureList(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void file(const std::string& name) {
    // Normalizing makes different spellings one key: "a/../team" and "team.json" both become
    // "team.json", so the second is not read again.
    std::string key = std::filesystem::path(name).lexically_normal().generic_string();
    if (!key.ends_with(".json")) key += ".json";
    // Each file is read once: one included many times (the team's eight slots) shows the same
    // pictures each time, and one that goes round in a circle is refused when the scene is built.
    if (!listed_.insert(key).second) return;
    nlohmann::json doc;
    try {
      doc = readSceneFile(folder_ / key);
    } catch (const SceneError&) {
      return;
    }
    if (!doc.is_object()) return;
    if (auto one = doc.find("object"); one != doc.end()) entry(*one);
    if (auto many = doc.find("objects"); many != doc.end() && many->is_array())
      for (const auto& e : *many) entry(e);
  }

  std::vector<std::string> names;

 private:
  static bool inactive(const nlohmann::json& item) {
    auto it = item.find("active");
    // Just an explicit boolean false hides an entry; a missing "active", or one of another type,
    // counts as active.
    return it != item.end() && it->is_boolean() && !it->get<bool>();
  }

  void entry(const nlohmann::json& e) {
    if (!e.is_object() || inactive(e)) return;
    if (auto inc = e.find("include"); inc != e.end()) {
      if (inc->is_string()) file(inc->get<std::string>());
      // An include stands for the whole entry, so components or children written beside it are not
      // looked at.
      return;
    }
    if (auto components = e.find("components"); components != e.end() && components->is_array())
      for (const auto& c : *components) {
        if (!c.is_object()) continue;
        if (auto s = c.find("sprite"); s != c.end() && s->is_string() && !s->get<std::string>().empty())
          if (seen_.insert(s->get<std::string>()).second) names.push_back(s->get<std::string>());
      }
    if (auto children = e.find("children"); children != e.end() && children->is_array())
      for (const auto& child : *children) entry(child);
  }

  std::filesystem::path folder_;
  std::set<std::string> listed_, seen_;
};

}  // namespace

std::vector<std::string> picturesShownBy(const std::filesystem::path& folder, const std::string& file) {
  PictureList list(folder);
  list.file(file);
  // The move is spelled out because returning a member of a local object would otherwise copy the
  // vector.
  return std::move(list.names);
}

}  // namespace engine
