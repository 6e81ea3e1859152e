#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Warning, Error };

// Debug messages can be switched off (the game does so at start); warnings and errors always go out.
void setDebugEnabled(bool enabled);
// Verbose: debug messages go out even while switched off (the game's --verbose).
void setVerbose(bool verbose);
bool debugEnabled();

void debug(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);

// Replaces where messages go (stderr by default); tests capture them this way. Pass {} to restore.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace engine::log
