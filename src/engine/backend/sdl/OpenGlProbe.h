#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/RendererMemory.h"

namespace engine {

// The probe's own side (isOpenGlProbe, runOpenGlProbe) is declared in Backend.h.

// The window's side: runs program as the probe, the answer coming back through a pipe while the
// caller goes on with its own start.
class OpenGlProbeRun {
 public:
  explicit OpenGlProbeRun(const std::filesystem::path& program);
  ~OpenGlProbeRun();  // a probe not waited for is stopped
  OpenGlProbeRun(const OpenGlProbeRun&) = delete;
  OpenGlProbeRun& operator=(const OpenGlProbeRun&) = delete;

  // The answer, waiting at most timeout for it; nothing when the probe could not start, found no
  // OpenGL or took longer (it is then stopped). why says which.
  std::optional<OpenGlAnswer> answer(std::chrono::milliseconds timeout, std::string& why);

 private:
  void stop();
#if defined(__linux__)
  // The probe's process and the read end of its pipe; elsewhere there is no probe to run.
  int pid_ = -1;
  int fd_ = -1;
#endif
};

}  // namespace engine
