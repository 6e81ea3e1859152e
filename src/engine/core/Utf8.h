#pragma once
#include <string_view>

namespace engine {

// True when text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing above U+10FFFF. This is what a JSON file can carry as text.
bool isValidUtf8(std::string_view text);

}  // namespace engine
