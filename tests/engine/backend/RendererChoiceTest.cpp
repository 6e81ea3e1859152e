/*
 * Checks decideRenderer() and parseRendererChoice(), which turn a requested choice and the names
 * reported by the platform into software or accelerated drawing. No window or graphics driver is
 * needed, since the names are passed in as plain text. Every decision also carries a reason, and
 * its wording is checked too.
 */
#include <gtest/gtest.h>

#include "engine/backend/RendererChoice.h"

using engine::RendererChoice;

namespace {
// Used with both Automatic and Gpu: the first turns this renderer down, the second keeps it
// because it was asked for.
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
}

// What the window draws with, from what was asked and what the platform gave.
TEST(RendererChoice, SoftwareOpenGlGivesWayToTheSoftwareRenderer) {
  // An empty driver means that no accelerated renderer was found, which leads to software even
  // when Gpu was asked for.
  struct Case {
    RendererChoice choice;
    const char* driver;
    const char* gl;
    bool software;
    const char* says;
  } cases[] = {
      {RendererChoice::Automatic, "opengl", kLlvmpipe, true, "llvmpipe"},
      {RendererChoice::Automatic, "opengles2", "softpipe", true, "softpipe"},
      {RendererChoice::Automatic, "opengl", "Mesa X11 swrast", true, "swrast"},
      {RendererChoice::Automatic, "opengl", "Software Rasterizer", true, "Software Rasterizer"},
      {RendererChoice::Automatic, "opengl", "GDI Generic", true, "GDI Generic"},
      {RendererChoice::Automatic, "opengl", "LLVMPIPE", true, "LLVMPIPE"},
      {RendererChoice::Automatic, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false, "radeonsi"},
      {RendererChoice::Automatic, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, "Intel"},
      {RendererChoice::Automatic, "opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false, "NVIDIA"},
      {RendererChoice::Automatic, "direct3d11", "", false, "direct3d11"},
      {RendererChoice::Automatic, "metal", "", false, "metal"},
      {RendererChoice::Automatic, "opengl", "", false, "opengl"},
      {RendererChoice::Automatic, "", "", true, "no accelerated renderer"},
      {RendererChoice::Automatic, "software", "", true, "SDL_RENDER_DRIVER"},
      {RendererChoice::Gpu, "opengl", kLlvmpipe, false, "as --renderer asked"},
      {RendererChoice::Gpu, "", "", true, "no accelerated renderer"},
      {RendererChoice::Software, "", "", true, "as --renderer asked"},
      {RendererChoice::Software, "opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", true, "as --renderer asked"},
  };
  // The rows cover near misses as well: upper case LLVMPIPE still counts as software, but a
  // hardware renderer that merely mentions LLVM does not.
  for (const auto& c : cases) {
    const auto decision = engine::decideRenderer(c.choice, c.driver, c.gl);
    EXPECT_EQ(decision.software, c.software) << c.driver << " / " << c.gl;
    EXPECT_NE(decision.reason.find(c.says), std::string::npos) << decision.reason;
    // rfind with position 0 tests for a prefix, so the reason must open with what will draw:
    // software or the driver's name.
    EXPECT_EQ(decision.reason.rfind(c.software ? "software" : c.driver, 0), 0u) << decision.reason;
  }
}

TEST(RendererChoice, OnlySoftwareAndGpuAreChoices) {
  EXPECT_EQ(engine::parseRendererChoice("software"), RendererChoice::Software);
  EXPECT_EQ(engine::parseRendererChoice("gpu"), RendererChoice::Gpu);
  // Only the exact lower case words are accepted; a trailing space or a shortened word gives no
  // value.
  for (const char* bad : {"", "GPU", "auto", "opengl", "software ", "soft"})
    EXPECT_FALSE(engine::parseRendererChoice(bad).has_value()) << bad;
}
