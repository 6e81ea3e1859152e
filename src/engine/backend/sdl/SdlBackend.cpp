#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/PngDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/FrameDrawing.h"
#include "engine/backend/RendererMemory.h"
#include "engine/backend/sdl/OpenGlProbe.h"
#include "engine/backend/sdl/MixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"

namespace engine {
namespace {
double seconds(std::uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

// GL_RENDERER of the context an OpenGL renderer has just made current ("llvmpipe (LLVM 15.0.6,
// 256 bits)"); empty for any other renderer.
std::string openGlRenderer(const std::string& driver) {
  if (driver.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Whether a probe can tell what the window's OpenGL will be: an X11 or Wayland window on Linux, with
// SDL left to pick its renderer. Elsewhere the accelerated renderer is made and asked itself.
bool probeFits(const WindowOptions& options) {
#if defined(__linux__)
  if (options.renderer != RendererChoice::Automatic || options.openGlProbe.empty()) return false;
  const char* renderDriver = std::getenv("SDL_RENDER_DRIVER");
  if (renderDriver && *renderDriver) return false;
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (video && *video && std::strcmp(video, "x11") != 0 && std::strcmp(video, "wayland") != 0) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
#else
  (void)options;
  return false;
#endif
}
}  // namespace

// Where the video system may start on a thread other than the one that draws: X11 and Wayland
// (elsewhere windows belong to the thread that made them, or a page has one thread).
constexpr bool kVideoOffMainThread =
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    true;
#else
    false;
#endif

SdlBackend::SdlBackend(Engine& engine, const WindowOptions& options) : Backend(engine), options_(options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

  // What the machine's OpenGL is, without loading its driver into this process: remembered from
  // an earlier start, else asked of a probe that runs beside the window's own start.
  // Without a GPU device nothing can draw but the CPU: no need to ask (unless GLX is sent to
  // another machine's server).
  const char* indirect = std::getenv("LIBGL_ALWAYS_INDIRECT");
  noGpu_ = probeFits(options) && !(indirect && *indirect) && !anyGpuDevice(gpuDeviceNodes());
  if (noGpu_) {
    known_ = OpenGlAnswer{"none", "", {}};
    knownHow_ = "no GPU device";
  } else if (probeFits(options)) {
    if (!options.openGlMemory.empty()) known_ = recallOpenGlFile(options.openGlMemory);
    if (known_)
      knownHow_ = "known from an earlier start";
    else
      probe_ = std::make_unique<OpenGlProbeRun>(options.openGlProbe);
  }

  if (!options.openInBackground || !kVideoOffMainThread) {
    open();
    return;
  }
  // The connection to the display (and the session bus, the input devices, the keyboard) and the
  // sound device take the longest; nothing here touches the engine.
  opening_ = std::thread([this, sound = options.sound] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      videoError_ = SDL_GetError();
      if (videoError_.empty()) videoError_ = "unknown error";
      return;
    }
    if (sound) openedSound_ = MixerAudioDevice::open();
  });
  // The scene built meanwhile is laid out for the size the window opens at; measured again then.
  engine.app().setScreenSize(options.width, options.height);
}

void SdlBackend::open() {
  if (opened_) return;
  opened_ = true;
  const bool background = opening_.joinable();
  if (background) {
    opening_.join();
    if (!videoError_.empty()) throw BackendError("cannot start the video system: " + videoError_);
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw BackendError(std::string("cannot start the video system: ") + SDL_GetError());
  }
  videoStarted_ = true;
  makeWindow();

  if (options_.sound) {
    std::unique_ptr<AudioDevice> device = background ? std::move(openedSound_) : MixerAudioDevice::open();
    if (device) {
      engine().service<AudioSystem>().setDevice(std::move(device));
      ownsSound_ = true;
    }
  }
  // In a page SDL opens the address in a new tab.
  engine().app().setUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) log::warning("cannot open " + url + ": " + SDL_GetError());
  });
  frameStart_ = SDL_GetPerformanceCounter();
}

void SdlBackend::makeWindow() {
  const WindowOptions& options = options_;
  std::optional<OpenGlAnswer> known = std::move(known_);
  const std::string& knownHow = knownHow_;
  std::unique_ptr<OpenGlProbeRun> probe = std::move(probe_);
  const bool noGpu = noGpu_;
  Engine& engine = this->engine();
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    throw BackendError("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  if (pendingIcon_) {
    SDL_SetWindowIcon(window_, pendingIcon_);
    SDL_FreeSurface(pendingIcon_);
    pendingIcon_ = nullptr;
  }

  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || (std::strcmp(video, "x11") != 0 && std::strcmp(video, "wayland") != 0)) {
    known.reset();
    probe.reset();
  }
  if (probe) {
    const double asked = StartupTimeline::sinceExec();
    std::string why;
    known = probe->answer(std::chrono::seconds(4), why);
    if (known) {
      char waited[32];
      std::snprintf(waited, sizeof waited, "%.1f", StartupTimeline::sinceExec() - asked);
      knownHow_ = std::string("asked in a process of its own, waited ") + waited + " ms";
      std::string unwritten;
      if (!options.openGlMemory.empty() && !rememberOpenGlFile(options.openGlMemory, *known, &unwritten))
        log::debug("renderer: the answer is not remembered: " + unwritten);
    } else {
      log::debug("renderer: " + why + "; the accelerated renderer is asked itself");
    }
  }
  // A software OpenGL is never loaded here: SDL's own software renderer draws the same frame for a
  // fraction of the CPU. Otherwise the accelerated renderer first; if its OpenGL turns out to
  // rasterise on the CPU after all, the software renderer instead.
  std::string driver, noAccelerated;
  RendererDecision decision;
  if (known && noGpu) {
    decision = {true, "software: there is no GPU device (/dev/dri, /dev/nvidia0), so an OpenGL here would draw on the "
                      "CPU"};
  } else if (known && isSoftwareOpenGl(known->renderer)) {
    decision = decideRenderer(options.renderer, "opengl", known->renderer);
    decision.reason += " (" + knownHow + ")";
  } else {
    if (options.renderer != RendererChoice::Software) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (renderer_) {
        driver = rendererName(renderer_);
      } else {
        noAccelerated = SDL_GetError();
      }
    }
    const std::string gl = openGlRenderer(driver);
    decision = decideRenderer(options.renderer, driver, gl);
    // What was remembered no longer holds: asked again at the next start.
    if (known && !gl.empty() && gl != known->renderer && !options.openGlMemory.empty()) {
      std::error_code ec;
      std::filesystem::remove(options.openGlMemory, ec);
    }
    if (renderer_ && decision.software && driver != "software") {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // The window's surface straight to the screen (shared memory on X11), not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_) {
    software_ = rendererName(renderer_) == "software";
    const std::string line = "renderer " + decision.reason;
    if (options.renderer == RendererChoice::Gpu && !noAccelerated.empty())
      log::warning(line + " (" + noAccelerated + ")");
    else
      log::debug(noAccelerated.empty() ? line : line + " (" + noAccelerated + ")");
    engine.service<StartupTimeline>().note(line);
  }
  if (!renderer_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    throw BackendError("cannot make a renderer for the window: " + why);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The window's surface keeps the last frame: the software path draws and shows only what changed.
  engine.service<RenderSystem>().setPartialRedraw(software_);
  measure();
  engine.service<StartupTimeline>().mark("window");
}

SdlBackend::~SdlBackend() {
  if (opening_.joinable()) opening_.join();
  if (pendingIcon_) SDL_FreeSurface(pendingIcon_);
  // A sound device opened for a window never made closes with it, and so does the video system.
  openedSound_.reset();
  if (!opened_ && options_.openInBackground && kVideoOffMainThread) {
    if (videoError_.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  if (!videoStarted_) return;
  engine().app().setUrlOpener({});
  // The mixer closes with its device; sources fall silent rather than talk to a closed device.
  if (ownsSound_) engine().service<AudioSystem>().setDevice(nullptr);
  RendererRegistry::forget(renderer_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::measure() {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
    ow = ww;
    oh = wh;
  }
  letterbox_ = Letterbox(ww, wh, ow, oh);
  engine().app().setScreenSize(ow, oh);
  engine().service<RenderSystem>().invalidate();
}

bool SdlBackend::setWindowIcon(const std::vector<std::uint8_t>& png) {
  std::string problem;
  SDL_Surface* icon = png.empty() ? nullptr : decodePng(png.data(), png.size(), problem);
  if (!icon) return false;
  if (!opened_) {
    // Given to the window when it is made.
    if (pendingIcon_) SDL_FreeSurface(pendingIcon_);
    pendingIcon_ = icon;
    return true;
  }
  if (!window_) {
    SDL_FreeSurface(icon);
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void SdlBackend::pollEvents() {
  open();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
         e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
      measure();
    // Uncovered, shown again or moved: the whole window is drawn and shown again.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
         e.window.event == SDL_WINDOWEVENT_MOVED))
      engine().service<RenderSystem>().invalidate();
    // F11 and Alt+Enter switch between the window and full screen (letterboxed as on a resize).
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_F11 ||
         ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      measure();
      continue;
    }
    translated_.clear();
    translator_.translate(e, letterbox_, translated_);
    for (const auto& event : translated_) engine().queueInput(event);
  }
}

double SdlBackend::frameDelta() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  double delta = seconds(now - frameStart_);
  frameStart_ = now;
  // After a stall (a dragged window, a debugger) real-time waits should not all end at once.
  return delta > 0.25 ? 0.25 : delta;
}

void SdlBackend::drawStep() {
  open();
  drawFrame(engine(), renderer_, letterbox_);
  drawn_ = true;
  ++drawsSincePresent_;
}

void SdlBackend::present() {
  open();
  if (!drawn_) {
    drawFrame(engine(), renderer_, letterbox_);
    ++drawsSincePresent_;
  }
  const auto& rs = engine().service<RenderSystem>();
  // (Drawn twice since the last present, for a capture: the last draw's changes are not all.)
  if (software_ && rs.lastFramePartial() && drawsSincePresent_ == 1) {
    // Only the changed part goes to the screen (nothing, when nothing changed: still one call a
    // frame, which a watcher counts as the frame's present).
    SDL_RenderFlush(renderer_);
    const auto rects = rs.lastDamage();
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_RenderPresent(renderer_);
  }
  drawn_ = false;
  drawsSincePresent_ = 0;
}

void SdlBackend::pace() {
#ifdef __EMSCRIPTEN__
  // In a page the browser's animation frame paces the game (app/lib/BrowserLoop.h); a wait here
  // would only hold up the page.
  return;
#endif
  const int fps = engine().app().targetFrameRate();
  if (fps <= 0) {
    nextDue_ = {};
    return;
  }
  nextDue_ = framePacer_.next(std::chrono::steady_clock::now(), fps);
  std::this_thread::sleep_until(nextDue_);
}

std::optional<CapturedImage> SdlBackend::captureFrame() {
  open();
  // After a present the back buffer is undefined: draw it again (the next present shows the same).
  if (!drawn_) drawStep();
  CapturedImage image;
  if (!readCanvas(renderer_, letterbox_, image)) return std::nullopt;
  return image;
}

void SdlBackend::showFatalError(const std::string& message) {
  Backend::showFatalError(message);
  // Over the window, as when it was already there; without one when it cannot be made.
  try {
    open();
  } catch (const BackendError&) {
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velorine", message.c_str(), window_);
}

std::unique_ptr<Backend> createSdlBackend(Engine& engine, const WindowOptions& options) {
  return std::make_unique<SdlBackend>(engine, options);
}

}  // namespace engine
