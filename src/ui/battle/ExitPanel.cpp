/*
 * Plays the window's opening and closing sounds, quits once the settings are flushed, and opens
 * app links taken from ServiceLinks.
 */
#include "ui/battle/ExitPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/GACenter.h"
#include "services/ServiceLinks.h"

namespace game {
using Brisvale::GACenter;

void ExitPanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->tabClip);
}

void ExitPanel::onDisable() {
  BackButtonSupportPanel::onDisable();
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->tabCloseClip);
}

void ExitPanel::ExitButtonAction() {
  // The flush has to come before the quit request. A failed write is logged and the quit goes on,
  // so a storage error does not keep the player in the app.
  if (!engine().settings().flush()) engine::log::warning("exit: the settings could not be written before quitting");
  engine().requestQuit();
}

void ExitPanel::OpenAppLink(int index) {
  const auto apps = ServiceLinks::ExitApps();
  // The list's length comes from ServiceLinks, so with a single app the second button returns
  // here, before anything is logged or opened.
  if (index < 0 || index >= static_cast<int>(apps.size())) return;
  // Logged before the link is tested, so a tap counts even when there is no address to open.
  GACenter::Instance().LogEvent(GACenter::UI, apps[index].event);
  if (apps[index].url.empty()) {
    engine::log::warning("exit: the settings give no link for app " + std::to_string(index + 1));
    return;
  }
  engine().app().openUrl(apps[index].url);
}

void ExitPanel::declare(engine::Fields& f) {
  DialogPanel::declare(f);
  f.ref("gameController", gameController);
  f.action("ExitButtonAction", [this] { ExitButtonAction(); });
  f.action("OpenFirstAppLink", [this] { OpenAppLink(0); });
  f.action("OpenSecondAppLink", [this] { OpenAppLink(1); });
}

}  // namespace game
