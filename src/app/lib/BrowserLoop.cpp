#include "app/lib/BrowserLoop.h"

#include <stdexcept>

#include <nlohmann/json.hpp>
#include <string>

#include "app/lib/GuardedRun.h"
#include "engine/automation/Automation.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserRun {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Backend> backend;
};
BrowserRun* running = nullptr;

// One frame, guarded; after the last (quit, or a fatal error already shown) the loop stops, the
// backend goes before the engine, and the page is told.
void frame(void*) {
  if (!running) return;
  bool goOn = false;
  const int status = runGuarded(*running->engine, *running->backend, [&] { goOn = running->backend->runFrame(); });
  if (goOn && status == 0) return;
  emscripten_cancel_main_loop();
  BrowserRun* run = running;
  running = nullptr;
  run->backend.reset();
  run->engine.reset();
  delete run;
  MAIN_THREAD_ASYNC_EM_ASM({ if (Module.velorinePage) Module.velorinePage.ended($0); }, status);
}

// The page is going away or out of sight: the event goes in and its frame runs now.
void frameNow(engine::InputEvent::Kind kind) {
  if (!running) return;
  running->engine->queueInput({kind});
  frame(nullptr);
}
}  // namespace

void runInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::Backend> backend) {
  running = new BrowserRun{std::move(engine), std::move(backend)};
  // 0 frames per second: the browser's animation frame paces the game.
  emscripten_set_main_loop_arg(frame, nullptr, 0, false);
}
#else
void runInBrowser(std::unique_ptr<engine::Engine>, std::unique_ptr<engine::Backend>) {
  throw std::logic_error("runInBrowser: this is not the browser build");
}
#endif

}  // namespace app

#ifdef __EMSCRIPTEN__
extern "C" {
EMSCRIPTEN_KEEPALIVE void velorine_page_hidden() { app::frameNow(engine::InputEvent::Kind::FocusLost); }
EMSCRIPTEN_KEEPALIVE void velorine_page_shown() {
  if (app::running) app::running->engine->queueInput({engine::InputEvent::Kind::FocusGained});
}
EMSCRIPTEN_KEEPALIVE void velorine_page_closing() { app::frameNow(engine::InputEvent::Kind::Quit); }
// The state as a scripted run's dump holds it (docs/automation.md), as JSON text; empty once the
// game has ended. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* velorine_dump() {
  static std::string text;
  auto* automation = app::running ? app::running->engine->findService<engine::Automation>() : nullptr;
  text = automation ? automation->dump().dump() : "";
  return text.c_str();
}
}
#endif
