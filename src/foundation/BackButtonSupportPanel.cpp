/*
 * Joins the back-button stack when enabled and leaves it when disabled. Pop names no panel, so
 * stacked panels must be hidden in the reverse order of showing.
 */
#include "foundation/BackButtonSupportPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "foundation/BackButtonController.h"

namespace game {

void BackButtonSupportPanel::onEnable() {
  willDisable = false;
  BackButtonController::Instance().Push(this);
}

void BackButtonSupportPanel::onDisable() { BackButtonController::Instance().Pop(); }

void BackButtonSupportPanel::BackAction() { object().setActive(false); }

void BackButtonSupportPanel::declare(engine::Fields& f) {
  f.action("BackAction", [this] { BackAction(); });
}

}  // namespace game
