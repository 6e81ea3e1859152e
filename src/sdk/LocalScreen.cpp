#include "sdk/LocalScreen.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/scene/SceneLibrary.h"

namespace sdk {
bool LocalScreen::anyShowing() {
  // Asked of the running engine, so that nothing outlives it (a test's engine that went with a
  // screen up).
  return engine::Engine::hasCurrent() && engine::Engine::current().findObjectOfType<LocalScreen>() != nullptr;
}

engine::Object& LocalScreen::build(engine::Engine& eng, const std::string& file) {
  auto& library = eng.service<engine::SceneLibrary>();
  std::vector<engine::Object*> made = library.load(eng.persistentScene(), file);
  if (made.size() != 1) throw std::logic_error(file + " should describe one screen object");
  made.front()->keepAcrossScenes();
  return *made.front();
}

void LocalScreen::update() {
  if (engine().input().backPressed()) backPending_ = true;
}

void LocalScreen::lateUpdate() {
  if (!backPending_) return;
  backPending_ = false;
  onBack();
}

void LocalScreen::closeScreen() {
  if (closed_) return;
  closed_ = true;
  object().setActive(false);
  engine().destroy(&object());
  onClosed();
}

}  // namespace sdk
