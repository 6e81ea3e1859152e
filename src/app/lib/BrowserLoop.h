#pragma once
#include <memory>

namespace engine {
class Backend;
class Engine;
}  // namespace engine

namespace app {

// The frame loop of the browser build. A page cannot run `while (backend->runFrame())`: the
// browser draws, delivers input and runs timers only between calls into the game. So the game
// hands its engine and window to the browser's animation frame (requestAnimationFrame, through
// emscripten_set_main_loop) and returns from main; each animation frame runs one whole frame,
// guarded as the desktop loop is (a crash is reported and saved the same way). The page calls
// velorine_page_hidden/_shown/_closing (web/velorine-page.js) when it is hidden, shown again or
// closed: a hidden page gets no animation frames, so these run their frame at once, and the game
// saves as it does on the window's focus loss and on quitting.
//
// Only in the browser build (engine::browser::inPage()); it returns at once and the engine and
// backend live until the game quits, then the backend is destroyed before the engine.
void runInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::Backend> backend);

}  // namespace app
