#pragma once
#include <functional>

namespace engine {
class Backend;
class Engine;
}

namespace app {

// Runs the game's body (loading, the frame loop or the script) and turns what escapes it into an
// exit status the player can act on:
//   0  the body ended normally
//   1  a data file the game cannot start without is broken (a table, the asset archive, the
//      settings): the message names the file, the player sees it
//   2  the script could not be carried out ("FILE:LINE: message" on stderr)
//   3  anything else: a bug. The session is saved as on quitting, a crash report goes into the
//      data folder (CrashReport), the player sees what happened.
int runGuarded(engine::Engine& eng, engine::Backend& backend, const std::function<void()>& body);

}  // namespace app
