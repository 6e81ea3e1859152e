#include "sdk/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"

namespace sdk {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Opens the log for appending, creating its folder; -1 with errno set when that is impossible.
// Only ever a regular file: a link planted under its name is not followed, and a FIFO or device is
// neither waited on nor written to.
int openForAppend(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

std::uint64_t sizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

template <class Json>
Json parametersJson(const std::vector<AnalyticsParameter>& parameters) {
  Json out = Json::object();
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
  return out;
}

}  // namespace

LocalAnalytics::LocalAnalytics(Config config) : config_(std::move(config)) {
  if (config_.batchSize == 0) config_.batchSize = 1;
  // Without a main thread to answer on, the dependency check never answers: analytics stays silent.
  if (!config_.post) config_.post = [](std::function<void()>) {};
}

LocalAnalytics::~LocalAnalytics() { flush(); }

std::unique_ptr<LocalAnalytics> LocalAnalytics::fromEngine(engine::Engine& eng) {
  Config config;
  if (!eng.config().dataDir.empty()) config.file = eng.config().dataDir / kFileName;
  config.post = [](std::function<void()> work) {
    if (engine::Engine::hasCurrent()) engine::Engine::current().post(std::move(work));
  };
  config.clock = [] {
    return engine::Engine::hasCurrent() ? engine::Engine::current().time().realTime() : 0.0;
  };
  return std::make_unique<LocalAnalytics>(std::move(config));
}

void LocalAnalytics::checkAndFixDependencies(DependencyDone done) {
  DependencyStatus status = DependencyStatus::Available;
  std::string detail;
  if (!config_.file.empty()) {
    int fd = openForAppend(config_.file);
    if (fd < 0) {
      status = DependencyStatus::Unavailable;
      detail = "cannot write " + config_.file.string() + ": " + std::strerror(errno);
    } else {
      ::close(fd);
    }
  }
  // The answer comes later, as a real service's would.
  config_.post([done = std::move(done), status, detail] {
    if (done) done(status, detail);
  });
}

void LocalAnalytics::logEvent(const std::string& name) { record(name, {}); }

void LocalAnalytics::logEvent(const std::string& name, const std::string& parameter,
                              const std::string& value) {
  record(name, {AnalyticsParameter(parameter, value)});
}

void LocalAnalytics::logEvent(const std::string& name, const std::string& parameter, std::int32_t value) {
  record(name, {AnalyticsParameter(parameter, std::int64_t{value})});
}

void LocalAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  record(name, parameters);
}

void LocalAnalytics::setUserProperty(const std::string& name, const std::string& value) {
  userProperties_[name] = value;
  ordered_json line;
  line["time"] = now();
  line["utc"] = engine::utcStamp("%Y-%m-%dT%H:%M:%SZ");
  line["user_property"] = name;
  line["value"] = value;
  queueLine(std::move(line));
}

void LocalAnalytics::record(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  double t = now();
  ordered_json line;
  line["time"] = t;
  line["utc"] = engine::utcStamp("%Y-%m-%dT%H:%M:%SZ");
  line["name"] = name;
  line["parameters"] = parametersJson<ordered_json>(parameters);
  events_.push_back(LoggedEvent{name, std::move(parameters), t});
  if (events_.size() > kKeptEvents) {
    events_.pop_front();
    ++eventsDropped_;
  }
  queueLine(std::move(line));
}

void LocalAnalytics::queueLine(ordered_json line) {
  pending_.push_back(line.dump() + "\n");
  if (pending_.size() >= config_.batchSize) flush();
}

void LocalAnalytics::flush() {
  if (pending_.empty()) return;
  if (config_.file.empty()) {
    pending_.clear();
    return;
  }
  std::string batch;
  for (const auto& line : pending_) batch += line;
  int fd = openForAppend(config_.file);
  if (fd >= 0 && config_.maxFileBytes > 0 && sizeOf(fd) > 0 && sizeOf(fd) + batch.size() > config_.maxFileBytes) {
    ::close(fd);
    rotate();
    fd = openForAppend(config_.file);
  }
  bool ok = fd >= 0;
  const char* p = batch.data();
  size_t left = batch.size();
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (ok) {
    pending_.clear();
    writeFailureReported_ = false;
    return;
  }
  if (left < batch.size()) {
    // Part of the batch reached the file; keep only what did not, so nothing is written twice.
    size_t written = batch.size() - left;
    while (!pending_.empty() && written >= pending_.front().size()) {
      written -= pending_.front().size();
      pending_.erase(pending_.begin());
    }
    if (!pending_.empty() && written > 0) pending_.front().erase(0, written);
  }
  if (!writeFailureReported_) {
    writeFailureReported_ = true;
    engine::log::warning("analytics: cannot write " + config_.file.string() + "; " +
                         std::to_string(pending_.size()) + " lines kept for the next try");
  }
}

void LocalAnalytics::rotate() const {
  // analytics.jsonl becomes analytics.jsonl.1, the older ones move up one, and the oldest beyond
  // keptFiles goes.
  auto numbered = [&](std::size_t n) { return fs::path(config_.file.string() + "." + std::to_string(n)); };
  std::error_code ec;
  if (config_.keptFiles == 0) {
    fs::remove(config_.file, ec);
    return;
  }
  fs::remove(numbered(config_.keptFiles), ec);
  for (std::size_t n = config_.keptFiles; n > 1; --n) fs::rename(numbered(n - 1), numbered(n), ec);
  fs::rename(config_.file, numbered(1), ec);
}

nlohmann::json LocalAnalytics::loggedEvents() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : events_)
    out.push_back({{"name", e.name}, {"parameters", parametersJson<nlohmann::json>(e.parameters)}, {"time", e.time}});
  return out;
}

}  // namespace sdk
