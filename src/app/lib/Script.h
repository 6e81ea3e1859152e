#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// One line of a headless script.
struct ScriptCommand {
  // The longest single wait and frame count a script may ask for: an hour of game at 60 frames a
  // second. Longer runs are several commands, so a typo cannot make a run that never ends.
  static constexpr double MAX_WAIT_SECONDS = 3600.0;
  static constexpr long MAX_FRAMES = 216000;
  // The most taps at one place within one frame (a player's fingers tapping together).
  static constexpr int MAX_TAPS_IN_A_FRAME = 10;

  enum class Kind { Wait, Frames, Tap, Click, Back, Enter, Focus, Screenshot, Dump, Quit, Wheel, Drag };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0.0;  // wait
  long frames = 0;       // frames
  float x = 0, y = 0;    // tap, wheel and the start of a drag, canvas coordinates
  float x2 = 0, y2 = 0;  // where a drag ends
  int times = 1;         // tap: how many taps at that place within one frame
  float notches = 0;     // wheel: away from the player positive
  bool on = true;        // focus
  std::string text;      // click name, file path
};

// A script that cannot be read or run; what() is "FILE:LINE: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Parses the script text: one command a line, '#' starts a comment, blank lines are skipped.
// Every syntax error (unknown command, missing or bad number, extra words) is reported with its
// line before anything runs.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& fileName);

}  // namespace app
