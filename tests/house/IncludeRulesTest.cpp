// The layers of the house, checked on the real source tree: every quoted include of a file under
// src/ must follow src/layers.txt, and every layer keeps to its one namespace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(VELORINE_TEST_SOURCE_DIR) / "src";

using testsupport::readAll;

// The folder of a file, relative to src/ ("engine/backend/sdl", "ui/battle").
std::string folderOf(const fs::path& file) {
  return fs::relative(file.parent_path(), kSource).generic_string();
}

struct Rules {
  std::map<std::string, std::set<std::string>> allowed;  // folder -> folders it may include
  std::vector<std::string> errors;                       // faults of the table itself
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

Rules parseRules(const std::string& text) {
  Rules rules;
  std::map<std::string, std::vector<std::string>> groups;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (words(line).empty()) continue;
    auto arrow = line.find("->");
    auto equals = line.find('=');
    if (arrow != std::string::npos) {
      auto from = words(line.substr(0, arrow));
      if (from.size() != 1) {
        rules.errors.push_back("line " + std::to_string(number) + ": one folder before ->");
        continue;
      }
      auto& set = rules.allowed[from[0]];
      for (const auto& w : words(line.substr(arrow + 2))) {
        if (auto g = groups.find(w); g != groups.end())
          set.insert(g->second.begin(), g->second.end());
        else
          set.insert(w);
      }
    } else if (equals != std::string::npos) {
      auto name = words(line.substr(0, equals));
      if (name.size() != 1) {
        rules.errors.push_back("line " + std::to_string(number) + ": one group name before =");
        continue;
      }
      groups[name[0]] = words(line.substr(equals + 1));
    } else {
      rules.errors.push_back("line " + std::to_string(number) + ": neither a group nor an arrow");
    }
  }
  return rules;
}

std::vector<fs::path> sourceFiles() {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(kSource)) {
    auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
  }
  return out;
}

// Quoted includes that name a file of src/, as folders.
std::vector<std::pair<std::string, std::string>> includedFolders(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(readAll(file));
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    fs::path target = kSource / m[1].str();
    if (fs::exists(target)) out.emplace_back(m[1].str(), folderOf(target));
  }
  return out;
}

}  // namespace

TEST(IncludeRulesTest, TheTableReadsAndNamesEveryFolderOfTheSource) {
  Rules rules = parseRules(readAll(kSource / "layers.txt"));
  EXPECT_TRUE(rules.errors.empty()) << rules.errors.front();
  std::set<std::string> missing;
  for (const auto& file : sourceFiles())
    if (!rules.allowed.count(folderOf(file))) missing.insert(folderOf(file));
  for (const auto& folder : missing) ADD_FAILURE() << "src/" << folder << " has no line in src/layers.txt";
}

TEST(IncludeRulesTest, EveryIncludeFollowsTheTable) {
  Rules rules = parseRules(readAll(kSource / "layers.txt"));
  int checked = 0;
  for (const auto& file : sourceFiles()) {
    const std::string from = folderOf(file);
    auto it = rules.allowed.find(from);
    if (it == rules.allowed.end()) continue;  // reported by the test above
    for (const auto& [name, to] : includedFolders(file)) {
      ++checked;
      if (to == from || it->second.count(to)) continue;
      ADD_FAILURE() << fs::relative(file, kSource).generic_string() << " includes \"" << name << "\": " << from
                    << " -> " << to << " is not in src/layers.txt";
    }
  }
  EXPECT_GT(checked, 100) << "the walk found almost no includes: is the source folder right?";
}

TEST(IncludeRulesTest, TheCheckCatchesAForbiddenArrow) {
  // The same reading on a table that forbids what the engine core really does not do, and one that
  // forbids what the engine's render module really does, so the check is seen to bite.
  Rules rules = parseRules("engine/core ->\nengine/render -> engine/core\n");
  EXPECT_TRUE(rules.allowed["engine/core"].empty());
  EXPECT_EQ(rules.allowed["engine/render"], std::set<std::string>{"engine/core"});
  bool renderUsesUi = false;
  for (const auto& file : sourceFiles())
    if (folderOf(file) == "engine/render")
      for (const auto& inc : includedFolders(file))
        if (inc.second == "engine/ui") renderUsesUi = true;
  EXPECT_TRUE(renderUsesUi) << "engine/render -> engine/ui exists today; this table must reject it";
  Rules bad = parseRules("a b -> c\nnonsense\n");
  EXPECT_EQ(bad.errors.size(), 2u);
}

TEST(IncludeRulesTest, EachLayerKeepsToItsNamespace) {
  // The folder's first part names the layer; the game's folders share one namespace.
  const std::map<std::string, std::string> layerNamespace = {
      {"engine", "engine"}, {"sdk", "sdk"},          {"app", "app"},       {"scenes", "scenes"},
      {"core", "game"},     {"tables", "game"},      {"foundation", "game"}, {"battle", "game"},
      {"ui", "game"},       {"services", "game"},    {"shell", "game"}};
  for (const auto& file : sourceFiles()) {
    if (file.filename() == "main.cpp") continue;  // the program's entry point is global
    const std::string folder = folderOf(file);
    const std::string layer = folder.substr(0, folder.find('/'));
    auto it = layerNamespace.find(layer);
    if (it == layerNamespace.end()) {
      ADD_FAILURE() << "src/" << folder << " belongs to no known layer";
      continue;
    }
    const std::regex opens("(^|\\n)namespace " + it->second + "(::[A-Za-z_]+)* \\{");
    if (!std::regex_search(readAll(file), opens))
      ADD_FAILURE() << fs::relative(file, kSource).generic_string() << " does not open namespace " << it->second;
  }
}
