#pragma once
#include <string>

namespace engine {

// The wall clock's present moment in UTC, written with a strftime format ("%Y-%m-%d"): for names of
// files set aside, log lines and dates shown to the player, never for the game's own time.
std::string utcStamp(const char* format);

}  // namespace engine
