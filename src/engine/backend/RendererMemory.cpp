/*
 * Stores an OpenGL answer as text next to a list of facts about the machine, and gives it back
 * only while those facts still read the same. Writing turns the answer and its checks into lines
 * under a header; reading tests the header, parses the answer, then recomputes the checks for the
 * libraries that answer names and compares the two lists. The check lines are compared as text, so
 * a change to their wording or order makes files written earlier stale.
 */
#include "engine/backend/RendererMemory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/RegularFile.h"
#include "engine/core/StoredSettings.h"

namespace engine {
namespace {
constexpr std::string_view kHeader = "velorine opengl 1";
constexpr std::uint64_t kMaxMemoryBytes = 64u << 10;

// One line of text: a value with a line break in it would forge the lines after it.
std::string oneLine(std::string_view text) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return out;
}

// A missing file gets a line too, so its later appearance changes the checks. Inode and nanosecond
// time tell apart a replacement of the same size, and as stat follows symbolic links, a link
// turned to another file shows as well.
std::string statLine(const std::string& what, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return what + " " + path + " missing";
  std::ostringstream line;
  line << what << ' ' << path << " inode " << st.st_ino << " size " << st.st_size << " mtime " << st.st_mtim.tv_sec
       << '.' << st.st_mtim.tv_nsec;
  return line.str();
}

// The socket an X display ":N" or ":N.S" (or "unix:N") listens on; empty for a display over TCP.
std::string x11Socket(std::string_view display) {
  // Only four characters go, so the colon stays: "unix:0" becomes ":0" and passes the same test as
  // the short form.
  if (display.rfind("unix:", 0) == 0) display.remove_prefix(4);
  if (display.empty() || display[0] != ':') return {};
  // Cuts off the screen number: in ":1.0" the dot is at 2, so one character is taken from position
  // 1, giving "1" and the socket /tmp/.X11-unix/X1.
  std::string number(display.substr(1, display.find('.') == std::string_view::npos ? std::string_view::npos
                                                                                    : display.find('.') - 1));
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  return "/tmp/.X11-unix/X" + number;
}

}  // namespace

std::vector<std::string> gpuDeviceNodes() {
  std::vector<std::string> nodes;
  // With the error code, a missing /dev/dri gives an empty walk rather than an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) nodes.push_back(entry.path().filename());
  // Directory order is unspecified, and these names end up in a check line compared as text;
  // unsorted, the same devices could look like a change.
  std::sort(nodes.begin(), nodes.end());
  if (std::filesystem::exists("/dev/nvidia0", ec)) nodes.push_back("nvidia0");
  return nodes;
}

// Matches by prefix because /dev/dri can also hold entries that are no device, such as the by-path
// folder.
bool anyGpuDevice(const std::vector<std::string>& nodes) {
  return std::any_of(nodes.begin(), nodes.end(), [](const std::string& node) {
    return node.rfind("card", 0) == 0 || node.rfind("renderD", 0) == 0 || node.rfind("nvidia", 0) == 0;
  });
}

std::string formatOpenGlAnswer(const OpenGlAnswer& answer) {
  std::string out = "renderer " + oneLine(answer.renderer) + "\nversion " + oneLine(answer.version) + "\n";
  for (const auto& library : answer.libraries) out += "library " + oneLine(library) + "\n";
  return out;
}

// Each line is split at its first space and unknown keys are skipped, so this reads a probe's bare
// output as well as a whole remembered file, whose header, "#" and "check" lines fall through. A
// repeated renderer or version line replaces the earlier one, while library lines add up.
std::optional<OpenGlAnswer> parseOpenGlAnswer(std::string_view text) {
  OpenGlAnswer answer;
  bool renderer = false;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (key == "renderer" && !value.empty()) {
      answer.renderer = value;
      renderer = true;
    } else if (key == "version") {
      answer.version = value;
    } else if (key == "library" && !value.empty() && value[0] == '/') {
      answer.libraries.push_back(value);
    }
  }
  if (!renderer) return std::nullopt;
  return answer;
}

std::vector<std::string> openGlChecks(const std::vector<std::string>& libraries) {
  std::vector<std::string> checks;
  // The variables that pick the video driver, the GL vendor library or the Mesa driver.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_X11_FORCE_EGL",
                           "SDL_VIDEO_GL_DRIVER", "LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT", "GALLIUM_DRIVER",
                           "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES",
                           "DRI_PRIME", "__NV_PRIME_RENDER_OFFLOAD", "LD_LIBRARY_PATH"}) {
    // Unset and empty are kept apart, "check env DISPLAY unset" against "check env DISPLAY=",
    // since a library may treat them differently.
    const char* value = std::getenv(name);
    std::string line = std::string("check env ") + name;
    if (value) {
      line += '=';
      line += oneLine(value);
    } else {
      line += " unset";
    }
    checks.push_back(std::move(line));
  }
  // The display server: a restarted or another server makes its socket anew.
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
    std::string socket = wayland;
    // A relative name lives in the runtime folder: "wayland-0" with /run/user/1000 gives
    // /run/user/1000/wayland-0.
    if (socket[0] != '/') {
      const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      socket = std::string(runtime ? runtime : "") + "/" + socket;
    }
    checks.push_back(statLine("check display", oneLine(socket)));
  }
  if (const char* display = std::getenv("DISPLAY"); display && *display) {
    const std::string socket = x11Socket(display);
    if (!socket.empty()) checks.push_back(statLine("check display", socket));
  }
  // Without any node the line is just "check devices", so a card that turns up later still alters
  // it.
  std::string nodes = "check devices";
  for (const auto& node : gpuDeviceNodes()) nodes += " " + node;
  checks.push_back(nodes);
  for (const auto& library : libraries) checks.push_back(statLine("check library", oneLine(library)));
  return checks;
}

std::string rememberedOpenGl(const OpenGlAnswer& answer, const std::vector<std::string>& checks) {
  std::string out = std::string(kHeader) + "\n";
  out += "# What this machine's OpenGL turned out to be; asked again when a check line no longer holds.\n";
  out += formatOpenGlAnswer(answer);
  for (const auto& check : checks) out += oneLine(check) + "\n";
  return out;
}

std::optional<OpenGlAnswer> recallOpenGl(std::string_view text,
                                         std::vector<std::string> (*checksNow)(const std::vector<std::string>&)) {
  // The line break is part of the comparison, so a header that merely starts the same, such as one
  // ending in 10, is refused. Text shorter than the header fails here too.
  if (text.substr(0, kHeader.size() + 1) != std::string(kHeader) + "\n") return std::nullopt;
  auto answer = parseOpenGlAnswer(text);
  if (!answer) return std::nullopt;
  std::vector<std::string> checks;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    if (line.rfind("check ", 0) == 0) checks.push_back(line);
  // Whole lists are compared, so an added, lost or reordered check counts as a change just like a
  // different value.
  if (checks != checksNow(answer->libraries)) return std::nullopt;
  return answer;
}

std::optional<OpenGlAnswer> recallOpenGlFile(const std::filesystem::path& file) {
  try {
    return recallOpenGl(readRegularFile(file, kMaxMemoryBytes));
  } catch (const FileReadError&) {
    return std::nullopt;
  }
}

bool rememberOpenGlFile(const std::filesystem::path& file, const OpenGlAnswer& answer, std::string* why) {
  // The checks must come from the same libraries that are written with the answer, because
  // recallOpenGl rebuilds them from the file's library lines.
  return writeFileAtomically(file, rememberedOpenGl(answer, openGlChecks(answer.libraries)), why);
}

}  // namespace engine
