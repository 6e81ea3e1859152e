#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/RendererChoice.h"

namespace app {

// What the command line asked for.
struct CommandLine {
  enum class Mode { Play, Headless, Prefs, Help, Version, Bot };
  Mode mode = Mode::Play;
  std::string script;                // --script FILE
  std::string dataDir;               // --data-dir DIR
  std::string assetsDir;             // --assets DIR: where the archive "newbundle" is
  std::string resourcesDir;          // --resources DIR: tables and settings (default: the repo's data/)
  std::optional<std::uint64_t> seed; // --seed N
  bool verbose = false;              // --verbose: tell each script step as it runs
  std::string scene;                 // --scene NAME: open on that scene of the build list
  std::vector<std::string> services;  // --service NAME=VALUE, in order
  bool timings = false;              // --timings: print the start-up milestones and the frame cost
  engine::RendererChoice renderer = engine::RendererChoice::Automatic;  // --renderer software|gpu
  std::vector<std::string> prefsArgs;  // after "prefs"
  int untilStage = 10;                 // bot --until-stage S
  double botMinutes = 24 * 60;         // bot --minutes M: of play, then it stops short
  std::string outDir = "build/bot";    // bot --out DIR: the time-to-stage tables
};

// Parses argv (without the program name). Throws std::invalid_argument with a message meant for
// the user on anything it does not understand.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string usageText();

}  // namespace app
