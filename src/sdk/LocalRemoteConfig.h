#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "sdk/RemoteConfigService.h"

namespace engine {
class Engine;
}

namespace sdk {

// The remote configuration on this machine: the "remote" values are a JSON object read from a
// file:// path or a loopback http:// server on a worker thread. Activated values are kept in the
// data folder, so the next run starts with them.
class LocalRemoteConfig : public RemoteConfigService {
 public:
  // Hands work to the main thread (the engine's post).
  using Poster = std::function<void(std::function<void()>)>;

  struct Config {
    // Empty: every fetch fails with a clear reason.
    std::string url;
    double timeoutSeconds = 5.0;
    // Relative file:// paths start here (the resource folder).
    std::filesystem::path baseDir;
    // Where activated values are kept; empty keeps them in memory only.
    std::filesystem::path activeFile;
    Poster post;
  };

  static constexpr const char* kActiveFileName = "remote_config_active.json";

  explicit LocalRemoteConfig(Config config);
  // Waits for a fetch still running (it ends within its timeout).
  ~LocalRemoteConfig() override;

  // Set up from the running engine: the "remote_config" entry of settings.json in its resource
  // folder, its data folder, and its main-thread queue.
  static std::unique_ptr<LocalRemoteConfig> fromEngine(engine::Engine& eng);

  void setDefaults(const Defaults& defaults) override;
  RemoteConfigValue getValue(const std::string& key) const override;
  // A second fetch while one is running fails at once (reported on the main thread).
  void fetch(FetchDone done) override;
  bool activate() override;
  void setValueCheck(ValueCheck check) override;

  const nlohmann::json& activatedValues() const { return activated_; }
  const Config& config() const { return config_; }

 private:
  void loadActivated();
  void saveActivated() const;
  bool keepOnlyAccepted(nlohmann::json& values, const nlohmann::json& previous) const;

  Config config_;
  std::map<std::string, nlohmann::json> defaults_;
  ValueCheck check_;
  nlohmann::json activated_ = nlohmann::json::object();
  nlohmann::json fetched_;
  bool hasFetched_ = false;
  std::thread worker_;
  std::atomic<bool> fetching_{false};
  // Completions posted by the worker check this, so a completion that arrives after the service
  // is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
