#include "sdk/LocalScreen.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/scene/SceneLibrary.h"

namespace sdk {
namespace {
int& showingCount() {
  static int count = 0;
  return count;
}
}  // namespace

bool LocalScreen::anyShowing() { return showingCount() > 0; }

engine::Object& LocalScreen::build(engine::Engine& eng, const std::string& file) {
  auto& library = eng.service<engine::SceneLibrary>();
  std::vector<engine::Object*> made = library.load(eng.persistentScene(), file);
  if (made.size() != 1) throw std::logic_error(file + " should describe one screen object");
  made.front()->keepAcrossScenes();
  return *made.front();
}

void LocalScreen::onEnable() { ++showingCount(); }
void LocalScreen::onDisable() { --showingCount(); }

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
