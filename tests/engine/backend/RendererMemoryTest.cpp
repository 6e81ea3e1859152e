/*
 * Checks how an OpenGL answer is remembered between runs and when it may be used again. The answer
 * is stored as lines of text together with checks on the machine: environment variables, device
 * nodes and driver libraries. Recalling it computes the checks afresh for the stored libraries and
 * gives the answer back only if they all match. The later tests use real files in a temporary
 * folder, and small shell scripts that play the part of the probe program.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/backend/RendererMemory.h"
#include "engine/backend/sdl/OpenGlProbe.h"

using engine::OpenGlAnswer;
namespace fs = std::filesystem;

namespace {
const OpenGlAnswer kLlvmpipe{"llvmpipe (LLVM 15.0.6, 256 bits)",
                             "4.5 (Compatibility Profile) Mesa 22.3.6",
                             {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0"}};

// Takes the place of the real checks. The result depends only on the library list, so remembering
// and recalling see the same machine.
std::vector<std::string> sameMachine(const std::vector<std::string>& libraries) {
  std::vector<std::string> checks{"check env DISPLAY=:0", "check devices renderD128"};
  for (const auto& l : libraries) checks.push_back("check library " + l + " size 1");
  return checks;
}
std::vector<std::string> updatedDriver(const std::vector<std::string>& libraries) {
  auto checks = sameMachine(libraries);
  // Turns the last library's size 1 into size 10, the only difference from sameMachine().
  checks.back() += "0";
  return checks;
}

struct Folder {
  fs::path path;
  Folder() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/velorine-renderer-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() {
    // With an error code the removal does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path write(const std::string& name, const std::string& text, bool executable = false) const {
    // The temporary stream closes at the end of this statement, so the text is complete before
    // anyone reads it, and a script is no longer open for writing when it is started.
    std::ofstream(path / name, std::ios::trunc) << text;
    if (executable) fs::permissions(path / name, fs::perms::owner_all);
    return path / name;
  }
};
}  // namespace

TEST(RendererMemory, AnAnswerIsRecalledWhileItsChecksHold) {
  const std::string kept = engine::rememberedOpenGl(kLlvmpipe, sameMachine(kLlvmpipe.libraries));
  const auto recalled = engine::recallOpenGl(kept, sameMachine);
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->renderer, kLlvmpipe.renderer);
  EXPECT_EQ(recalled->version, kLlvmpipe.version);
  EXPECT_EQ(recalled->libraries, kLlvmpipe.libraries);
  EXPECT_FALSE(engine::recallOpenGl(kept, updatedDriver)) << "a changed driver library is asked again";
}

TEST(RendererMemory, DamagedOrForeignTextIsNoAnswer) {
  const std::string good = engine::rememberedOpenGl(kLlvmpipe, sameMachine(kLlvmpipe.libraries));
  // Each text breaks one rule of the format: header, version, a renderer that is not empty, and
  // exactly the checks computed now, no fewer and no more. The last one needs its length given
  // because it begins with a null character.
  const std::string cases[] = {
      "",
      "renderer llvmpipe\n",                                         // the probe's lines without the header
      "velorine opengl 1\n",                                         // no renderer
      "velorine opengl 2\nrenderer llvmpipe\n",                      // another format
      "velorine opengl 1\nrenderer \ncheck env DISPLAY=:0\n",        // an empty renderer
      good.substr(0, good.find("check devices")),                    // cut short: a check is missing
      good + "check env EXTRA=1\n",                                  // a check more than now
      std::string("\x00\xff garbage", 10),
  };
  for (const auto& text : cases) EXPECT_FALSE(engine::recallOpenGl(text, sameMachine)) << text;
}

TEST(RendererMemory, ALineBreakInAStringCannotForgeALine) {
  // The format has one entry per line, so a break kept in a string would be read back as a check
  // or a library of its own. Breaks become spaces instead, and the library list stays empty.
  const OpenGlAnswer forged{"evil\ncheck env DISPLAY=:0", "1\nlibrary /tmp/x", {}};
  const auto parsed = engine::parseOpenGlAnswer(engine::formatOpenGlAnswer(forged));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->renderer, "evil check env DISPLAY=:0");
  EXPECT_EQ(parsed->version, "1 library /tmp/x");
  EXPECT_TRUE(parsed->libraries.empty());
}

TEST(RendererMemory, ChecksFollowTheDriverFilesAndTheVariables) {
  Folder folder;
  const fs::path library = folder.write("fake_dri.so", "one");
  const auto before = engine::openGlChecks({library.string()});
  EXPECT_EQ(engine::openGlChecks({library.string()}), before) << "nothing changed";

  // The file grows from 3 to 15 bytes, so the change shows in its size even if the clock has
  // hardly moved.
  folder.write("fake_dri.so", "a longer driver");
  EXPECT_NE(engine::openGlChecks({library.string()}), before) << "an updated library";
  const auto updated = engine::openGlChecks({library.string()});

  ASSERT_EQ(setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1), 0);
  const auto forced = engine::openGlChecks({library.string()});
  // The environment belongs to the whole process, so the variable is removed before the next
  // checks and tests can see it.
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
  EXPECT_NE(forced, updated) << "a variable that steers Mesa";

  fs::remove(library);
  const auto gone = engine::openGlChecks({library.string()});
  EXPECT_NE(gone, updated);
  // A library that has gone still gets its line, marked as missing, so the checks differ without
  // an exception.
  EXPECT_NE(gone.back().find("missing"), std::string::npos) << gone.back();
}

TEST(RendererMemory, TheDataFolderFileIsRecalledUntilTheDriverChanges) {
  Folder folder;
  const fs::path library = folder.write("fake_dri.so", "one");
  const OpenGlAnswer answer{"llvmpipe", "4.5", {library.string()}};
  const fs::path file = folder.path / "renderer.txt";
  // A missing file is the normal state of a first run and simply gives no answer.
  EXPECT_FALSE(engine::recallOpenGlFile(file)) << "nothing remembered yet";
  std::string why;
  ASSERT_TRUE(engine::rememberOpenGlFile(file, answer, &why)) << why;
  const auto recalled = engine::recallOpenGlFile(file);
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->renderer, "llvmpipe");

  // Four bytes in place of three, so the stored library check no longer holds.
  folder.write("fake_dri.so", "two!");
  EXPECT_FALSE(engine::recallOpenGlFile(file)) << "the driver was updated";
  fs::remove(file);
  // With a folder under that name, reading and writing both have to fail by their return value.
  fs::create_directory(file);
  EXPECT_FALSE(engine::recallOpenGlFile(file)) << "a folder in its place";
  EXPECT_FALSE(engine::rememberOpenGlFile(file, answer, &why));
}

// The window's side of the probe, with small programs standing in for the probe.
TEST(OpenGlProbeRun, AnswersComeBackOrTimeOut) {
  Folder folder;
  struct Case {
    const char* script;  // empty: no such program
    int timeoutMs;
    bool answered;
    const char* why;
  } cases[] = {
      {"#!/bin/sh\nprintf 'renderer llvmpipe (LLVM 15)\\nversion 4.5\\nlibrary /usr/lib/x.so\\n'\n", 5000, true, ""},
      {"#!/bin/sh\necho 'no OpenGL here' >&2\nexit 1\n", 5000, false, "found no OpenGL"},
      {"#!/bin/sh\nexec sleep 30\n", 200, false, "no answer within 200 ms"},
      {"", 5000, false, "could not be started"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "probe" + std::to_string(n++);
    // For the empty script nothing is written, so the path leads to no program.
    const fs::path program = *c.script ? folder.write(name, c.script, true) : folder.path / name;
    const auto started = std::chrono::steady_clock::now();
    engine::OpenGlProbeRun run(program);
    std::string why;
    const auto answer = run.answer(std::chrono::milliseconds(c.timeoutMs), why);
    EXPECT_EQ(answer.has_value(), c.answered) << c.script;
    // An empty expected text is found in any string, so the successful row asks nothing of why.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // The limit is below both the 5000 ms timeouts and the 30 s sleep, so a quick failure must not
    // wait out its timeout either. The script uses exec so that the sleep takes over the shell's
    // process and stopping that process ends it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << "a stuck probe is stopped";
    if (answer) {
      // The word before the first space names the entry; the rest of the line, spaces included, is
      // its value.
      EXPECT_EQ(answer->renderer, "llvmpipe (LLVM 15)");
      EXPECT_EQ(answer->libraries, std::vector<std::string>{"/usr/lib/x.so"});
    }
  }
}

TEST(RendererMemory, OnlyACardARenderNodeOrAnNvidiaDeviceCanDraw) {
  struct Case {
    std::vector<std::string> nodes;
    bool gpu;
  } cases[] = {
      {{}, false},
      {{"by-path"}, false},
      {{"by-path", "card0"}, true},
      {{"renderD128"}, true},
      {{"nvidia0"}, true},
  };
  // One matching name is enough, as with card0 beside by-path, while by-path alone or an empty
  // list means there is no device to draw with.
  for (const auto& c : cases) EXPECT_EQ(engine::anyGpuDevice(c.nodes), c.gpu) << testing::PrintToString(c.nodes);
}
