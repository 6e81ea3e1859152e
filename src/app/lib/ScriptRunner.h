#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/lib/Script.h"

namespace engine {
class Engine;
class Object;
}

namespace app {

// Runs a parsed script against the live game, one frame at a time at 1/60 s.
class ScriptRunner {
 public:
  struct Hooks {
    // Advances the game by one frame (step and draw).
    std::function<void()> frame;
    // Writes a PNG of the current frame; empty string on success, else what went wrong.
    std::function<std::string(const std::string& path)> screenshot;
    // Presses the button on this object as a tap would; empty string on success, else why not
    // ("hidden", "not interactable", "not a button").
    std::function<std::string(engine::Object& object)> click;
  };

  ScriptRunner(engine::Engine& engine, Hooks hooks, std::string fileName);

  // Prints every step to out as it runs ("frame 60: tap 540 1700").
  void setEcho(std::ostream* out) { echo_ = out; }

  // Runs every command; a command that cannot be carried out throws ScriptError with its line.
  // Returns when the script ends or quits.
  void run(const std::vector<ScriptCommand>& commands);

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  void frames(long n);
  void click(const ScriptCommand& c);
  void drag(const ScriptCommand& c);
  void dump(const ScriptCommand& c);

  engine::Engine& engine_;
  Hooks hooks_;
  std::string fileName_;
  std::ostream* echo_ = nullptr;
};

}  // namespace app
