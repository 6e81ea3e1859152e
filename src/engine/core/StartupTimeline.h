#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// The milestones of a start-up (libraries loaded, window open, archive open, first frame, first
// interactive frame) in milliseconds since the process was exec'd, and the steady cost of a frame
// once the start-up is over. The app turns printing on with --timings; each milestone is then
// written as it happens ("timings: window 92.4 ms").
//
// The exec moment is VELORINE_EXEC_NS when set (CLOCK_MONOTONIC nanoseconds, written by
// bench/startup/exec_clock just before exec), else the start time the kernel keeps for the
// process, which comes in 10 ms steps.
class StartupTimeline : public EngineService {
 public:
  explicit StartupTimeline(Engine&) {}
  StartupTimeline() = default;

  // Milliseconds from the exec of this process to now.
  static double sinceExec();
  // CPU time of the whole process so far (every thread), in milliseconds.
  static double processCpuMs();

  // Milestones are passed to sink as they happen, one line each; {} stops printing.
  void setSink(std::function<void(const std::string&)> sink);
  bool printing() const;

  // Records a milestone the first time it is reached (later marks of the same name are ignored),
  // at ms since exec (default: now). Safe from any thread.
  void mark(const std::string& name, std::optional<double> ms = std::nullopt);
  // A line for the sink that is no milestone ("renderer software: ..."); nothing when not printing.
  void note(const std::string& line);
  // When the milestone was reached; nothing when it has not been.
  std::optional<double> at(const std::string& name) const;

  // Counts a presented frame. The CPU per frame is counted from the first frame after
  // steadyAfterMs since exec, so the start-up does not weigh in.
  void framePresented(double steadyAfterMs = 2000.0);
  std::int64_t frames() const { return frames_; }
  // CPU milliseconds per frame since the start-up was over; nothing before then.
  std::optional<double> steadyCpuPerFrame() const;
  // "quit after N frames, cpu X ms per frame" (without the CPU when there is no steady part).
  std::string summary() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, double>> milestones_;
  std::function<void(const std::string&)> sink_;
  std::int64_t frames_ = 0;
  std::int64_t steadyFrom_ = -1;
  double steadyCpu_ = 0.0;
};

}  // namespace engine
