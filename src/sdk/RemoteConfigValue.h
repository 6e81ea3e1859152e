#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonBox.h"

namespace sdk {

// One value as the remote configuration hands it out. Remote files are JSON, so a value may
// arrive as a number, a text or something else; each reading says plainly when the value cannot
// be read that way instead of inventing a zero, so the game can keep what it had.
class RemoteConfigValue {
 public:
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;
  RemoteConfigValue(nlohmann::json value, Source source);

  // Numbers as they are; a text that is wholly a number ("90", "1.5") is read as that number.
  std::optional<double> asDouble() const;
  // Whole numbers only: 15 and 15.0 read as 15, 15.5 does not. Texts as for asDouble.
  std::optional<std::int64_t> asInt64() const;
  // Texts as they are; any other JSON value as its compact JSON text (an array [3,6] reads as
  // "[3,6]"). Nothing for a missing value or null.
  std::optional<std::string> asString() const;

  // Static means no default and no remote value exists for the key.
  Source source() const { return source_; }
  const nlohmann::json& raw() const { return *value_; }

 private:
  engine::JsonBox value_;
  Source source_ = Source::Static;
};

}  // namespace sdk
