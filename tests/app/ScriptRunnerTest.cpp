/*
 * Plays short scripts through ScriptRunner on an engine inside the test process and checks the
 * frames spent, the input delivered, the objects clicked and the error texts. The fixture owns the
 * engine and the hooks through which the runner steps frames and presses buttons; run() parses and
 * plays a script, and errorOf() turns a ScriptError into text. Each test gets a fresh engine, but
 * several runs within one test share it, so frame counts and clicks add up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTestScene.h"

using namespace app;

namespace {
// Adds up what the input reports at each update, so a press that stayed reported for a second
// frame would be counted twice.
struct TapCounter : engine::Component {
  int presses = 0, backs = 0;
  void update() override {
    presses += engine().input().pointerPressed();
    backs += engine().input().backPressed();
  }
};

struct Runner : ::testing::Test {
  engine::EngineWithModules eng;
  // This refers into eng, so eng must stay declared above it: members are built in the order they
  // are declared.
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> clicked;
  // The first hook advances the engine by one script frame. The last one answers a click: an empty
  // string means it was done, and other text is the reason that ends up in the script error.
  ScriptRunner::Hooks hooks{
      [this] { eng.step(ScriptRunner::kFrameSeconds); },
      [](const std::string&) { return std::string(); },
      [this](engine::Object& o) -> std::string {
        if (o.name() == "locked") return "not interactable";
        clicked.push_back(o.path());
        return "";
      }};
  // The runner is new on each call, so only the engine and the clicked list carry over. "t.txt" is
  // just the name that error messages begin with; no such file is read.
  void run(const std::string& text) { ScriptRunner(eng, hooks, "t.txt").run(parseScript(text, "t.txt")); }
  // Returns an empty string when the script runs through. Other exception types pass on and fail
  // the test.
  std::string errorOf(const std::string& text) {
    try {
      run(text);
    } catch (const ScriptError& e) {
      return e.what();
    }
    return "";
  }
};
}  // namespace

TEST_F(Runner, WaitOneSecondIsSixtyFramesAndTheDumpSaysSo) {
  auto dir = std::filesystem::temp_directory_path() / ("velorine-runner-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto out = (dir / "out.json").string();
  run("wait 1\ndump " + out + "\n");
  std::ifstream in(out);
  auto doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc["time"]["frames"], 60);
  // The game time is compared with a tolerance because it is reached in 60 floating-point steps.
  EXPECT_NEAR(doc["time"]["game"].get<double>(), 1.0, 1e-9);
  EXPECT_TRUE(doc["objects"].is_array());
  std::filesystem::remove_all(dir);
}

TEST_F(Runner, TapBackAndFocusReachTheGameAsInput) {
  auto& counter = scene.createObject("c").addComponent<TapCounter>();
  run("tap 100 200\nback\nfocus off\n");
  EXPECT_EQ(counter.presses, 1);
  EXPECT_EQ(counter.backs, 1);
  EXPECT_FALSE(eng.app().focused());
  // The tap at the top waits for the first frame, then one frame each for the tap and the back
  // key; from the loss of focus on the clock stands still.
  EXPECT_EQ(eng.time().frameCount(), 3);
}

TEST_F(Runner, SeveralTapsAtOnePlaceAllFallInOneFrame) {
  engine::Object& canvas = uitest::canvasObject(scene);
  uitest::CountedButton button;
  uitest::addCountedButton(canvas, "b", 540, 960, 200, 200, button);
  run("tap 540 960 3\n");
  EXPECT_EQ(button.clicks, 3);
  EXPECT_EQ(eng.time().frameCount(), 2) << "the first frame, then one frame for the three taps";
  // This second run adds a single frame, 2 + 1 = 3, since the wait for the first frame is already
  // over.
  run("tap 540 960\n");
  EXPECT_EQ(button.clicks, 4);
  EXPECT_EQ(eng.time().frameCount(), 3);
}

TEST_F(Runner, ClickFindsOneButtonOrSaysWhyNot) {
  // Two objects are named closeButton, so the bare name is ambiguous while the path with its
  // parent is not.
  auto& panel = scene.createObject("CostumePanel");
  panel.createChild("closeButton");
  scene.createObject("TeamPanel").createChild("closeButton");
  scene.createObject("hiddenPanel").createChild("go");
  // Only the parent is switched off, so "click go" shows that a button counts as hidden through
  // its parent.
  eng.findObject("hiddenPanel")->setActive(false);
  scene.createObject("locked");
  run("click CostumePanel/closeButton\n");
  EXPECT_EQ(clicked, (std::vector<std::string>{"CostumePanel/closeButton"}));

  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"wait 0\nclick nothing\n", "t.txt:2: click nothing: no object has that name or path"},
      {"click closeButton\n", "t.txt:1: click closeButton: the name is not unique"},
      {"click go\n", "t.txt:1: click go: the button is hidden"},
      {"click locked\n", "t.txt:1: click locked: not interactable"},
  };
  // rfind from position 0 tests for a prefix, so a message may say more after the expected text.
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.script).rfind(c.expected, 0), 0u) << errorOf(c.script);
}

TEST_F(Runner, QuitEndsTheScriptAndTellsTheGame) {
  run("quit\nwait 5\n");
  EXPECT_TRUE(eng.app().isQuitting());
  // "wait 5" would have added 300 frames at 60 a second, so a count of 1 shows it was not played.
  EXPECT_EQ(eng.time().frameCount(), 1);
}

// A dump goes only into a regular file, and a dump that could not be written stops the run.
TEST_F(Runner, ADumpThatCannotBeWrittenIsAScriptError) {
  auto dir = std::filesystem::temp_directory_path() / ("velorine-runner-bad-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  // Opening a fifo for writing blocks until a reader appears. A dump has to refuse it beforehand,
  // or this test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::ofstream(dir / "file") << "x";
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir / "folder").string(), "it is a folder"},
      {(dir / "fifo").string(), "not a regular file"},
      {"/dev/full", "not a regular file"},
      {(dir / "file" / "below.json").string(), "is not a folder"},
      {(dir / "missing" / "deeper" / "out.json").string(), "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error = errorOf("dump " + c.path + "\n");
    // The prefix holds the full path, so the error must name the very target the script gave.
    EXPECT_EQ(error.rfind("t.txt:1: dump: cannot write " + c.path, 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo")) << "left as it was";
  EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << "no folder is made";
  const std::string shot = errorOf("screenshot " + (dir / "missing" / "shot.png").string() + "\n");
  EXPECT_NE(shot.find("does not exist"), std::string::npos) << shot;
  EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << "no folder is made";

  // A full disk, as a file size limit makes it: the child reports whether the run failed.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The limit is set in a child because it would otherwise stay on the whole test process.
  // Ignoring SIGXFSZ makes an oversized write return an error instead of killing the child.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // 64 bytes is less than a dump needs, so the write starts and then fails partway.
    struct rlimit limit {64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child exits with 0 only if the error was reported and no full.json remains. _exit keeps
    // it from running the parent's remaining tests and cleanup.
    std::string error = errorOf("dump " + (dir / "full.json").string() + "\n");
    ::_exit(error.find("dump: cannot write") != std::string::npos && !std::filesystem::exists(dir / "full.json") ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // WIFEXITED comes first because a child ended by a signal has no exit status to read.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a failed write must stop the run, leaving no torn dump";
  std::filesystem::remove_all(dir);
}
