/*
 * Turns the words after the program's name into one CommandLine value and holds the help text. The
 * parser walks the words once, left to right, and each option's branch takes its own value from
 * the next word. A word it can't use throws std::invalid_argument with a message naming the
 * option, so a caller gets either a complete CommandLine or an exception. Nothing is opened,
 * created or run here, and no state outlives a call.
 */
#include "app/lib/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace app {

// The options are spelled out here by hand, apart from the parser's branches, so a new or renamed
// option has to be changed in both places.
std::string usageText() {
  return "usage: velorine [options]\n"
         "       velorine bot [--seed N] [--until-stage S] [--minutes M] [--out DIR] [--resources DIR]\n"
         "       velorine prefs dump | prefs set KEY int|float|string VALUE   [--data-dir DIR]\n"
         "\n"
         "Plays Velorine in a window. Options:\n"
         "  --headless         run without a window or sound, frame by frame at 1/60 s\n"
         "  --script FILE      drive the headless game with a script (implies --headless)\n"
         "  --data-dir DIR     where the save, the analytics log and the cache live\n"
         "  --seed N           make every random draw repeatable\n"
         "  --verbose          print the debug log, and each script step as it runs\n"
         "  --timings          print the start-up milestones (ms since exec) and, at quit, the\n"
         "                     CPU time per frame\n"
         "  --assets DIR       the folder holding the asset archive (default: the build's)\n"
         "  --resources DIR    the folder of tables and settings (default: the game's data/)\n"
         "  --renderer software|gpu  draw the window with SDL's software renderer, or with the GPU's;\n"
         "                     by default the GPU's, unless its OpenGL draws on the CPU (llvmpipe)\n"
         "  --scene NAME       open on another scene of the build list (showcase: the art on show)\n"
         "  --service NAME=VALUE  change one setting of the local services for this run\n"
         "                     (ads.fill_rate=0, ads.load_seconds=3, games_service.sign_in_fails=true,\n"
         "                     review.fails=true; see \"services\" in settings.json)\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "velorine bot plays a fresh save by itself, headless and as fast as it can, like the\n"
         "reference player of tools/progression, and writes time_to_stage_seed<N>.csv/.json into\n"
         "--out (default build/bot; its save goes there too): --until-stage S (2 to 100, default 10),\n"
         "--minutes M of play before it gives up (status 4, default a day)\n"
         "\n"
         "Script commands (one a line, # starts a comment):\n"
         "  wait S | frames N | tap X Y | click NAME | back | focus on|off |\n"
         "  screenshot FILE | dump FILE | quit\n";
}

// args must not hold the program's name, because "bot" is recognised only at index 0. A repeated
// single-value option overwrites the earlier one, so "--seed 1 --seed 2" leaves 2.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Advances the caller's i onto the value, so the loop's own ++i then steps past it. Whatever
  // follows the flag is taken, even a word starting with "--": "--script --verbose" names a script
  // called "--verbose". The returned reference points into args, not at flag, so it stays valid
  // when flag is a temporary.
  auto value = [&](std::size_t& i, const std::string& flag) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
    return args[++i];
  };
  // Kept apart from cl.mode until the loop ends, so that a clash with bot can still be seen
  // whichever order the words came in.
  bool headless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns a fresh CommandLine, dropping the options read so far, but a bad word standing
    // before --help has already thrown.
    if (a == "--help" || a == "-h") return CommandLine{.mode = CommandLine::Mode::Help};
    if (a == "--version") return CommandLine{.mode = CommandLine::Mode::Version};
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script") {
      cl.script = value(i, a);
      if (cl.script.empty()) throw std::invalid_argument("--script needs a file, not an empty text");
      headless = true;
    } else if (a == "--data-dir") {
      cl.dataDir = value(i, a);
      if (cl.dataDir.empty()) throw std::invalid_argument("--data-dir needs a folder, not an empty text");
    } else if (a == "--assets") {
      cl.assetsDir = value(i, a);
      if (cl.assetsDir.empty()) throw std::invalid_argument("--assets needs a folder, not an empty text");
    } else if (a == "--resources") {
      cl.resourcesDir = value(i, a);
      if (cl.resourcesDir.empty()) throw std::invalid_argument("--resources needs a folder, not an empty text");
    } else if (a == "--scene") {
      cl.scene = value(i, a);
      if (cl.scene.empty()) throw std::invalid_argument("--scene needs a scene name, not an empty text");
    } else if (a == "--service") {
      const std::string& v = value(i, a);
      // The search for '=' comes first, so front() is never called on an empty string. The name
      // must not be empty, though the value may be: "NAME=" passes.
      if (v.find('=') == std::string::npos || v.front() == '=')
        throw std::invalid_argument("--service needs NAME=VALUE (ads.fill_rate=0.5), got '" + v + "'");
      // Pairs pile up in the order given, repeats included.
      cl.services.push_back(v);
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--timings") {
      cl.timings = true;
    } else if (a == "--renderer") {
      const std::string& v = value(i, a);
      auto choice = engine::parseRendererChoice(v);
      if (!choice) throw std::invalid_argument("--renderer needs software or gpu, got '" + v + "'");
      cl.renderer = *choice;
    } else if (a == "--seed") {
      const std::string& v = value(i, a);
      // Decimal digits and nothing else: no sign, no spaces (" -5" would wrap to 2^64 - 5).
      std::uint64_t n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n, 10);
      // The end check refuses trailing text: "12x" stops at the x. A number past 64 bits sets ec.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        throw std::invalid_argument("--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'");
      cl.seed = n;
    } else if (a == "bot" && i == 0) {
      cl.mode = CommandLine::Mode::Bot;
    } else if (cl.mode == CommandLine::Mode::Bot && a == "--until-stage") {
      const std::string& v = value(i, a);
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n, 10);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 2 || n > 100)
        throw std::invalid_argument("--until-stage needs a stage from 2 to 100, got '" + v + "'");
      cl.untilStage = n;
    } else if (cl.mode == CommandLine::Mode::Bot && a == "--minutes") {
      const std::string& v = value(i, a);
      double m = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), m);
      // from_chars also reads "nan" and "inf". Writing !(m > 0) refuses NaN, which m <= 0 would
      // let through, and the upper bound of 10080 minutes refuses infinity.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(m > 0) || m > 60 * 24 * 7)
        throw std::invalid_argument("--minutes needs a number of minutes above 0 and at most a week, got '" + v + "'");
      cl.botMinutes = m;
    } else if (cl.mode == CommandLine::Mode::Bot && a == "--out") {
      cl.outDir = value(i, a);
      if (cl.outDir.empty()) throw std::invalid_argument("--out needs a folder, not an empty text");
    } else if (a == "prefs" && cl.mode == CommandLine::Mode::Play && !headless) {
      // Options read before "prefs" stay in cl. The words after it are collected unchecked, so
      // "prefs set a int 3 --data-dir d" leaves set, a, int, 3 in prefsArgs and d in dataDir.
      cl.mode = CommandLine::Mode::Prefs;
      // Everything after "prefs" belongs to it, except --data-dir.
      for (++i; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
          cl.dataDir = value(i, "--data-dir");
          if (cl.dataDir.empty()) throw std::invalid_argument("--data-dir needs a folder, not an empty text");
        } else {
          cl.prefsArgs.push_back(args[i]);
        }
      }
      // The inner loop has used up every word, and headless is known to be false here, so the
      // checks below have nothing to add.
      return cl;
    } else {
      throw std::invalid_argument("unknown option '" + a + "' (see velorine --help)");
    }
  }
  if (headless && cl.mode == CommandLine::Mode::Bot) throw std::invalid_argument("bot plays by itself: no --headless or --script");
  if (headless) cl.mode = CommandLine::Mode::Headless;
  return cl;
}

}  // namespace app
