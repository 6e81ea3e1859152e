#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class AudioClip;
class RefBase;
class RefListBase;
class ActionList;
class Template;
template <class T>
class Ref;
template <class T>
class RefList;

// The enumerator names of an enum as data spells them: {{"MiddleCenter", Alignment::MiddleCenter}, ...}.
template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

// What a component offers to data: its values, its references to other objects and the actions
// data may call. A component lists them once, in declare(); the same list serves reading a scene
// file, resolving references (after loading, and again in every clone) and finding an action by
// name. Each kind of pass is a Fields of its own and ignores what it has no use for.
class Fields {
 public:
  virtual ~Fields() = default;

  // Values. Each returns true when it assigned the variable (only a pass that reads data does).
  virtual bool value(std::string_view key, bool& v) { return false; }
  virtual bool value(std::string_view key, int& v) { return false; }
  virtual bool value(std::string_view key, long long& v) { return false; }
  virtual bool value(std::string_view key, float& v) { return false; }
  virtual bool value(std::string_view key, double& v) { return false; }
  virtual bool value(std::string_view key, std::string& v) { return false; }
  virtual bool value(std::string_view key, Vec2& v) { return false; }
  virtual bool value(std::string_view key, Vec3& v) { return false; }
  virtual bool value(std::string_view key, Color& v) { return false; }
  virtual bool value(std::string_view key, std::vector<int>& v) { return false; }
  virtual bool value(std::string_view key, std::vector<float>& v) { return false; }
  virtual bool value(std::string_view key, std::vector<std::string>& v) { return false; }
  virtual bool value(std::string_view key, std::vector<Vec2>& v) { return false; }
  virtual bool value(std::string_view key, std::vector<Color>& v) { return false; }
  // Sprites and clips by archive name; a name the archive lacks leaves the field empty.
  virtual bool value(std::string_view key, std::shared_ptr<const Sprite>& v) { return false; }
  virtual bool value(std::string_view key, std::shared_ptr<const AudioClip>& v) { return false; }
  // Any JSON value, as it stands (a table of settings the component reads itself).
  virtual bool value(std::string_view key, nlohmann::json& v) { return false; }
  // A template object: a template file's name, or an inline {"object": {...}}.
  virtual bool value(std::string_view key, Template& v) { return false; }

  // An enum, by its enumerator's name.
  template <class E>
    requires std::is_enum_v<E>
  bool value(std::string_view key, E& v, EnumNames<E> names) {
    std::vector<std::string_view> spelled;
    int index = -1, i = 0;
    for (const auto& [name, e] : names) {
      spelled.push_back(name);
      if (e == v) index = i;
      ++i;
    }
    if (!enumValue(key, index, spelled)) return false;
    v = (names.begin() + index)->second;
    return true;
  }

  // A value kept behind a setter: reads `current`, and calls set(new value) when data assigns one.
  template <class T, class Set>
  bool property(std::string_view key, T current, Set&& set) {
    if (!value(key, current)) return false;
    set(current);
    return true;
  }
  template <class E, class Set>
    requires std::is_enum_v<E>
  bool property(std::string_view key, E current, EnumNames<E> names, Set&& set) {
    if (!value(key, current, names)) return false;
    set(current);
    return true;
  }

  // A reference to another object or to a component on it, given in data as a path ("@../hpLabel").
  virtual void ref(std::string_view key, RefBase& r) {}
  // A list of such references (["@a", "@b"]).
  virtual void ref(std::string_view key, RefListBase& list) {}
  // Something data can call by name (a button's click, an animator event).
  virtual void action(std::string_view name, std::function<void()> fn) {}
  // Calls wired in data: [{"target": "@/GameController", "call": "BackAction"}, ...].
  virtual void actions(std::string_view key, ActionList& list) {}

 protected:
  // index: the enumerator currently held (-1 when it has no name); set to the new one on true.
  virtual bool enumValue(std::string_view key, int& index, const std::vector<std::string_view>& names) { return false; }
};

}  // namespace engine
