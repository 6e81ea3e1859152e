// The layers of the house, checked on the real source tree: src/layers.txt is a one-way graph of
// layers whose every arrow is used, every quoted include of a file under src/ follows it, the build
// makes one library per layer linked as the table says, and every layer keeps to its one namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
  std::map<std::string, std::string> layerOf;            // folder -> its layer
  std::map<std::string, std::set<std::string>> allowed;  // layer -> layers it may include
  std::vector<std::string> errors;                       // faults of the table itself

  // The layer of a folder: the one a "NAME = folders" line puts it in, else its own.
  std::string layer(const std::string& folder) const {
    auto it = layerOf.find(folder);
    return it == layerOf.end() ? folder : it->second;
  }
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

Rules parseRules(const std::string& text) {
  Rules rules;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (words(line).empty()) continue;
    auto arrow = line.find("->");
    auto equals = line.find('=');
    if (arrow != std::string::npos) {
      auto from = words(line.substr(0, arrow));
      if (from.size() != 1) {
        rules.errors.push_back(at + "one layer before ->");
        continue;
      }
      if (rules.allowed.count(from[0])) rules.errors.push_back(at + from[0] + " has a second line");
      auto& set = rules.allowed[from[0]];
      for (const auto& w : words(line.substr(arrow + 2))) {
        if (w == from[0]) rules.errors.push_back(at + from[0] + " names itself");
        set.insert(w);
      }
    } else if (equals != std::string::npos) {
      auto name = words(line.substr(0, equals));
      if (name.size() != 1) {
        rules.errors.push_back(at + "one layer name before =");
        continue;
      }
      for (const auto& folder : words(line.substr(equals + 1)))
        if (!rules.layerOf.emplace(folder, name[0]).second)
          rules.errors.push_back(at + folder + " is in two layers");
    } else {
      rules.errors.push_back(at + "neither a layer nor an arrow");
    }
  }
  for (const auto& [from, to] : rules.allowed)
    for (const auto& t : to)
      if (!rules.allowed.count(t)) rules.errors.push_back(from + " -> " + t + ": " + t + " has no line");
  return rules;
}

// The ways the table's arrows go round: each cycle as "a -> b -> a" (two layers that reach each
// other make the shortest), found once from its smallest layer.
std::vector<std::string> cycles(const Rules& rules) {
  std::vector<std::string> out;
  std::vector<std::string> stack;
  std::function<void(const std::string&)> walk = [&](const std::string& at) {
    auto it = rules.allowed.find(at);
    if (it == rules.allowed.end()) return;
    for (const auto& next : it->second) {
      if (next == stack.front()) {
        std::string text;
        for (const auto& s : stack) text += s + " -> ";
        out.push_back(text + next);
      } else if (next > stack.front() && std::find(stack.begin(), stack.end(), next) == stack.end()) {
        stack.push_back(next);
        walk(next);
        stack.pop_back();
      }
    }
  };
  for (const auto& [layer, to] : rules.allowed) {
    stack = {layer};
    walk(layer);
  }
  return out;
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

// Layer -> layers its files include (other than itself), over the whole source tree.
std::map<std::string, std::set<std::string>> usedArrows(const Rules& rules) {
  std::map<std::string, std::set<std::string>> used;
  for (const auto& file : sourceFiles()) {
    const std::string from = rules.layer(folderOf(file));
    for (const auto& inc : includedFolders(file))
      if (rules.layer(inc.second) != from) used[from].insert(rules.layer(inc.second));
  }
  return used;
}

// The faults of a table against the folders that exist and the arrows the code uses.
std::vector<std::string> faults(const Rules& rules, const std::set<std::string>& folders,
                                const std::map<std::string, std::set<std::string>>& used) {
  std::vector<std::string> out = rules.errors;
  for (const auto& c : cycles(rules)) out.push_back("the layers go round: " + c);
  for (const auto& [folder, layer] : rules.layerOf)
    if (!folders.count(folder)) out.push_back("layer " + layer + " names src/" + folder + ", which has no source");
  for (const auto& [layer, to] : rules.allowed) {
    bool exists = folders.count(layer) && !rules.layerOf.count(layer);
    for (const auto& [folder, l] : rules.layerOf) exists = exists || l == layer;
    if (!exists) out.push_back("src/layers.txt has a line for " + layer + ", which is no folder of the source");
    for (const auto& t : to) {
      auto u = used.find(layer);
      if (u == used.end() || !u->second.count(t)) out.push_back(layer + " -> " + t + " is allowed but nothing uses it");
    }
  }
  return out;
}

std::set<std::string> sourceFolders() {
  std::set<std::string> out;
  for (const auto& file : sourceFiles()) out.insert(folderOf(file));
  return out;
}

}  // namespace

TEST(IncludeRulesTest, TheTableIsAOneWayGraphOfFoldersThatExistAndArrowsThatAreUsed) {
  Rules rules = parseRules(readAll(kSource / "layers.txt"));
  for (const auto& fault : faults(rules, sourceFolders(), usedArrows(rules))) ADD_FAILURE() << fault;
  for (const auto& folder : sourceFolders())
    if (!rules.allowed.count(rules.layer(folder))) ADD_FAILURE() << "src/" << folder << " has no line in src/layers.txt";
}

TEST(IncludeRulesTest, EveryIncludeFollowsTheTable) {
  Rules rules = parseRules(readAll(kSource / "layers.txt"));
  int checked = 0;
  for (const auto& file : sourceFiles()) {
    const std::string from = rules.layer(folderOf(file));
    auto it = rules.allowed.find(from);
    if (it == rules.allowed.end()) continue;  // reported by the test above
    for (const auto& [name, folder] : includedFolders(file)) {
      ++checked;
      const std::string to = rules.layer(folder);
      if (to == from || it->second.count(to)) continue;
      ADD_FAILURE() << fs::relative(file, kSource).generic_string() << " includes \"" << name << "\": " << from
                    << " -> " << to << " is not in src/layers.txt";
    }
  }
  EXPECT_GT(checked, 100) << "the walk found almost no includes: is the source folder right?";
}

TEST(IncludeRulesTest, TheCheckCatchesWhatTheTableMustNotHold) {
  // Small tables against made-up folders and uses, so that every check is seen to bite.
  const std::set<std::string> folders = {"a", "b", "c", "d"};
  const std::map<std::string, std::set<std::string>> used = {{"a", {"b"}}, {"b", {"c"}}, {"ab", {"c"}}};
  struct Case {
    const char* what;
    const char* table;
    const char* fault;  // a fault that must be reported; "" for none at all
  };
  const Case cases[] = {
      {"a clean table", "a -> b\nb -> c\nc ->\nd ->\n", ""},
      {"two layers that reach each other", "a -> b\nb -> c a\nc ->\nd ->\n", "the layers go round: a -> b -> a"},
      {"a longer way round", "a -> b\nb -> c\nc -> a\nd ->\n", "the layers go round: a -> b -> c -> a"},
      {"an arrow nothing uses", "a -> b d\nb -> c\nc ->\nd ->\n", "a -> d is allowed but nothing uses it"},
      {"a folder that does not exist", "ab = a b e\nab -> c\nc ->\nd ->\n", "names src/e, which has no source"},
      {"a line for no folder", "a -> b\nb -> c\nc ->\nd ->\nui/later ->\n", "ui/later, which is no folder"},
      {"an arrow to a layer without a line", "a -> b\nb -> c\nd ->\n", "b -> c: c has no line"},
      {"a folder in two layers", "ab = a b\nbc = b c\nab -> c\nd ->\n", "b is in two layers"},
      {"nonsense", "a b -> c\nnonsense\n", "neither a layer nor an arrow"},
  };
  for (const Case& c : cases) {
    auto found = faults(parseRules(c.table), folders, used);
    std::string all;
    for (const auto& f : found) all += "\n  " + f;
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(found.empty()) << c.what << ":" << all;
    } else {
      EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
          << c.what << ": expected \"" << c.fault << "\" among:" << all;
    }
  }
}

TEST(IncludeRulesTest, NothingOutsideTheBackendLayerNamesTheTwoBackends) {
  // The backend layer's face (engine/backend/*.h) is what the rest sees; nothing above it knows
  // which of the two backends runs.
  int checked = 0;
  for (const auto& file : sourceFiles()) {
    const std::string from = folderOf(file);
    if (from.starts_with("engine/backend")) continue;
    for (const auto& [name, folder] : includedFolders(file)) {
      if (!folder.starts_with("engine/backend")) continue;
      ++checked;
      EXPECT_EQ(folder, "engine/backend") << fs::relative(file, kSource).generic_string() << " includes \"" << name << "\"";
    }
  }
  EXPECT_GT(checked, 0) << "nothing includes the backend's face: is the source folder right?";
}

TEST(IncludeRulesTest, TheBuildMakesOneLibraryPerLayerLinkedAsTheTableSays) {
  // CMakeLists.txt writes, for each layer's library, its sources and what it links.
  Rules rules = parseRules(readAll(kSource / "layers.txt"));
  const fs::path written = fs::path(VELORINE_TEST_BINARY_DIR) / "layer-links.txt";
  ASSERT_TRUE(fs::exists(written)) << written << " is missing: the build no longer writes the layers' libraries";
  auto target = [](std::string layer) {
    std::replace(layer.begin(), layer.end(), '/', '_');
    return layer;
  };
  std::map<std::string, std::string> layerOfTarget;
  for (const auto& [layer, to] : rules.allowed) layerOfTarget[target(layer)] = layer;
  std::map<std::string, std::set<std::string>> links;     // layer -> layers its library links
  std::map<std::string, std::set<std::string>> sources;   // layer -> folders of its library's sources
  std::istringstream in(readAll(written));
  for (std::string line; std::getline(in, line);) {
    auto w = words(line);  // "library NAME links A;B;C" or "library NAME sources /x/src/a/F.cpp;..."
    if (w.size() < 3 || w[0] != "library") continue;
    ASSERT_TRUE(layerOfTarget.count(w[1])) << "the build makes a library " << w[1] << " for no layer";
    const std::string layer = layerOfTarget[w[1]];
    std::string list = w.size() > 3 ? w[3] : "";
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ';');) {
      if (w[2] == "links" && layerOfTarget.count(item)) links[layer].insert(layerOfTarget[item]);
      if (w[2] == "sources") sources[layer].insert(rules.layer(folderOf(item)));
    }
  }
  for (const auto& [layer, to] : rules.allowed) {
    if (layer == "app") continue;  // the program, main.cpp
    EXPECT_EQ(links[layer], to) << "the library of " << layer << " links other layers than src/layers.txt names";
    for (const auto& folderLayer : sources[layer])
      EXPECT_EQ(folderLayer, layer) << "the library of " << layer << " holds files of " << folderLayer;
  }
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
