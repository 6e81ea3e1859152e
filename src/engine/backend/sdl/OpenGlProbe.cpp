/*
 * Finds out what OpenGL the machine has by running a program as a child that makes a tiny context
 * and prints what it sees. The child recognises its role by an environment variable, writes the
 * answer to standard output and exits; the parent reads it through a pipe under a deadline and
 * parses it. OpenGlProbeRun owns the child process and the pipe's read end, and gives both up when
 * the answer is in, on failure or on destruction.
 */
#include "engine/backend/sdl/OpenGlProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#if defined(__linux__)
extern char** environ;
#endif

namespace engine {
namespace {
// The shared objects of a GL driver among a process's mappings: the vendor-neutral dispatch, the
// vendor's GLX/EGL library, Mesa's DRI/gallium drivers and LLVM, NVIDIA's libraries.
bool isDriverLibrary(const std::string& path) {
  // For a path without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole text is
  // taken as the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  for (const char* part : {"_dri.so", "libgallium", "libGLX", "libEGL", "libGL.so", "libLLVM", "libnvidia-", "libglapi"})
    if (name.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> mappedDriverLibraries() {
  // A library is mapped in several pieces, one line each; the set folds them into one path and
  // puts the paths in a steady order.
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string path = line.substr(slash);
    if (isDriverLibrary(path)) found.insert(path);
  }
  return {found.begin(), found.end()};
}
}  // namespace

bool isOpenGlProbe() {
  const char* value = std::getenv(kOpenGlProbeVariable);
  return value && std::strcmp(value, "1") == 0;
}

int runOpenGlProbe() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "opengl probe: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // Fetched through SDL, so this code needs no link to an OpenGL library. Creating the context
  // also made it current, which glGetString needs.
  auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
  const GLubyte* renderer = getString ? getString(GL_RENDERER) : nullptr;
  const GLubyte* version = getString ? getString(GL_VERSION) : nullptr;
  int status = 1;
  if (renderer) {
    // Built while the context still exists: the strings belong to the driver and are copied here,
    // and its libraries are sure to be mapped now.
    OpenGlAnswer answer{reinterpret_cast<const char*>(renderer), version ? reinterpret_cast<const char*>(version) : "",
                        mappedDriverLibraries()};
    std::fputs(formatOpenGlAnswer(answer).c_str(), stdout);
    std::fflush(stdout);
    status = 0;
  } else {
    std::fprintf(stderr, "opengl probe: %s\n", SDL_GetError());
  }
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

#if defined(__linux__)
OpenGlProbeRun::OpenGlProbeRun(const std::filesystem::path& program) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes as its
  // standard output does not carry the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env;
  // An inherited setting is left out before the new one is added, as getenv in the child could
  // otherwise find the old value first.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kOpenGlProbeVariable, std::strlen(kOpenGlProbeVariable)) != 0) env.emplace_back(*e);
  env.push_back(std::string(kOpenGlProbeVariable) + "=1");
  std::vector<char*> envp;
  // Pointers are taken only once env is complete, because growing the vector could move the
  // strings they point into.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must let go of its write end, or read would never report the end of the output
  // after the child exits.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return;
  }
  pid_ = pid;
  fd_ = pipeFds[0];
}

OpenGlProbeRun::~OpenGlProbeRun() { stop(); }

// Can be called repeatedly, as both members go back to -1. The wait after the kill collects the
// child, which would otherwise remain as a zombie.
void OpenGlProbeRun::stop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

std::optional<OpenGlAnswer> OpenGlProbeRun::answer(std::chrono::milliseconds timeout, std::string& why) {
  if (pid_ <= 0) {
    why = "the probe could not be started";
    return std::nullopt;
  }
  const auto due = std::chrono::steady_clock::now() + timeout;
  std::string text;
  char buffer[4096];
  for (;;) {
    // Recomputed each round, so output arriving in pieces cannot stretch the limit: with 500 ms
    // allowed and 200 gone, poll waits at most 300.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      why = "the probe gave no answer within " + std::to_string(timeout.count()) + " ms";
      stop();
      return std::nullopt;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A timed-out poll goes back to the top, where the deadline test ends the loop.
    if (ready <= 0) continue;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the child has closed its output, the normal end of an answer.
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
    if (text.size() > (64u << 10)) {
      why = "the probe wrote more than an answer";
      stop();
      return std::nullopt;
    }
  }
  // The exit status is collected but not consulted; the text decides, and a probe that failed
  // before printing leaves no renderer line.
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Cleared so that a later stop() cannot signal a process that has since been given the same
  // number.
  pid_ = -1;
  close(fd_);
  fd_ = -1;
  auto answer = parseOpenGlAnswer(text);
  if (!answer) why = "the probe found no OpenGL";
  return answer;
}

#else
// Elsewhere the window asks the accelerated renderer itself (see probeFits in SdlBackend.cpp).
OpenGlProbeRun::OpenGlProbeRun(const std::filesystem::path&) {}
OpenGlProbeRun::~OpenGlProbeRun() = default;
void OpenGlProbeRun::stop() {}
// Gives the same result as a failed start on Linux, so a caller can handle both alike.
std::optional<OpenGlAnswer> OpenGlProbeRun::answer(std::chrono::milliseconds, std::string& why) {
  why = "the probe could not be started";
  return std::nullopt;
}
#endif

}  // namespace engine
