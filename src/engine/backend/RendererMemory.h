#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the machine's OpenGL is, as a small context in a process of its own found it: the
// GL_RENDERER and GL_VERSION strings and the driver libraries that context mapped. Asking costs a
// tenth of a second and, in the asking process, some 60 MiB of driver pages that never go away
// again (Mesa keeps its driver loaded), so the window's process never asks itself: it reads the
// answer a child wrote, or the one remembered in the data folder from an earlier start.
struct OpenGlAnswer {
  std::string renderer;                // "llvmpipe (LLVM 15.0.6, 256 bits)"
  std::string version;                 // "4.5 (Compatibility Profile) Mesa 22.3.6"
  std::vector<std::string> libraries;  // absolute paths of the driver's shared objects
};

// The lines a probe writes ("renderer ...", "version ...", "library ..."), and their reading;
// nothing when there is no renderer line (the probe found no OpenGL or died on the way).
std::string formatOpenGlAnswer(const OpenGlAnswer& answer);
std::optional<OpenGlAnswer> parseOpenGlAnswer(std::string_view text);

// Cheap facts that change when the answer could: the display server's socket (a new server, a
// new socket), the GPU device nodes, the variables that steer the GL driver, and the size, inode
// and time of each driver library (a driver update). One "check ..." line each, in a fixed order.
std::vector<std::string> openGlChecks(const std::vector<std::string>& libraries);

// The GPU device nodes of this machine ("card0", "renderD128" under /dev/dri, "nvidia0"), sorted.
std::vector<std::string> gpuDeviceNodes();
// Whether any of them can draw: without one, any OpenGL here rasterises on the CPU (Mesa falls
// back to llvmpipe or softpipe), so there is nothing to ask.
bool anyGpuDevice(const std::vector<std::string>& nodes);

// The remembered answer and the checks it was found under, as the data folder keeps them.
std::string rememberedOpenGl(const OpenGlAnswer& answer, const std::vector<std::string>& checks);
// The answer kept in text when its checks are exactly checksNow(its libraries); nothing when the
// text is damaged, of another format, or the machine has changed since.
std::optional<OpenGlAnswer> recallOpenGl(
    std::string_view text, std::vector<std::string> (*checksNow)(const std::vector<std::string>&) = openGlChecks);

// The same on a file: nothing when it is missing, unreadable, too large or stale.
std::optional<OpenGlAnswer> recallOpenGlFile(const std::filesystem::path& file);
// Writes the answer with the machine's checks now; false (and why) when it cannot be written.
bool rememberOpenGlFile(const std::filesystem::path& file, const OpenGlAnswer& answer, std::string* why = nullptr);

}  // namespace engine
