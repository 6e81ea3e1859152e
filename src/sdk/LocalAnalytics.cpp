/*
 * Turns analytics events into JSON lines and sends each one two ways. record builds the line, keep
 * copies it into a fixed block of memory from which events() parses it back, and queueLine adds it
 * to a batch that flush appends to the log file. A flush comes when the batch is full, on request
 * and at destruction. What could not be written stays in the batch for the next try, and a log
 * that would outgrow its limit is rotated first. User properties go to the batch only.
 */
#include "sdk/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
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
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(file.c_str(), kFlags, 0644);
  // Only a missing folder earns a second try. If creating it fails, the second open fails too and
  // leaves the errno that callers see.
  if (fd < 0 && errno == ENOENT && file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fd = ::open(file.c_str(), kFlags, 0644);
  }
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno itself; checkAndFixDependencies puts this value into
    // its message.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// A failed fstat counts as size 0, which flush treats as an empty file that needs no rotation.
std::uint64_t sizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// Appends text as a JSON string: quoted, escaped, and any byte that does not belong to well-formed
// UTF-8 written as U+FFFD.
void appendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // The header has no step because each branch moves i on by the bytes it used up.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\b' ? "\\b" : c == '\f' ? "\\f" : nullptr;
      if (named) {
        out += named;
      } else {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // The length the lead byte promises, and the continuation bytes (with the shortest form and
      // the range of code points checked).
      const std::size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
      bool ok = n > 0 && i + n <= text.size();
      // The lead byte gives the top bits and each continuation byte adds six: C3 A9 starts as 3,
      // then 3 << 6 | 0x29 makes 0xE9.
      std::uint32_t cp = n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
      for (std::size_t k = 1; ok && k < n; ++k) {
        const auto d = static_cast<unsigned char>(text[i + k]);
        ok = (d >> 6) == 0x2;
        cp = cp << 6 | (d & 0x3f);
      }
      // Turns away overlong forms (C0 80 would decode to 0), values above 0x10ffff and the
      // surrogates, none of which are valid UTF-8.
      ok = ok && !(n == 2 && cp < 0x80) && !(n == 3 && cp < 0x800) && !(n == 4 && (cp < 0x10000 || cp > 0x10ffff)) &&
           !(cp >= 0xd800 && cp <= 0xdfff);
      if (ok) {
        out.append(text.data() + i, n);
        i += n;
      } else {
        out += "\xef\xbf\xbd";
        // Only one byte is skipped, so a good character right after a bad byte survives. A text
        // cut off after E2 82 yields two U+FFFD.
        ++i;
      }
    }
  }
  out += '"';
}

// Appends a number as JSON writes it: the shortest form that reads back the same, with ".0" on a
// whole number.
void appendNumber(std::string& out, double v) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) {
    out += "null";
    return;
  }
  out.append(buf, end);
  // 12 becomes 12.0, while 1.5 and 1e+30 already read as floating-point numbers.
  if (std::string_view(buf, std::size_t(end - buf)).find_first_of(".e") == std::string_view::npos) out += ".0";
}

void appendNumber(std::string& out, std::int64_t v) {
  // The longest value, the lowest 64-bit integer, takes 20 characters.
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, ec == std::errc() ? end : buf);
}

template <class Json>
Json parametersJson(const std::vector<AnalyticsParameter>& parameters) {
  Json out = Json::object();
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
  return out;
}

}  // namespace

LocalAnalytics::LocalAnalytics(Config config)
    : config_(std::move(config)), store_(new char[kKeptBytes]), kept_(kKeptEvents) {
  if (config_.batchSize == 0) config_.batchSize = 1;
  line_.reserve(1024);
  // A starting size only, at 256 bytes a line and at most 64 KiB: a batch of 20 reserves 5120
  // bytes. Longer batches still grow.
  batch_.reserve(std::min<std::size_t>(config_.batchSize, 256) * 256);
  // Without a main thread to answer on, the dependency check never answers: analytics stays silent.
  if (!config_.post) config_.post = [](std::function<void()>) {};
}

// The last chance for batched lines: those that cannot be written now are lost.
LocalAnalytics::~LocalAnalytics() { flush(); }

std::unique_ptr<LocalAnalytics> LocalAnalytics::fromEngine(engine::Engine& eng) {
  Config config;
  // Without a data folder the file stays empty: events are then kept in memory only and flush
  // discards the batch.
  if (!eng.config().dataDir.empty()) config.file = eng.config().dataDir / kFileName;
  config.post = [](std::function<void()> work) {
    // The engine is looked up at each call rather than captured, so these functions hold no
    // reference to it. Without a current engine the work is dropped.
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
    // A trial open, which creates the log and its folder if they are missing. Having no file
    // configured counts as available.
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
    // The posted work carries its own copies and nothing of this object, so it can run after the
    // object is gone.
    if (done) done(status, detail);
  });
}

void LocalAnalytics::logEvent(const std::string& name) { record(name, nullptr, 0); }

void LocalAnalytics::logEvent(const std::string& name, const std::string& parameter,
                              const std::string& value) {
  const AnalyticsParameter one(parameter, value);
  record(name, &one, 1);
}

void LocalAnalytics::logEvent(const std::string& name, const std::string& parameter, std::int32_t value) {
  const AnalyticsParameter one(parameter, std::int64_t{value});
  record(name, &one, 1);
}

void LocalAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  record(name, parameters.data(), parameters.size());
}

void LocalAnalytics::setUserProperty(const std::string& name, const std::string& value) {
  userProperties_[name] = value;
  ordered_json line;
  line["time"] = now();
  line["utc"] = engine::utcStamp("%Y-%m-%dT%H:%M:%SZ");
  line["user_property"] = name;
  line["value"] = value;
  // Not passed to keep, because events() expects a name and parameters in each kept line.
  queueLine(line.dump());
}

// The two times differ in source: "time" comes from the configured clock, "utc" from the system's.
// With a count of 0 the parameters pointer is not read, so it may be null.
void LocalAnalytics::record(const std::string& name, const AnalyticsParameter* parameters, std::size_t count) {
  // Written by hand into room kept from line to line: {"time":..,"utc":..,"name":..,"parameters":{..}}.
  char utc[32];
  const std::time_t wall = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&wall, &tm);
  const std::size_t utcLength = std::strftime(utc, sizeof utc, "%Y-%m-%dT%H:%M:%SZ", &tm);
  line_.clear();
  line_ += "{\"time\":";
  appendNumber(line_, now());
  line_ += ",\"utc\":";
  appendString(line_, std::string_view(utc, utcLength));
  line_ += ",\"name\":";
  appendString(line_, name);
  line_ += ",\"parameters\":{";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line_ += ',';
    appendString(line_, parameters[i].name);
    line_ += ':';
    // Texts are quoted and integers are not, which is how events() tells the two types apart
    // later.
    if (const auto* text = std::get_if<std::string>(&parameters[i].value))
      appendString(line_, *text);
    else
      appendNumber(line_, std::get<std::int64_t>(parameters[i].value));
  }
  line_ += "}}";
  keep(line_);
  queueLine(line_);
}

// Each line is stored in one piece so that events() can parse it in place. In a store of 100 bytes
// whose newest line ends at 90, a line of 20 goes to offset 0.
void LocalAnalytics::keep(std::string_view line) {
  if (line.size() > kKeptBytes) {
    // Lost to events() only: record still queues the line for the file.
    ++eventsDropped_;
    return;
  }
  const std::size_t size = line.size();
  // After the newest line, or from the start when it does not fit before the end.
  std::size_t at = 0;
  if (keptCount_ > 0) {
    const Span& newest = kept_[(oldest_ + keptCount_ - 1) % kKeptEvents];
    at = newest.at + newest.size;
    if (at + size > kKeptBytes) at = 0;
  }
  // The ranges exclude their ends, so a line at 0 to 20 and one starting at 20 do not overlap.
  auto overlaps = [&](const Span& s) { return s.at < at + size && at < s.at + s.size; };
  while (keptCount_ > 0 && (keptCount_ == kKeptEvents || overlaps(kept_[oldest_]))) {
    oldest_ = (oldest_ + 1) % kKeptEvents;
    --keptCount_;
    ++eventsDropped_;
  }
  std::copy(line.begin(), line.end(), store_.get() + at);
  // The table of spans is a ring: with 4 slots, oldest_ at 3 and 2 lines kept, the new one takes
  // slot (3 + 2) % 4 = 1.
  kept_[(oldest_ + keptCount_) % kKeptEvents] = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
  ++keptCount_;
}

// Parses the kept lines anew on each call, oldest first, and returns copies, so the result stays
// valid when later events push lines out.
std::deque<LoggedEvent> LocalAnalytics::events() const {
  std::deque<LoggedEvent> out;
  for (std::size_t k = 0; k < keptCount_; ++k) {
    const Span& s = kept_[(oldest_ + k) % kKeptEvents];
    const ordered_json line = ordered_json::parse(std::string_view(store_.get() + s.at, s.size));
    LoggedEvent e;
    e.name = line["name"].get<std::string>();
    e.time = line["time"].get<double>();
    for (const auto& [key, value] : line["parameters"].items()) {
      if (value.is_string())
        e.parameters.emplace_back(key, value.get<std::string>());
      else
        e.parameters.emplace_back(key, value.get<std::int64_t>());
    }
    out.push_back(std::move(e));
  }
  return out;
}

void LocalAnalytics::queueLine(std::string_view line) {
  batch_ += line;
  batch_ += '\n';
  ++pendingLines_;
  // After a failed flush the count can stay at the limit, so the next line tries again at once.
  if (pendingLines_ >= config_.batchSize) flush();
}

void LocalAnalytics::flush() {
  if (pendingLines_ == 0) return;
  if (config_.file.empty()) {
    batch_.clear();
    pendingLines_ = 0;
    return;
  }
  int fd = openForAppend(config_.file);
  // A limit of 0 turns rotation off, and an empty file is never rotated, so a batch larger than
  // the limit is still written. With a limit of 1000 and 900 bytes in the file, a batch of 100
  // still fits and one of 150 rotates.
  if (fd >= 0 && config_.maxFileBytes > 0 && sizeOf(fd) > 0 && sizeOf(fd) + batch_.size() > config_.maxFileBytes) {
    ::close(fd);
    rotate();
    // The log must be opened again, since its old file now has another name or is gone.
    fd = openForAppend(config_.file);
  }
  bool ok = fd >= 0;
  const char* p = batch_.data();
  size_t left = batch_.size();
  while (ok && left > 0) {
    // write may take only part of the batch, so p and left move on by what it accepted.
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
    batch_.clear();
    pendingLines_ = 0;
    writeFailureReported_ = false;
    return;
  }
  // Part of the batch may have reached the file; keep only what did not, so nothing is written twice.
  batch_.erase(0, batch_.size() - left);
  // Counted afresh, as a write can stop within a line: if 4 bytes of "ab\ncd\n" went out, "d\n"
  // remains and counts as one line.
  pendingLines_ = static_cast<std::size_t>(std::count(batch_.begin(), batch_.end(), '\n'));
  if (!batch_.empty() && batch_.back() != '\n') ++pendingLines_;
  // One warning for a run of failures; the next successful write arms it again.
  if (!writeFailureReported_) {
    writeFailureReported_ = true;
    engine::log::warning("analytics: cannot write " + config_.file.string() + "; " +
                         std::to_string(pendingLines_) + " lines kept for the next try");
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
  // Goes from the highest number down so that no file lands on one still to be moved. With
  // keptFiles 3, .3 is removed, .2 becomes .3, .1 becomes .2 and the log becomes .1. Errors are
  // ignored, as the numbered files do not exist at first.
  for (std::size_t n = config_.keptFiles; n > 1; --n) fs::rename(numbered(n - 1), numbered(n), ec);
  fs::rename(config_.file, numbered(1), ec);
}

// Covers the events still kept in memory, not what the log file holds.
nlohmann::json LocalAnalytics::loggedEvents() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : events())
    out.push_back({{"name", e.name}, {"parameters", parametersJson<nlohmann::json>(e.parameters)}, {"time", e.time}});
  return out;
}

}  // namespace sdk
