/*
 * Sends messages to an installed sink, or to stderr when there is none, under one mutex that also
 * guards the switches and the sink.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::mutex gMutex;
bool gDebug = true;
bool gVerbose = false;
Sink gSink;

void emit(Level level, std::string_view message) {
  std::lock_guard lock(gMutex);
  if (gSink) {
    // Runs with gMutex held, so a sink must not log or call setSink: the mutex is not recursive.
    gSink(level, message);
    return;
  }
  const char* tag = level == Level::Debug ? "" : level == Level::Warning ? "warning: " : "error: ";
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}
}  // namespace

void setDebugEnabled(bool enabled) {
  std::lock_guard lock(gMutex);
  gDebug = enabled;
}
void setVerbose(bool verbose) {
  std::lock_guard lock(gMutex);
  gVerbose = verbose;
}
bool debugEnabled() {
  std::lock_guard lock(gMutex);
  return gDebug || gVerbose;
}
void debug(std::string_view message) {
  if (debugEnabled()) emit(Level::Debug, message);
}
void warning(std::string_view message) { emit(Level::Warning, message); }
void error(std::string_view message) { emit(Level::Error, message); }
void setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

}  // namespace engine::log
