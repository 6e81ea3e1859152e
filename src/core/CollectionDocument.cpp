/*
 * Turns the collection's saved text into a JSON object and back, and reads single elements as int
 * codes. Text that is not an object, or an element with no int value, comes back as an empty
 * optional for GameDataCenter to handle.
 */
#include "core/CollectionDocument.h"

#include <cmath>
#include <limits>

#include "engine/core/BoundedJson.h"

namespace game {

std::optional<nlohmann::json> CollectionDocument::Parse(const std::string& text) {
  auto doc = engine::parseBoundedJson(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

std::string CollectionDocument::Write(const nlohmann::json& document) {
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int> CollectionDocument::AsCode(const nlohmann::json& element) {
  if (element.is_number_integer()) {
    auto wide = element.get<std::int64_t>();
    // Read as signed, 18446744073709551615 becomes -1 and would pass the range test below, so
    // large unsigned values are refused first.
    if (element.is_number_unsigned() && element.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
      return std::nullopt;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(wide);
  }
  if (element.is_number_float()) {
    double d = element.get<double>();
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      return std::nullopt;
    // The cast cuts toward zero: 1001.9 reads as 1001.
    return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace game
