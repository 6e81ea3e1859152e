/*
 * Shows one alert by switching between two button rows and storing the caller's actions until a
 * button runs them. Both Show and Confirm overwrite the title and the OK action, so nothing is
 * queued. Closing only deactivates the object, and update lets Enter stand in for the visible
 * row's default button.
 */
#include "shell/AlertView.h"

#include "engine/core/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace game {

void AlertView::showRows(bool confirm) {
  object().setActive(true);
  if (auto* row = confirmRootPanel.get()) row->setActive(confirm);
  if (auto* row = okRootPanel.get()) row->setActive(!confirm);
}

void AlertView::setText(const engine::Ref<engine::Label>& label, const std::string& text) {
  // A label the scene leaves unset is skipped.
  if (auto* l = label.get()) l->setText(text);
}

void AlertView::Show(const std::string& title, Action action) {
  showRows(false);
  okAction = std::move(action);
  setText(titleText, title);
}

void AlertView::Confirm(const std::string& title, Action theOkAction, Action theCancelAction) {
  // The labels are written each time because the other Confirm may have left a caller's own words
  // on them.
  setText(okText, "OK");
  setText(cancelText, "CANCEL");
  showRows(true);
  okAction = std::move(theOkAction);
  cancelAction = std::move(theCancelAction);
  setText(titleText, title);
}

void AlertView::Confirm(const std::string& title, const std::string& okTitle, Action theOkAction,
                        const std::string& cancelTitle, Action theCancelAction) {
  showRows(true);
  okAction = std::move(theOkAction);
  cancelAction = std::move(theCancelAction);
  setText(okText, okTitle);
  setText(cancelText, cancelTitle);
  setText(titleText, title);
}

void AlertView::okButtonClicked() {
  // A copy: the action may show another alert, which replaces the stored one while it runs.
  if (Action run = okAction) run();
  Hide();
}

void AlertView::cancelButtonClicked() {
  // Copied for the same reason as the OK action: the running function must survive being replaced.
  if (Action run = cancelAction) run();
  Hide();
}

void AlertView::Hide() { object().setActive(false); }

// Also false when a parent object is inactive, even if the alert itself is switched on.
bool AlertView::IsActive() const { return object().activeInHierarchy(); }

bool AlertView::PressDefaultButton() {
  if (!IsActive()) return false;
  const engine::Object* confirmRow = confirmRootPanel.get();
  // The row's own switch tells which kind of alert is up; without a two-button row it counts as
  // the one-button kind.
  const bool confirm = confirmRow && confirmRow->activeSelf();
  engine::Button* button = confirm ? confirmDefaultButton.get() : okDefaultButton.get();
  // False when the button is missing or does not take the press, and update then leaves Enter
  // unclaimed.
  return button && button->press();
}

void AlertView::update() {
  // The alert is above every panel: the key is its own, and a panel under it must not see it too.
  if (engine().input().confirmPressed() && PressDefaultButton()) engine().input().claimConfirm();
}


// Scene data refers to these names, so renaming one here means changing the scenes too.
void AlertView::declare(engine::Fields& f) {
  f.ref("titleText", titleText);
  f.ref("cancelText", cancelText);
  f.ref("okText", okText);
  f.ref("confirmRootPanel", confirmRootPanel);
  f.ref("okRootPanel", okRootPanel);
  f.ref("okDefaultButton", okDefaultButton);
  f.ref("confirmDefaultButton", confirmDefaultButton);
  f.action("okButtonClicked", [this] { okButtonClicked(); });
  f.action("cancelButtonClicked", [this] { cancelButtonClicked(); });
  f.action("Hide", [this] { Hide(); });
}

}  // namespace game
