#pragma once

#include <string>
#include <vector>

// The list of every asset name the game loads: one name a line, "#" starts a comment.
namespace ExpectedList {

// Throws std::runtime_error when the file cannot be read, a line holds more than one word,
// or a name is listed twice.
std::vector<std::string> load(const std::string& path);
std::vector<std::string> parse(const std::string& text, const std::string& origin);

}  // namespace ExpectedList
