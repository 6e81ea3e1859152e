/*
 * Serves a component's declare function from one JSON object, key by key. Each value goes through
 * read, which takes the key, runs a converter and turns an std::invalid_argument into a SceneError
 * naming file, object and field. The keys taken along the way are remembered, and finish()
 * compares them with the data. It must therefore run after the declare function, since before that
 * every field would look unknown.
 */
#include "engine/scene/JsonFieldReader.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/ActionList.h"
#include "engine/core/Ref.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

namespace engine {

using namespace scenejson;

// The JSON and the hooks are kept by reference, so both must outlive the reader; the strings are
// its own.
JsonFieldReader::JsonFieldReader(const nlohmann::json& data, std::string file, std::string objectPath,
                                 std::string component, const Hooks& hooks)
    : data_(data),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      component_(std::move(component)),
      hooks_(hooks) {}

const nlohmann::json* JsonFieldReader::take(std::string_view key) {
  auto it = data_.find(key);
  // An absent key is no error. It leaves the taken keys and lastKey_ alone.
  if (it == data_.end()) return nullptr;
  if (!taken_.emplace(key).second) return &*it;  // declared twice: read again, harmless
  lastKey_ = std::string(key);
  return &*it;
}

void JsonFieldReader::fail(std::string_view key, const std::string& problem) const {
  // With an empty key the message names the component alone: "Button" instead of "Button.onClick".
  throw SceneError(file_, objectPath_, component_ + (key.empty() ? "" : "." + std::string(key)), problem);
}

// Returns false when the key is absent, and the field then keeps its default. True means the key
// was there and converted, even if its value was null. Exceptions other than std::invalid_argument
// pass through unchanged.
template <class Fn>
bool JsonFieldReader::read(std::string_view key, Fn&& fn) {
  const nlohmann::json* v = take(key);
  if (!v) return false;
  try {
    fn(*v);
  } catch (const std::invalid_argument& e) {
    fail(key, e.what());
  }
  return true;
}

bool JsonFieldReader::value(std::string_view key, bool& out) {
  return read(key, [&](const nlohmann::json& v) { out = toBool(v); });
}
bool JsonFieldReader::value(std::string_view key, int& out) {
  return read(key, [&](const nlohmann::json& v) { out = toInt(v); });
}
bool JsonFieldReader::value(std::string_view key, long long& out) {
  return read(key, [&](const nlohmann::json& v) {
    // JSON for Modern C++ stores non-negative whole numbers as unsigned, so this must be tested
    // before the signed read: 9223372036854775807 passes, while 9223372036854775808 would wrap to
    // a negative number. 3.0 is a float to the library and fails the next check.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      throw std::invalid_argument("expected a whole number that fits 64 bits, got " + quote(v));
    if (!v.is_number_integer()) throw std::invalid_argument("expected a whole number, got " + quote(v));
    out = v.get<long long>();
  });
}
bool JsonFieldReader::value(std::string_view key, float& out) {
  return read(key, [&](const nlohmann::json& v) {
    out = toFloat(v);
  });
}
bool JsonFieldReader::value(std::string_view key, double& out) {
  return read(key, [&](const nlohmann::json& v) { out = toNumber(v); });
}
bool JsonFieldReader::value(std::string_view key, std::string& out) {
  return read(key, [&](const nlohmann::json& v) { out = toString(v); });
}
bool JsonFieldReader::value(std::string_view key, Vec2& out) {
  return read(key, [&](const nlohmann::json& v) { out = toVec2(v); });
}
bool JsonFieldReader::value(std::string_view key, Vec3& out) {
  // The current value is passed in along with the JSON, unlike for Vec2.
  return read(key, [&](const nlohmann::json& v) { out = toVec3(v, out); });
}
bool JsonFieldReader::value(std::string_view key, Color& out) {
  return read(key, [&](const nlohmann::json& v) { out = toColor(v); });
}
bool JsonFieldReader::value(std::string_view key, std::vector<int>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of whole numbers, got " + quote(v));
    // The items are gathered aside and moved over at the end, so one bad item leaves the field's
    // old list whole. An empty list in the file replaces it with an empty one. The other list
    // readers work the same way.
    std::vector<int> list;
    for (const auto& item : v) list.push_back(toInt(item));
    out = std::move(list);
  });
}
bool JsonFieldReader::value(std::string_view key, std::vector<float>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of numbers, got " + quote(v));
    std::vector<float> list;
    for (const auto& item : v) list.push_back(toFloat(item));
    out = std::move(list);
  });
}
bool JsonFieldReader::value(std::string_view key, std::vector<std::string>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of strings, got " + quote(v));
    std::vector<std::string> list;
    for (const auto& item : v) list.push_back(toString(item));
    out = std::move(list);
  });
}
bool JsonFieldReader::value(std::string_view key, std::vector<Vec2>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of [x, y], got " + quote(v));
    std::vector<Vec2> list;
    for (const auto& item : v) list.push_back(toVec2(item));
    out = std::move(list);
  });
}
bool JsonFieldReader::value(std::string_view key, std::vector<Color>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of colours, got " + quote(v));
    std::vector<Color> list;
    for (const auto& item : v) list.push_back(toColor(item));
    out = std::move(list);
  });
}
bool JsonFieldReader::value(std::string_view key, std::shared_ptr<const Sprite>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    std::string name = toString(v);
    // An empty name clears the sprite just as null does. Without a hook the field also becomes
    // null, with no error.
    out = name.empty() || !hooks_.sprite ? nullptr : hooks_.sprite(name);
  });
}
bool JsonFieldReader::value(std::string_view key, std::shared_ptr<const AudioClip>& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    std::string name = toString(v);
    out = name.empty() || !hooks_.clip ? nullptr : hooks_.clip(name);
  });
}
bool JsonFieldReader::value(std::string_view key, nlohmann::json& out) {
  return read(key, [&](const nlohmann::json& v) { out = v; });
}
bool JsonFieldReader::value(std::string_view key, Template& out) {
  return read(key, [&](const nlohmann::json& v) {
    if (!v.is_string() && !v.is_object())
      throw std::invalid_argument("expected a template file's name or {\"object\": {...}}, got " + quote(v));
    // Unlike sprites and clips, a template without a hook is an error, and the check above refuses
    // null as well.
    if (!hooks_.templ) throw std::invalid_argument("templates cannot be loaded here");
    // For object "menu/list", component "Grid" and key "cell", the hook is told "menu/list
    // Grid.cell".
    out = hooks_.templ(v, objectPath_ + " " + component_ + "." + std::string(key));
  });
}

bool JsonFieldReader::enumValue(std::string_view key, int& index, const std::vector<std::string_view>& names) {
  return read(key, [&](const nlohmann::json& v) {
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    if (!v.is_string()) throw std::invalid_argument("expected one of " + list + ", got " + quote(v));
    const std::string s = v.get<std::string>();
    // The result is the name's position in `names`, so the caller's order decides what the index
    // means. The match is exact, including case, and `index` is untouched when nothing matches.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        index = static_cast<int>(i);
        return;
      }
    throw std::invalid_argument("unknown value " + quote(v) + " (one of " + list + ")");
  });
}

void JsonFieldReader::ref(std::string_view key, RefBase& r) {
  // Only the path is stored, since the object it names may not exist yet.
  read(key, [&](const nlohmann::json& v) { r.setPath(toRefPath(v)); });
}

void JsonFieldReader::ref(std::string_view key, RefListBase& list) {
  read(key, [&](const nlohmann::json& v) {
    if (!v.is_array()) throw std::invalid_argument("expected a list of references [\"@path\", ...], got " + quote(v));
    // The entries must exist before at(i) can give them paths. The list ends up exactly as long as
    // the file's, so [] empties it.
    list.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) list.at(i).setPath(toRefPath(v[i]));
  });
}

void JsonFieldReader::actions(std::string_view key, ActionList& list) {
  read(key, [&](const nlohmann::json& v) { list = toActionList(v); });
}

void JsonFieldReader::finish() const {
  for (const auto& [key, v] : data_.items()) {
    // "type" names the component and is not one of its fields, so no declaration takes it. A
    // misspelt "colour" on a Label passes none of these tests and is reported.
    if (key == "type" || key.starts_with("//") || taken_.count(key)) continue;
    fail(key, "unknown key (" + component_ + " has no field \"" + key + "\")");
  }
}

}  // namespace engine
