#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"

// A fresh save folder per test, and optionally a resource folder of our own so a test can ship
// tables with known numbers. The engine can be restarted on the same save folder.
class StateTestEnv {
 public:
  StateTestEnv() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "state";
    for (char& c : name)
      if (c == '/') c = '_';
    // A binary run whole runs beside its cases run one by one, so it keeps its folders apart.
    const char* folder = std::getenv("VELORINE_TEST_DATA");
    root_ = std::filesystem::path(VELORINE_TEST_BINARY_DIR) / (folder && *folder ? folder : "test-data") / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(dataDir());
    resourceDir_ = std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "data";
  }

  std::filesystem::path dataDir() const { return root_ / "save"; }
  const std::filesystem::path& resourceDir() const { return resourceDir_; }
  std::filesystem::path prefsFile() const { return dataDir() / "prefs.json"; }

  // Uses a resource folder of the test's own, with the real settings.json copied in.
  void useOwnResources() {
    auto dir = root_ / "res";
    std::filesystem::create_directories(dir / "tables");
    std::filesystem::copy_file(resourceDir_ / "settings.json", dir / "settings.json",
                               std::filesystem::copy_options::overwrite_existing);
    resourceDir_ = dir;
  }
  void writeResource(const std::string& relative, const std::string& text) {
    auto p = resourceDir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  engine::Engine& start(std::uint64_t seed = 1) {
    engine_.reset();
    engine_ = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{
        .resourceDir = resourceDir_, .dataDir = dataDir(), .seed = seed, .headless = true});
    return *engine_;
  }
  // Ends the running engine without flushing, as a killed process would.
  void stop() { engine_.reset(); }
  engine::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path resourceDir_;
  std::unique_ptr<engine::Engine> engine_;
};
