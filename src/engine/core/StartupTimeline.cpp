/*
 * Measures a start-up in milliseconds since the process was exec'd and the CPU cost of the frames
 * that follow. The exec moment is worked out once and the later times are taken against it.
 * Milestones go through a mutex into a list and on to an optional sink, while the frame counters
 * are plain fields outside that mutex, so one thread should count frames and read the summary.
 */
#include "engine/core/StartupTimeline.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

double monotonicMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The exec moment on the CLOCK_MONOTONIC scale.
double execMoment() {
  if (const char* stamp = std::getenv("VELORINE_EXEC_NS"); stamp && *stamp) {
    char* end = nullptr;
    double ns = std::strtod(stamp, &end);
    // The whole text must be a positive number, so "5000000000" gives 5000 ms, while "12x" falls
    // through to the kernel's start time.
    if (end && *end == '\0' && ns > 0) return ns / 1e6;
  }
  // Field 22 of /proc/self/stat: the start time in clock ticks after boot (the command name in
  // field 2 may hold spaces, so fields are counted after its closing parenthesis).
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last parenthesis is taken, since the command name may contain some itself.
  auto close = text.rfind(')');
  if (close == std::string::npos) return monotonicMs(CLOCK_MONOTONIC);
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  // The first field after the name is number 3, hence the start index.
  for (int index = 3; fields >> field; ++index)
    if (index == 22) {
      ticks = std::strtoull(field.c_str(), nullptr, 10);
      break;
    }
  // The ticks count from boot with suspended time included, so they are compared with
  // CLOCK_BOOTTIME. At 100 ticks a second, 12345 ticks are 123450 ms; a boot clock at 123700 ms
  // gives an age of 250 ms.
  const double sinceStart = monotonicMs(CLOCK_BOOTTIME) - double(ticks) * 1e3 / double(sysconf(_SC_CLK_TCK));
  return monotonicMs(CLOCK_MONOTONIC) - sinceStart;
}

std::string formatMs(double ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f ms", ms);
  return buf;
}

}  // namespace

double StartupTimeline::sinceExec() {
  static const double exec = execMoment();
  return monotonicMs(CLOCK_MONOTONIC) - exec;
}

double StartupTimeline::processCpuMs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(ru.ru_utime) + ms(ru.ru_stime);
}

void StartupTimeline::setSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

bool StartupTimeline::printing() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(sink_);
}

void StartupTimeline::mark(const std::string& name, std::optional<double> ms) {
  const double when = ms.value_or(sinceExec());
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(mutex_);
    for (const auto& m : milestones_)
      if (m.first == name) return;
    milestones_.emplace_back(name, when);
    sink = sink_;
  }
  // Called with the mutex released, so a sink may itself use the timeline without a deadlock.
  if (sink) sink(name + " " + formatMs(when));
}

void StartupTimeline::note(const std::string& line) {
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink(line);
}

std::optional<double> StartupTimeline::at(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const auto& m : milestones_)
    if (m.first == name) return m.second;
  return std::nullopt;
}

void StartupTimeline::framePresented(double steadyAfterMs) {
  ++frames_;
  if (steadyFrom_ < 0 && sinceExec() > steadyAfterMs) {
    steadyFrom_ = frames_;
    steadyCpu_ = processCpuMs();
  }
}

std::optional<double> StartupTimeline::steadyCpuPerFrame() const {
  // Also keeps the division below from dividing by zero on the frame that starts the count.
  if (steadyFrom_ < 0 || frames_ <= steadyFrom_) return std::nullopt;
  // The starting frame is left out: from frame 120 to frame 620 the CPU time is shared among 500
  // frames.
  return (processCpuMs() - steadyCpu_) / double(frames_ - steadyFrom_);
}

std::string StartupTimeline::summary() const {
  std::string text = "quit after " + std::to_string(frames_) + " frames";
  if (auto cpu = steadyCpuPerFrame()) {
    char buf[48];
    std::snprintf(buf, sizeof buf, ", cpu %.2f ms per frame", *cpu);
    text += buf;
  }
  return text;
}

}  // namespace engine
