#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Joins the layers that cannot see each other: the upgrade events of the tables, and, when the
// engine carries the automation, the dump's session and events.
void connectServices(engine::Engine& eng);

// The whole program: parses the command line, then plays in a window, runs headless (with a
// script), or edits the save. Returns the exit status.
int runApp(const std::vector<std::string>& args);

}  // namespace app
