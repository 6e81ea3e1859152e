#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"

namespace engine {

class Sprite;
class AudioClip;

// Reads a component's values from its JSON object in a scene file. References keep their paths
// (the binding pass fills them once every object exists). Every key must be taken by some
// declaration: finish() reports the first key nobody took. Keys starting with "//" are comments.
class JsonFieldReader : public Fields {
 public:
  struct Hooks {
    std::function<std::shared_ptr<const Sprite>(const std::string&)> sprite;
    std::function<std::shared_ptr<const AudioClip>(const std::string&)> clip;
    // Loads the template a value names (a file name, or {"object": {...}}); `where` names the field.
    std::function<Template(const nlohmann::json&, const std::string& where)> templ;
  };

  // where: the file and the object path, for messages; component: its type name in the file.
  JsonFieldReader(const nlohmann::json& data, std::string file, std::string objectPath, std::string component,
                  const Hooks& hooks);

  bool value(std::string_view key, bool& v) override;
  bool value(std::string_view key, int& v) override;
  bool value(std::string_view key, long long& v) override;
  bool value(std::string_view key, float& v) override;
  bool value(std::string_view key, double& v) override;
  bool value(std::string_view key, std::string& v) override;
  bool value(std::string_view key, Vec2& v) override;
  bool value(std::string_view key, Vec3& v) override;
  bool value(std::string_view key, Color& v) override;
  bool value(std::string_view key, std::vector<int>& v) override;
  bool value(std::string_view key, std::vector<float>& v) override;
  bool value(std::string_view key, std::vector<std::string>& v) override;
  bool value(std::string_view key, std::vector<Vec2>& v) override;
  bool value(std::string_view key, std::vector<Color>& v) override;
  bool value(std::string_view key, std::shared_ptr<const Sprite>& v) override;
  bool value(std::string_view key, std::shared_ptr<const AudioClip>& v) override;
  bool value(std::string_view key, nlohmann::json& v) override;
  bool value(std::string_view key, Template& v) override;
  using Fields::value;
  void ref(std::string_view key, RefBase& r) override;
  void ref(std::string_view key, RefListBase& list) override;
  void actions(std::string_view key, ActionList& list) override;

  // Throws SceneError for the first key no declaration took.
  void finish() const;
  // The last key read, so a setter's complaint can be laid at the right key.
  const std::string& lastKey() const { return lastKey_; }
  // Throws SceneError naming the file, object and component.key.
  [[noreturn]] void fail(std::string_view key, const std::string& problem) const;

 protected:
  bool enumValue(std::string_view key, int& index, const std::vector<std::string_view>& names) override;

 private:
  // The value of key, or null when the data has none; marks it taken.
  const nlohmann::json* take(std::string_view key);
  template <class Fn>
  bool read(std::string_view key, Fn&& fn);

  const nlohmann::json& data_;
  std::string file_, objectPath_, component_;
  const Hooks& hooks_;
  std::set<std::string, std::less<>> taken_;
  std::string lastKey_;
};

}  // namespace engine
