#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsService.h"
#include "sdk/LoggedEvent.h"

namespace engine {
class Engine;
}

namespace sdk {

// Analytics on this machine: every event and user property becomes one JSON line appended to
// analytics.jsonl in the data folder. Lines are batched in memory and written when the batch is
// full, when the app loses focus or quits, and when the service goes away; a failed write keeps
// the lines for the next try.
class LocalAnalytics : public AnalyticsService {
 public:
  using Poster = std::function<void(std::function<void()>)>;

  struct Config {
    // Empty keeps everything in memory (the dependency check then passes).
    std::filesystem::path file;
    Poster post;
    // Seconds stamped on each line; the engine's real time, so headless runs repeat exactly.
    std::function<double()> clock;
    std::size_t batchSize = 32;
    // The log is started afresh before a write would take it past this size (0: never); the
    // older logs are kept as analytics.jsonl.1 (the latest) up to .keptFiles. About 100 KB a
    // game-hour: a file holds some ten hours of play.
    std::uint64_t maxFileBytes = 1u << 20;
    std::size_t keptFiles = 3;
  };

  static constexpr const char* kFileName = "analytics.jsonl";

  explicit LocalAnalytics(Config config);
  ~LocalAnalytics() override;

  // Set up from the running engine: <dataDir>/analytics.jsonl, its main-thread queue and clock.
  static std::unique_ptr<LocalAnalytics> fromEngine(engine::Engine& eng);

  // Available when the log file can be opened for appending (its folder is created if needed).
  void checkAndFixDependencies(DependencyDone done) override;
  void initializeApp() override { appInitialized_ = true; }

  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  void logEvent(const std::string& name, const std::string& parameter, std::int32_t value) override;
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void setUserProperty(const std::string& name, const std::string& value) override;
  std::string achievementIdParameterName() const override { return "achievement_id"; }
  void flush() override;

  // The latest events of this run (at most kKeptEvents), in order, with their parameters in the
  // order given. The log file has them all; memory keeps only these, however long the session,
  // as their lines in room made once (kKeptBytes), so that an event allocates nothing.
  static constexpr std::size_t kKeptEvents = 4096;
  static constexpr std::size_t kKeptBytes = kKeptEvents * 160;
  std::deque<LoggedEvent> events() const;
  // Events of this run no longer kept in memory.
  std::size_t eventsDropped() const { return eventsDropped_; }
  // The same as JSON for the automation dump: [{"name", "parameters": {...}, "time"}, ...].
  nlohmann::json loggedEvents() const;
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  // Lines written to the batch but not yet to the file.
  std::size_t pendingLines() const { return pendingLines_; }
  bool appInitialized() const { return appInitialized_; }
  const Config& config() const { return config_; }

 private:
  void record(const std::string& name, const AnalyticsParameter* parameters, std::size_t count);
  void rotate() const;
  void queueLine(std::string_view line);
  // Keeps an event's line in memory, letting the oldest go when there is no room.
  void keep(std::string_view line);
  double now() const { return config_.clock ? config_.clock() : 0.0; }

  Config config_;
  // Lines of the kept events: spans of store_, oldest first, in a ring of kKeptEvents.
  struct Span {
    std::uint32_t at = 0, size = 0;
  };
  std::unique_ptr<char[]> store_;
  std::vector<Span> kept_;
  std::size_t oldest_ = 0, keptCount_ = 0;
  std::size_t eventsDropped_ = 0;
  std::map<std::string, std::string> userProperties_;
  // The line being written, and the lines not yet in the file (each ending in '\n').
  std::string line_;
  std::string batch_;
  std::size_t pendingLines_ = 0;
  bool appInitialized_ = false;
  // One warning per run of failed writes, not one per batch.
  bool writeFailureReported_ = false;
};

}  // namespace sdk
