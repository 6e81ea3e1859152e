/*
 * Guards JSON input in two stages: a character scan measures how deeply the brackets nest, and
 * text that passes goes to nlohmann::json. Parser exceptions become an empty optional plus a
 * reason, so callers check a result instead of catching.
 */
#include "engine/core/BoundedJson.h"

namespace engine {

bool jsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 200 the 200th open bracket passes and the 201st ends the scan at once.
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is ignored, so it cannot lower the count for brackets
      // that follow.
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<nlohmann::json> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!jsonDepthWithin(text)) return fail("it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    // The one such error the parser raises: a number too large for a double (1e400).
    return fail(std::string("it holds a number beyond the double range (") + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("it is not JSON: ") + e.what());
  }
}

}  // namespace engine
