#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How deep arrays and objects may nest in any JSON the game reads (the save, the remote values,
// settings.json, scene files, the asset manifest, dumps). The game's own files stay far below it;
// a deeper file is refused before it is parsed, so neither the parser nor anything that walks the
// value later (a dump for a message, a copy) can run out of stack.
inline constexpr int kMaxJsonDepth = 200;

// True when text nests arrays and objects no deeper than maxDepth (brackets inside strings do not
// count). One pass, no allocation; says nothing about whether text is valid JSON.
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// text parsed as JSON, or nothing with why saying what is wrong in words for a message
// ("it nests deeper than 200 levels", "it is not JSON: ...", a number beyond the double range).
// Never throws for what text holds.
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string* why = nullptr);

}  // namespace engine
