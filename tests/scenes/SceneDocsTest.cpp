// docs/scenes.md against the code: its tables of components and keys are the registry's own
// (rendered from each type's declare), and every file, component and key it names exists.
// `make scene-docs` rewrites the tables from the registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/SceneLibrary.h"
#include "scenes/SceneList.h"

namespace {

// Holds the document against a live component registry. Registry builds an engine, adds the game's
// components and renders tables from them, and findSection finds the slice of the document where
// each table belongs. The first test compares the two, or rewrites the slices when
// VELORINE_UPDATE_DOCS is set. The later tests check the table's format and pick file, component
// and key names out of the document with regular expressions.
const std::filesystem::path kSource = VELORINE_TEST_SOURCE_DIR;
// Built from kSource, so it must stay below it: globals in one file are initialised from top to
// bottom.
const std::filesystem::path kDoc = kSource / "docs/scenes.md";
// Both sections close with this same line, so a search for it has to start at the section's own
// opening marker.
constexpr const char* kEnd = "<!-- end of generated table -->";

// The document must hold this line character for character. Changing the wording here without
// changing the document makes findSection return npos for both sections.
std::string beginMarker(const std::string& section) {
  return "<!-- generated from the component registry: " + section + " (make scene-docs) -->";
}

// The text between a section's markers, or npos positions when the markers are missing.
struct Section {
  std::size_t from = std::string::npos, to = std::string::npos;
};
// The slice starts after the opening marker's newline and stops just before the closing marker, so
// replacing it leaves both markers in place for the next run. If the marker is found at 100 and is
// 80 characters long with its newline, from is 180. If either marker is missing, both positions
// stay npos.
Section findSection(const std::string& doc, const std::string& section) {
  Section s;
  std::string begin = beginMarker(section) + "\n";
  std::size_t at = doc.find(begin);
  if (at == std::string::npos) return s;
  std::size_t end = doc.find(kEnd, at);
  if (end == std::string::npos) return s;
  s.from = at + begin.size();
  s.to = end;
  return s;
}

// Member order matters: registry refers into eng, and engineTypes is filled from registry before
// the constructor's body runs.
struct Registry {
  engine::EngineWithModules eng;
  engine::ComponentRegistry& registry = eng.service<engine::SceneLibrary>().components();
  // What the engine registers by itself, then what the game adds.
  std::vector<std::string> engineTypes = registry.names();
  std::vector<std::string> gameTypes;

  Registry() {
    // By now engineTypes already holds the names from before this call, so whatever the registry
    // has gained afterwards belongs to the game.
    scenes::RegisterComponents(registry);
    std::set<std::string> own(engineTypes.begin(), engineTypes.end());
    for (const std::string& name : registry.names())
      if (!own.count(name)) gameTypes.push_back(name);
  }
  std::string table(const std::vector<std::string>& types) {
    return engine::componentTable(engine::listComponentKeys(eng, registry, types));
  }
};

}  // namespace

TEST(SceneDocs, TheTablesOfComponentsAreTheRegistrys) {
  Registry r;
  ASSERT_FALSE(r.engineTypes.empty());
  ASSERT_FALSE(r.gameTypes.empty());
  std::string doc = testsupport::readAll(kDoc);
  ASSERT_FALSE(doc.empty()) << kDoc;
  bool update = std::getenv("VELORINE_UPDATE_DOCS") != nullptr;
  std::string updated = doc;
  for (auto [section, types] : {std::pair{"engine", &r.engineTypes}, std::pair{"game", &r.gameTypes}}) {
    std::string want = r.table(*types);
    // Searched afresh in the updated text each round, because a new engine table of another length
    // moves the game table after it.
    Section at = findSection(updated, section);
    // A missing marker ends the test here, before the write below, so the document is never saved
    // half updated.
    ASSERT_NE(at.from, std::string::npos) << kDoc << " lacks the lines\n" << beginMarker(section) << "\n" << kEnd;
    if (update) {
      updated.replace(at.from, at.to - at.from, want);
      continue;
    }
    EXPECT_EQ(updated.substr(at.from, at.to - at.from), want)
        << "the " << section << " components of " << kDoc
        << " differ from the registry; `make scene-docs` writes the registry's table there";
  }
  // An unchanged document is not written again. The temporary stream closes at the end of its
  // statement, so the text is on file before the message is printed.
  if (update && updated != doc) {
    std::ofstream(kDoc, std::ios::binary) << updated;
    std::printf("rewrote the component tables of %s\n", kDoc.c_str());
  }
}

TEST(SceneDocs, ATableListsEachKeyWithItsKindInTheOrderDeclared) {
  Registry r;
  // Neighbouring keys of one kind share a single kind word, as size and offset do. Canvas's two
  // float keys each carry their own, since referenceResolution stands between them and the
  // declared order is kept.
  std::string rows = r.table({"BoxTrigger", "Canvas", "RectMask", "ShowcaseController"});
  EXPECT_NE(rows.find("| `BoxTrigger` | `size` `offset` Vec2 |"), std::string::npos) << rows;
  EXPECT_NE(rows.find("| `Canvas` | `renderMode` `Overlay`/`World`, `worldScale` float, `referenceResolution` Vec2, "
                      "`matchWidthOrHeight` float, `sortingOrder` int |"),
            std::string::npos)
      << rows;
  // A component with nothing to list still gets its row, with none in both columns.
  EXPECT_NE(rows.find("| `RectMask` | none | none |"), std::string::npos) << rows;
  EXPECT_NE(rows.find("`bobbing` `RefList<Object>`"), std::string::npos) << rows;
  EXPECT_NE(rows.find("`row` Template, `rowLevels` int list"), std::string::npos) << rows;
  EXPECT_NE(rows.find("| `Boom`, `NextMob`, `ToggleLock` |"), std::string::npos) << rows;
  // An unknown name is an error, not a row quietly left out.
  EXPECT_THROW(r.table({"NoSuchComponent"}), std::invalid_argument);
}

// Paths in backticks or quotes: from the repository's root (src/..., data/...), or a scene file's
// name as the scene library takes it ("battle/hud", "anim/enemy.json").
TEST(SceneDocs, EveryFileTheDocNamesExists) {
  std::string doc = testsupport::readAll(kDoc);
  ASSERT_FALSE(doc.empty()) << kDoc;
  static const std::regex quoted(R"([`"]([A-Za-z0-9_./-]+/[A-Za-z0-9_./-]*)[`"])");
  static const std::regex rooted(R"(^(src|data|tests|docs|tools|scripts|bench)/.*)");
  static const std::regex sceneName(R"(^[a-z][a-z0-9_]*(/[a-z0-9_]+)+(\.json)?$)");
  int checked = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), quoted); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    std::filesystem::path file;
    // This has to be tried first: data/scenes/intro.json also fits sceneName, and would then be
    // looked for under data/scenes/data/scenes.
    if (std::regex_match(name, rooted)) {
      file = kSource / name;
    } else if (std::regex_match(name, sceneName)) {
      // "battle/hud" becomes data/scenes/battle/hud.json, while "anim/enemy.json" keeps the
      // extension it has.
      file = kSource / "data/scenes" / name;
      if (file.extension() != ".json") file += ".json";
    } else {
      // Other quoted text with a slash is no file name here; an object path such as
      // TeamPanel/backButton fails sceneName by its capitals.
      continue;
    }
    ++checked;
    EXPECT_TRUE(std::filesystem::exists(file)) << kDoc << " names " << name << ", but there is no " << file;
  }
  // Guards against a pattern that no longer matches the document, which would leave the loop with
  // nothing to check.
  EXPECT_GT(checked, 10) << "the doc names its files";
}

// "`Image.imageType`" in the prose, and each component of a "type" in its JSON examples.
TEST(SceneDocs, EveryComponentAndKeyTheDocNamesIsRegistered) {
  Registry r;
  std::string doc = testsupport::readAll(kDoc);
  ASSERT_FALSE(doc.empty()) << kDoc;
  std::map<std::string, std::set<std::string>> keys;
  std::vector<std::string> all = r.engineTypes;
  all.insert(all.end(), r.gameTypes.begin(), r.gameTypes.end());
  for (const engine::ComponentKeys& t : engine::listComponentKeys(r.eng, r.registry, all))
    for (const auto& k : t.keys) keys[t.type].insert(k.name);
  int checked = 0;
  // The capital first letter keeps file names such as `scenes.md` from being read as a component
  // and its key.
  static const std::regex typeKey(R"(`([A-Z][A-Za-z0-9]*)\.([a-z][A-Za-z0-9]*)`)");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), typeKey); it != std::sregex_iterator(); ++it) {
    ++checked;
    std::string type = (*it)[1], key = (*it)[2];
    ASSERT_TRUE(keys.count(type)) << kDoc << " names the component " << type << ", which is not registered";
    EXPECT_TRUE(keys[type].count(key)) << kDoc << " names " << type << "." << key << ", which it does not declare";
  }
  static const std::regex typeField(R"re("type": "([A-Za-z0-9]+)")re");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), typeField); it != std::sregex_iterator(); ++it) {
    ++checked;
    EXPECT_NE(r.registry.find((*it)[1].str()), nullptr) << kDoc << " shows a component " << (*it)[1] << ", which is not registered";
  }
  // Takes the quoted name, not the C++ type between the angle brackets. The re delimiter is needed
  // because the pattern itself contains a parenthesis followed by a quote.
  static const std::regex added(R"re(add<[A-Za-z0-9:]+>\("([A-Za-z0-9]+)"\))re");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), added); it != std::sregex_iterator(); ++it) {
    ++checked;
    EXPECT_NE(r.registry.find((*it)[1].str()), nullptr) << kDoc << " registers " << (*it)[1] << ", which the game does not";
  }
  // The count runs over all three passes, so it shows that something was checked, not that each
  // pattern found a match.
  EXPECT_GT(checked, 3);
}
