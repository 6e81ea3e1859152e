#pragma once
#include <string>
#include <vector>

namespace app {

// The whole program: parses the command line, then plays in a window, runs headless (with a
// script), or edits the save. Returns the exit status.
int runApp(const std::vector<std::string>& args);

}  // namespace app
