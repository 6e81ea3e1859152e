/*
 * Turns an exception that stopped the game into a log line, a last save and a text file. capture()
 * gathers the message, the running work and the frame number into a plain value, and summary() and
 * text() format those fields. saveAndReport() drives the rest: it logs first, then runs three
 * rescue steps through attempt(), and last looks for a free file name in the data folder.
 */
#include "app/lib/CrashReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <exception>
#include <functional>

#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"
#include "engine/core/RunningWork.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// Runs one step of the rescue; a step that throws is logged and the next one still runs.
void attempt(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::log::error(std::string("after the crash, ") + what + " failed: " + e.what());
  } catch (...) {
    engine::log::error(std::string("after the crash, ") + what + " failed");
  }
}

// Creates a file that did not exist (never follows a link, never overwrites); -1 when it exists.
int createNew(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }

}  // namespace

CrashReport CrashReport::capture(engine::Engine& eng, std::string error) {
  CrashReport r;
  r.error = std::move(error);
  r.running = engine::RunningWork::describe();
  r.frame = eng.time().frameCount();
  return r;
}

std::string CrashReport::summary() const {
  std::string s = "the game stopped on an error it could not handle: ";
  s += error;
  if (!running.empty()) {
    s += " (while running ";
    s += running;
    s += ")";
  }
  return s;
}

std::string CrashReport::text() const {
  std::string t = "Velorine " VELORINE_VERSION " stopped on an error it could not handle.\nerror: ";
  t += error;
  t += "\nrunning: ";
  t += running.empty() ? std::string("(no routine, click, tween callback or contact)") : running;
  t += "\nframe: ";
  t += std::to_string(frame);
  t += "\ntime: ";
  t += engine::utcStamp("%Y-%m-%dT%H:%M:%SZ");
  t += "\nThe session was saved as on quitting.\n";
  return t;
}

fs::path CrashReport::saveAndReport(engine::Engine& eng) const {
  engine::log::error(summary());
  attempt("telling the game it quits", [&] { eng.requestQuit(); });
  attempt("saving the session", [] {
    // Without an instance there is nothing to save, and Instance() is not called.
    if (game::GameCenter::HasInstance()) game::GameCenter::Instance().Save();
  });
  attempt("writing the settings", [&] {
    // flush() tells of a failure by returning false, which attempt() would not notice, so it is
    // logged here.
    if (!eng.settings().flush()) engine::log::error("after the crash, the settings could not be written");
  });

  const fs::path& dir = eng.config().dataDir;
  if (dir.empty()) return {};
  const std::string base = "crash-" + engine::utcStamp("%Y%m%d-%H%M%S");
  const std::string body = text();
  // The stamp counts whole seconds, so a second report within one gets "-1" before ".txt", the
  // next "-2", up to "-99".
  for (int n = 0; n < 100; ++n) {
    std::string name = base;
    if (n > 0) name += '-' + std::to_string(n);
    name += ".txt";
    fs::path path = dir / name;
    int fd = createNew(path);
    if (fd < 0) {
      // Only a taken name is worth another try; a missing folder or a denied permission would fail
      // for the next name too.
      if (errno == EEXIST) continue;
      break;
    }
    bool ok = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    // close() stands first so that it runs even after a failed write; a short write or a failing
    // close counts as failure.
    ok = ::close(fd) == 0 && ok;
    if (!ok) break;
    engine::log::error("crash report written to " + path.string());
    return path;
  }
  engine::log::error("the crash report could not be written into " + dir.string());
  return {};
}

}  // namespace app
