// `make help` is what a newcomer reads first: it names every target of the Makefile with what it
// does, and every build preset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

// Runs the Makefile's help target through the shell and keeps its output as text, then searches
// that text for names taken from two files in the source tree: the words after .PHONY: in the
// Makefile and the quoted names in CMakePresets.json. Targets and presets are matched by line
// shape, so a name mentioned elsewhere in the help does not count.
TEST(MakeHelp, ListsEveryTargetWithWhatItDoesAndEveryPreset) {
  const fs::path source = VELORINE_TEST_SOURCE_DIR;
  const fs::path out = fs::temp_directory_path() / ("velorine-makehelp-" + std::to_string(::getpid()) + ".txt");
  // Errors go to the same file as the help, so a failing make shows its own message in the
  // assertion below.
  std::string cmd = "make -s --no-print-directory -C '" + source.string() + "' help >'" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << testsupport::readAll(out);
  std::string help = testsupport::readAll(out);
  fs::remove(out);

  std::string makefile = testsupport::readAll(source / "Makefile");
  std::smatch phony;
  // The match holds iterators into makefile, so that string has to stay alive and unchanged while
  // phony is read. The group stops at the line's end.
  ASSERT_TRUE(std::regex_search(makefile, phony, std::regex(R"(\.PHONY:([^\n]*))")));
  std::istringstream targets(phony[1].str());
  int listed = 0;
  for (std::string target; targets >> target; ++listed) {
    // "  run          builds and plays the game": the name, then some words.
    std::regex line("\n  " + target + " +[a-z][^\n]+");
    EXPECT_TRUE(std::regex_search(help, line)) << "make help does not say what " << target << " does:\n" << help;
  }
  // Without a minimum, an empty .PHONY line would skip the loop and pass.
  EXPECT_GE(listed, 5);

  std::string presets = testsupport::readAll(source / "CMakePresets.json");
  std::set<std::string> names;
  static const std::regex name(R"re("name": "([^"]+)")re");
  for (auto it = std::sregex_iterator(presets.begin(), presets.end(), name); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  ASSERT_FALSE(names.empty());
  for (const std::string& preset : names)
    EXPECT_NE(help.find("\n  " + preset + ": "), std::string::npos) << "make help lacks the preset " << preset << ":\n"
                                                                    << help;
}
