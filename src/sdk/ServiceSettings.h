#pragma once
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/JsonBox.h"

namespace sdk {

// The "services" entry of data/settings.json: the identifiers and links of the outside services
// and how the local stand-ins behave (how long an ad takes to load, how often one is found, whether
// the sign-in or the review fails). A run may change single values with --service ads.fill_rate=0.
//
// Values are read by dotted path ("ads.fill_rate"); a value that is missing, of the wrong kind or
// out of its range is reported once and the fallback is used.
class ServiceSettings : public engine::EngineService {
 public:
  // Reads settings.json from the engine's resources; a missing or malformed entry is reported and
  // the built-in values are used.
  explicit ServiceSettings(engine::Engine& eng);
  // From a parsed "services" object (tests); anything else is reported and the built-in values used.
  explicit ServiceSettings(const nlohmann::json& services);

  // "path=value": the value is JSON when it reads as JSON ("0.5", "true", "[1,2]"), else a text.
  // Throws std::invalid_argument naming the key when the path is unknown, the assignment has no
  // '=', or the value is of another kind than the one it replaces.
  void override(const std::string& assignment);

  std::string text(const std::string& path, const std::string& fallback) const;
  double number(const std::string& path, double fallback, double min, double max) const;
  bool flag(const std::string& path, bool fallback) const;
  // The value at path, or null when there is none.
  const nlohmann::json& node(const std::string& path) const;

  const nlohmann::json& document() const { return *doc_; }
  // What is used when settings.json says nothing.
  static nlohmann::json builtIn();

 private:
  void adopt(const nlohmann::json& services, const std::string& source);
  void report(const std::string& path, const std::string& why) const;

  engine::JsonBox doc_;
  mutable std::set<std::string> reported_;
};

}  // namespace sdk
