#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which renderer the window draws with. Automatic takes the platform's accelerated renderer unless
// its OpenGL turns out to be a software one (Mesa's llvmpipe, softpipe, swrast): that draws the
// same frame for many times the CPU of SDL's own software renderer, which is then used instead.
enum class RendererChoice { Automatic, Software, Gpu };

// "software" or "gpu" (what --renderer takes); nothing for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

// True for the renderer string of an OpenGL that rasterises on the CPU (glGetString(GL_RENDERER):
// "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", ...).
bool isSoftwareOpenGl(std::string_view glRenderer);

// What the window should do once the accelerated renderer has been made.
struct RendererDecision {
  bool software = false;  // drop the accelerated renderer and draw with SDL's software renderer
  std::string reason;     // for the log: "software: the OpenGL renderer is llvmpipe (...)"
};

// choice: what the command line asked for; driver: the accelerated renderer SDL made ("opengl",
// "opengles2", "direct3d11", ...; empty when none could be made); glRenderer: the GL_RENDERER
// string of its context (empty when it is no OpenGL renderer or the string could not be read).
RendererDecision decideRenderer(RendererChoice choice, std::string_view driver, std::string_view glRenderer);

}  // namespace engine
