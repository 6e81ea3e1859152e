#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// A frame that threw: what went wrong, what the engine was running, and when.
struct CrashReport {
  // The exit status of a game stopped by an exception that nothing handled.
  static constexpr int EXIT_STATUS = 3;

  std::string error;    // the exception's message
  std::string running;  // "routine of Enemy on Battle/Enemy"; empty when no dispatch was named
  std::uint64_t frame = 0;

  // Takes what the engine left behind for an exception that has just been caught.
  static CrashReport capture(engine::Engine& eng, std::string error);

  // One line for the error log and the player: "... stopped: boom (while running routine of ...)".
  std::string summary() const;
  // The crash report file's text.
  std::string text() const;

  // Does what quitting does so that the player loses nothing: tells the game it quits (the session
  // saves itself), writes the session and flushes the stored settings, each step on its own so one
  // that throws does not keep the others from running. Then writes the report into the data
  // folder as crash-YYYYmmdd-HHMMSS.txt (never over an earlier one) and returns its path (empty
  // when there is no data folder or it cannot be written). Everything goes to the error log.
  std::filesystem::path saveAndReport(engine::Engine& eng) const;
};

}  // namespace app
