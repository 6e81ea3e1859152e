#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace services_test {
namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("velorine-services-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<nlohmann::json> readJsonLines(const fs::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Captures warnings and errors for the lifetime of the object.
class LogCapture {
 public:
  LogCapture() {
    engine::log::setSink([this](engine::log::Level level, std::string_view text) {
      std::lock_guard lock(mutex_);
      messages_.emplace_back(level, std::string(text));
    });
  }
  ~LogCapture() { engine::log::setSink({}); }
  std::vector<std::string> of(engine::log::Level level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [l, t] : messages_)
      if (l == level) out.push_back(t);
    return out;
  }
  std::vector<std::string> warnings() const { return of(engine::log::Level::Warning); }
  std::vector<std::string> errors() const { return of(engine::log::Level::Error); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<engine::log::Level, std::string>> messages_;
};

// A resource folder with the repository's settings.json, its "remote_config" entry replaced (or
// removed when remoteConfig is null), and an engine on it with its own data folder.
struct EngineOnTempDirs {
  TempDir resources;
  TempDir data;
  std::unique_ptr<engine::Engine> eng;

  explicit EngineOnTempDirs(const nlohmann::json& remoteConfig, fs::path dataDir = {}) {
    auto settings = nlohmann::json::parse(readText(fs::path(VELORINE_TEST_SOURCE_DIR) / "data" / "settings.json"));
    if (remoteConfig.is_null())
      settings.erase("remote_config");
    else
      settings["remote_config"] = remoteConfig;
    writeText(resources / "settings.json", settings.dump(2));
    eng = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{
        .resourceDir = resources.path(), .dataDir = dataDir.empty() ? data.path() : dataDir, .seed = 1});
  }
  // The engine for a later run on the same folders (the old one goes first: one per process).
  void restart() {
    auto config = eng->config();
    eng.reset();
    eng = std::make_unique<engine::EngineWithModules>(config);
  }
};

// Steps frames (1/60 s each) until done() holds, giving worker threads real time to finish.
// False when it did not happen within wallSeconds.
inline bool stepUntil(engine::Engine& eng, const std::function<bool()>& done, double wallSeconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    eng.step(1.0 / 60.0);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace services_test
