// Faulty scene files stop the load with a message naming the file, the object and the key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SceneTestSupport.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"

using namespace engine;
using scenetest::SceneFixture;

namespace {

// One row of the table below: a faulty scene, with the error that loading it must raise. The rows
// are brace-initialised in member order, so a new field belongs at the end with a default, as
// `included` has; put elsewhere, it would shift the strings of the existing rows.
struct Case {
  // Printed with a failed expectation. The rows share the same few check lines, so this label is
  // what tells a reader which row failed.
  const char* what;
  const char* file;         // main.json
  // Names joined by '/' from the scene's top. It is empty when the fault precedes any object or
  // lies in a top-level entry's own name or keys. An instance goes by its root's name unless the
  // include renames it: slot.json placed under "a" gives "a/slot", and with "name": "s" it gives
  // "a/s".
  const char* objectPath;   // expected SceneError::objectPath()
  // A component's key carries its type, as in "Label.fontSize"; an override carries the key as
  // written in the set, as in "set.muzzle/Label.text"; a connection carries its slot, as in
  // "connections.probe". Faults in the JSON text itself or in the file's overall shape have an
  // empty key.
  const char* key;          // expected SceneError::key()
  // A fragment, not the whole message. Choose words that only the intended refusal would use,
  // because two checks can guard one value: a camera size of -1e30 must fail the wide limit of a
  // million, while -5 passes that one and must fail the camera's own 0.1 to 1000.
  const char* mentions;     // the message says this
  const char* included = nullptr;  // slot.json, when the case includes it
};

// The file instances of the cases below place: a root with a Probe and two children.
const char* kSlot = R"({"object": {"name": "slot", "components": [{"type": "Probe"}],
  "children": [{"name": "muzzle", "components": [{"type": "SpriteRenderer"}]}, {"name": "caption"}]}})";
// Stands in as slot.json where a file of one object is required. The row that overrides "one"
// names an object this list does hold, so the refusal can only come from there being two roots,
// not from a path that finds nothing.
const char* kList = R"({"objects": [{"name": "one"}, {"name": "two"}]})";

// A value nested far deeper than any scene: refused as it is read, before anything walks it.
const std::string kDeepArray =
    R"({"objects": [{"name": "a", "position": )" + std::string(50000, '[') + std::string(50000, ']') + "}]}";

// Stays below kDeepArray, since the first row keeps a pointer into that string: within one file,
// globals are initialised in order, and c_str() on a string not yet constructed is undefined. The
// values are picked to reach one particular check. 3000000000 is above the int maximum of
// 2147483647 and fails as an int, while a font size of exactly 2147483647 fits and must be stopped
// by the 1 to 1000 range. Likewise 3e38 still fits a float, so only the limit of a million can
// refuse it.
const Case kCases[] = {
    {"nested 50,000 deep", kDeepArray.c_str(), "", "", "deeper than"},
    {"number beyond the double range", R"({"objects": [{"name": "a", "position": [1e400, 0]}]})", "", "",
     "double range"},
    {"malformed JSON", R"({"objects": [ {"name": "a",, ]})", "", "", "malformed JSON"},
    {"not a scene file", R"([1, 2])", "", "", "{\"objects\""},
    {"both objects and object", R"({"objects": [], "object": {"name": "a"}})", "", "", "{\"objects\""},
    {"unknown top key", R"({"objects": [], "layers": 1})", "", "layers", "unknown key"},
    {"object without a name", R"({"objects": [{"position": [0, 0]}]})", "", "name", "needs a name"},
    {"name with a slash", R"({"objects": [{"name": "a/b"}]})", "", "name", "'/'"},
    {"unknown object key", R"({"objects": [{"name": "a", "colour": "#fff"}]})", "", "colour", "unknown key"},
    {"bad position", R"({"objects": [{"name": "a", "position": "up"}]})", "a", "position", "[x, y]"},
    {"unknown component", R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Labl"}]}]}]})",
     "a/b", "type", "unknown component \"Labl\""},
    {"component without type", R"({"objects": [{"name": "a", "components": [{"text": "x"}]}]})", "a", "components",
     "\"type\""},
    {"unknown component key", R"({"objects": [{"name": "a", "components": [{"type": "Label", "txt": "x"}]}]})", "a",
     "Label.txt", "unknown key"},
    {"wrong value type", R"({"objects": [{"name": "a", "components": [{"type": "Label", "fontSize": "big"}]}]})", "a",
     "Label.fontSize", "whole number"},
    {"fraction for an int", R"({"objects": [{"name": "a", "components": [{"type": "Label", "fontSize": 4.5}]}]})", "a",
     "Label.fontSize", "whole number"},
    {"int out of range", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": 3000000000}]}]})", "a",
     "Probe.count", "fits an int"},
    {"bad entry in a list", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "path": [[0, 1], [2]]}]}]})",
     "a", "Probe.path", "[x, y]"},
    {"unknown enumerator", R"({"objects": [{"name": "a", "components": [{"type": "Label", "alignment": "Middle"}]}]})",
     "a", "Label.alignment", "MiddleCenter"},
    {"bad colour", R"({"objects": [{"name": "a", "components": [{"type": "Label", "color": "#ggg"}]}]})", "a",
     "Label.color", "colour"},
    {"camera size beyond what can be drawn",
     R"({"objects": [{"name": "a", "components": [{"type": "Camera", "orthographicSize": -1e30}]}]})", "a",
     "Camera.orthographicSize", "from -1000000 to 1000000"},
    {"camera size outside its own range",
     R"({"objects": [{"name": "a", "components": [{"type": "Camera", "orthographicSize": -5}]}]})", "a",
     "Camera.orthographicSize", "between 0.1 and 1000"},
    {"font size beyond what can be drawn",
     R"({"objects": [{"name": "a", "components": [{"type": "Label", "fontSize": 2147483647}]}]})", "a",
     "Label.fontSize", "between 1 and 1000"},
    {"position far beyond the screen", R"({"objects": [{"name": "a", "position": [1e30, 0]}]})", "a", "position",
     "from -1000000 to 1000000"},
    {"scale far beyond the screen", R"({"objects": [{"name": "a", "scale": 1e9}]})", "a", "scale", "from -1000000 to 1000000"},
    {"size far beyond the screen",
     R"({"objects": [{"name": "a", "components": [{"type": "RectTransform", "sizeDelta": [100, 3e38]}]}]})", "a",
     "RectTransform.sizeDelta", "from -1000000 to 1000000"},
    {"float field far beyond the screen",
     R"({"objects": [{"name": "a", "components": [{"type": "Label", "lineSpacing": -1e30}]}]})", "a", "Label.lineSpacing",
     "from -1000000 to 1000000"},
    {"setter refuses", R"({"objects": [{"name": "a", "components": [{"type": "BoxTrigger", "size": [-1, 2]}]}]})", "a",
     "BoxTrigger.size", "size"},
    {"reference without @", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "b"}]}]})", "a",
     "Probe.target", "@path"},
    {"reference to nothing",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "@../HUD/hpLabel"}]}]})", "a",
     "Probe.label", "finds no object"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "@."}]}]})", "a", "Probe.label",
     "engine::Label"},
    {"call of an undeclared action",
     R"({"objects": [{"name": "a", "components": [{"type": "Button", "onClick": [{"call": "Fire"}]}]}]})", "a",
     "Button.onClick", "\"Fire\""},
    {"missing include", R"({"objects": [{"name": "a", "children": [{"include": "hud.json"}]}]})", "a", "include",
     "no such file"},
    {"include of itself", R"({"objects": [{"include": "main.json"}]})", "", "include", "circle"},
    {"connection to an unknown slot", R"({"connections": {"nope": "@/a"}, "objects": [{"name": "a"}]})", "",
     "connections.nope", "no slot is called \"nope\" (slots: probe, spare)"},
    {"connection without @", R"({"connections": {"probe": "a"}, "objects": [{"name": "a"}]})", "", "connections.probe",
     "@path"},
    {"connection from an object", R"({"connections": {"probe": "@a"}, "objects": [{"name": "a"}]})", "",
     "connections.probe", "from the scene's top"},
    {"connection to nothing", R"({"connections": {"probe": "@/b"}, "objects": [{"name": "a"}]})", "",
     "connections.probe", "finds no object"},
    // A slot pointed at the wrong screen (the HUD's slot at the tab bar) stops the load at once.
    {"connection to an object without the slot's interface",
     R"({"connections": {"probe": "@/Canvas/tabs"}, "objects": [{"name": "Canvas", "children": [{"name": "tabs", "components": [{"type": "Label"}]}]}]})",
     "Canvas/tabs", "connections.probe", "without a scenetest::ProbeHook"},
    {"connections that are no map", R"({"connections": ["@/a"], "objects": [{"name": "a"}]})", "", "connections",
     "{\"slot\": \"@/path\""},
    {"connections in an included file", R"({"objects": [{"name": "a", "children": [{"include": "slot"}]}]})", "a",
     "include", "has connections", R"({"connections": {"probe": "@/a"}, "object": {"name": "slot"}})"},
    {"missing template", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "spawn": "bullet"}]}]})", "a",
     "Probe.spawn", "bullet"},
    {"instance sets a path it lacks",
     R"({"objects": [{"name": "a", "children": [{"include": "slot", "set": {"nozzle/Probe.speed": 1}}]}]})", "a/slot",
     "set.nozzle/Probe.speed", "no object \"nozzle\"", kSlot},
    {"instance sets a key the component lacks",
     R"({"objects": [{"name": "a", "children": [{"include": "slot", "name": "s", "set": {"Probe.sped": 1}}]}]})", "a/s",
     "set.Probe.sped", "unknown key", kSlot},
    {"instance sets a component the object lacks",
     R"({"objects": [{"include": "slot", "set": {"muzzle/Label.text": "x"}}]})", "slot", "set.muzzle/Label.text",
     "has no Label", kSlot},
    {"instance sets an unknown key of an object",
     R"({"objects": [{"include": "slot", "set": {"muzzle": {"colour": "#fff"}}}]})", "slot", "set.muzzle.colour",
     "active, position", kSlot},
    {"instance sets a value of the wrong kind", R"({"objects": [{"include": "slot", "set": {"Probe.speed": "fast"}}]})",
     "slot", "set.Probe.speed", "number", kSlot},
    {"instance sets a position of the wrong kind",
     R"({"objects": [{"include": "slot", "set": {"caption": {"position": "up"}}}]})", "slot", "set.caption.position",
     "[x, y]", kSlot},
    {"instance sets a reference to a non-path", R"({"objects": [{"include": "slot", "set": {"Probe.label": 5}}]})", "slot",
     "set.Probe.label", "@path", kSlot},
    {"instance sets a reference of the wrong type",
     R"({"objects": [{"include": "slot", "set": {"Probe.label": "@muzzle"}}]})", "slot", "set.Probe.label",
     "which has no engine::Label", kSlot},
    {"instance sets a reference to nothing", R"({"objects": [{"include": "slot", "set": {"Probe.target": "@~/x"}}]})",
     "slot", "set.Probe.target", "finds no object", kSlot},
    {"set is not an object", R"({"objects": [{"include": "slot", "set": ["Probe.speed", 1]}]})", "slot", "set",
     "expected {", kSlot},
    {"instance sets the type", R"({"objects": [{"include": "slot", "set": {"Probe.type": "Label"}}]})", "slot",
     "set.Probe.type", "type", kSlot},
    {"instance of a file of several objects", R"({"objects": [{"include": "slot", "set": {"one": {"active": false}}}]})",
     "", "include", "file of one object", kList},
    {"inline template of a file of several objects",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "spawn": {"object": {"include": "slot"}}}]}]})", "a",
     "Probe.spawn", "one object", kList},
    {"instance includes itself",
     R"({"object": {"name": "m", "children": [{"include": "main", "name": "again", "set": {"Probe.speed": 2}}]}})", "m",
     "include", "circle"},
    {"the root of a file of several objects",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "@~"}]}]})", "a", "Probe.target",
     "list of objects"},
    {"a path from the file's root to nothing",
     R"({"object": {"name": "a", "components": [{"type": "Probe", "target": "@~/b"}]}})", "a", "Probe.target",
     "finds no object"},
};

}  // namespace

// Loads each row as main.json and compares the file, object path, key and message of the
// SceneError it throws. The file expected is main.json even in the rows that also write slot.json,
// because there the including file asks for something the included one cannot give.
TEST(SceneError, EachFaultNamesTheFileTheObjectAndTheKey) {
  for (const Case& c : kCases) {
    // Built inside the loop, so a row gets its own fixture and whatever an earlier row managed to
    // load before failing is gone.
    SceneFixture fx;
    fx.files.write("main.json", c.file);
    // Written before the load, which has to find it. Rows without a second file leave this null,
    // and "missing include" depends on its hud.json never being written.
    if (c.included) fx.files.write("slot.json", c.included);
    try {
      fx.load("main");
      // ADD_FAILURE records the failure and carries on, so the remaining rows still run; FAIL
      // would return from the test here. An exception of another type is not caught below and does
      // end the loop.
      ADD_FAILURE() << c.what << ": loaded without complaint";
    } catch (const SceneError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.file(), (fx.files.dir() / "main.json").string()) << c.what << ": " << message;
      EXPECT_EQ(e.objectPath(), c.objectPath) << c.what << ": " << message;
      EXPECT_EQ(e.key(), c.key) << c.what << ": " << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message;
      // The check on file() compares the full path; this one makes sure the text a person reads
      // names the file too.
      EXPECT_NE(message.find("main.json"), std::string::npos) << c.what << ": " << message;
    }
  }
}

// The counterpart of the table's include rows: here the included file is itself at fault, so
// file() must give hud.json although main.json was loaded. The object path still starts at the
// loaded scene's top and runs through the include: Canvas, then the included root HUD, then x.
TEST(SceneError, AFaultInAnIncludedFileNamesThatFile) {
  SceneFixture fx;
  fx.files.write("hud.json", R"({"object": {"name": "HUD", "children": [{"name": "x", "components": [{"type": "Nope"}]}]}})");
  fx.files.write("main.json", R"({"objects": [{"name": "Canvas", "children": [{"include": "hud"}]}]})");
  try {
    fx.load("main");
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), (fx.files.dir() / "hud.json").string());
    EXPECT_EQ(e.objectPath(), "Canvas/HUD/x");
  }
}

// Neither file includes itself, so comparing a file with its direct parent would miss this circle.
// One include is spelled "b.json" and the other "a", so both spellings must lead to the same file
// for the repeat to be noticed.
TEST(SceneError, IncludesThatGoRoundThroughOtherFilesAreRefused) {
  SceneFixture fx;
  fx.files.write("a.json", R"({"objects": [{"include": "b.json"}]})");
  fx.files.write("b.json", R"({"objects": [{"name": "x", "children": [{"include": "a"}]}]})");
  try {
    fx.load("a");
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    // The chain runs from the file loaded to the one that repeats, so the message shows which
    // includes form the circle.
    EXPECT_NE(std::string(e.what()).find("a.json -> b.json -> a.json"), std::string::npos) << e.what();
  }
}

// Calls readSceneFile directly, with no engine or library around it. The good file is read first,
// which shows that the refusals further down come from the path or the cap and not from the
// folder.
TEST(SceneFile, OnlyRegularFilesUnderTheCapAreRead) {
  scenetest::SceneFolder files;
  files.write("ok.json", R"({"objects": []})");
  EXPECT_TRUE(readSceneFile(files.dir() / "ok.json").contains("objects"));

  const auto fifo = files.dir() / "fifo.json";
  // Nothing ever writes to this pipe. A plain open for reading would wait for a writer, so a
  // reader that opened it before checking its kind would hang the test instead of failing it. The
  // ASSERT stops at once if the pipe cannot be made, as its row would then test a missing file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Local to this test, where it hides the Case above. The cap is set per row so that a tiny file
  // can exceed it: ok.json holds 15 characters against a cap of 8. /dev/zero never reaches an end,
  // so reading until end of file would not finish.
  struct Case {
    std::filesystem::path path;
    std::size_t cap;
    const char* mentions;
  } cases[] = {
      {fifo, kSceneFileSizeCap, "not a regular file"},
      {"/dev/zero", kSceneFileSizeCap, "not a regular file"},
      {files.dir(), kSceneFileSizeCap, "folder"},
      {files.dir() / "ok.json", 8, "more than the 8 allowed"},
      {files.dir() / "absent.json", kSceneFileSizeCap, "no such file"},
  };
  for (const Case& c : cases) {
    try {
      readSceneFile(c.path, c.cap);
      ADD_FAILURE() << c.path << " was read";
    } catch (const SceneError& e) {
      // The path must come back as it was passed in, for the folder and the absent file as well.
      EXPECT_EQ(e.file(), c.path.string());
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

// Leaves out the cap argument to exercise the default, which must therefore stay below 4 GiB for
// this test to pass.
TEST(SceneFile, TheDefaultCapRefusesAHugeFileWithoutReadingIt) {
  scenetest::SceneFolder files;
  const auto big = files.dir() / "big.json";
  // Creates the file empty first, because resize_file only changes a file that already exists. The
  // 4 is widened before the shift, since 4 << 30 is 4294967296 and overflows a 32-bit int.
  files.write("big.json", "");
  // A sparse file: large to stat, no disk used.
  std::filesystem::resize_file(big, std::uintmax_t{4} << 30);
  try {
    readSceneFile(big);
    FAIL() << "read";
  } catch (const SceneError& e) {
    // The message must quote the full size, which a reader that merely stopped on reaching its cap
    // would not know.
    EXPECT_NE(std::string(e.what()).find("4294967296 bytes"), std::string::npos) << e.what();
  }
}
