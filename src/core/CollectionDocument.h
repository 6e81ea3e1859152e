#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// The text form of the collection document (owned costumes, team, team levels): compact JSON.
class CollectionDocument {
 public:
  CollectionDocument() = delete;

  // The document of a stored text, or nothing when the text is not a JSON object.
  static std::optional<nlohmann::json> Parse(const std::string& text);
  // Compact JSON text; never throws (invalid UTF-8 in a text is replaced).
  static std::string Write(const nlohmann::json& document);

  // The number of the array element, or nothing when it is not a number. Elements are compared
  // as integers.
  static std::optional<int> AsCode(const nlohmann::json& element);
};

}  // namespace game
