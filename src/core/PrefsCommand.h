#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace game {

// The save editor for test set-ups, through the protected store of the running engine:
//   prefs set KEY int|float|string VALUE   writes the value with a fresh digest, then flushes
//   prefs dump                             prints every stored value as JSON, with its check
// `args` may start with "prefs". Returns 0 on success, 2 for a usage error, 1 when the write failed.
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
