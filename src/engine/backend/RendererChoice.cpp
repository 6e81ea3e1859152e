/*
 * Settles whether the window keeps its accelerated renderer or drops to SDL's software one, and
 * words the reason for the log. The decision weighs the parsed command line choice first, then the
 * driver name, and last the OpenGL renderer string, which is matched against names of CPU
 * rasterisers. It works on plain strings and keeps no state.
 */
#include "engine/backend/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {
std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}
}  // namespace

std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
  if (text == "software") return RendererChoice::Software;
  if (text == "gpu") return RendererChoice::Gpu;
  return std::nullopt;
}

bool isSoftwareOpenGl(std::string_view glRenderer) {
  // Mesa's CPU rasterisers, Windows' and macOS's fallbacks, and the CPU Vulkan/GLES of browsers.
  static constexpr std::array<std::string_view, 7> kSoftware = {
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "apple software renderer", "swiftshader"};
  const std::string name = lower(glRenderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

RendererDecision decideRenderer(RendererChoice choice, std::string_view driver, std::string_view glRenderer) {
  const std::string gl = glRenderer.empty() ? std::string() : " (" + std::string(glRenderer) + ")";
  // The order of these tests is their priority. A wish for the GPU comes after the driver checks,
  // so it cannot conjure up a missing renderer, but before the OpenGL test, so it keeps even
  // llvmpipe.
  if (choice == RendererChoice::Software) return {true, "software, as --renderer asked"};
  if (driver.empty()) return {true, "software: there is no accelerated renderer"};
  if (driver == "software") return {true, "software, as SDL_RENDER_DRIVER asked"};
  if (choice == RendererChoice::Gpu) return {false, std::string(driver) + gl + ", as --renderer asked"};
  if (isSoftwareOpenGl(glRenderer))
    return {true, "software: the OpenGL renderer is " + std::string(glRenderer) +
                      ", which draws the same frame for many times the CPU"};
  return {false, std::string(driver) + gl};
}

}  // namespace engine
