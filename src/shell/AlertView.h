#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/SceneSingleton.h"


namespace game {

// The one alert of the game: a message with either a single OK button or an OK / cancel pair,
// each running the action its caller passed. A new alert replaces the one on screen (title, row
// and actions). While it is up the back key does nothing; only its buttons close it. Enter presses
// the default button of the row on screen.
class AlertView : public engine::Cloneable<AlertView, SceneSingleton<AlertView>> {
 public:
  using Action = std::function<void()>;

  // One button; `action` runs when it is pressed (none: the button only closes the alert).
  void Show(const std::string& title, Action action);
  // Two buttons labelled "OK" and "CANCEL".
  void Confirm(const std::string& title, Action theOkAction, Action theCancelAction);
  // Two buttons with the caller's labels.
  void Confirm(const std::string& title, const std::string& okTitle, Action theOkAction,
               const std::string& cancelTitle, Action theCancelAction);
  // Both OK buttons: the OK action (if any), then the alert hides. The actions are kept.
  void okButtonClicked();
  void cancelButtonClicked();
  void Hide();
  // True while the alert is shown.
  bool IsActive() const;
  // Enter: presses the default button of the row on screen (true when there was one).
  bool PressDefaultButton();
  void update() override;

  std::string typeName() const override { return "AlertView"; }
  void declare(engine::Fields& f) override;

  // The message (scene).
  engine::Ref<engine::Label> titleText;
  // Labels of the two-button row (scene).
  engine::Ref<engine::Label> cancelText;
  engine::Ref<engine::Label> okText;
  Action okAction;
  Action cancelAction;
  // The two-button row and the one-button row (scene).
  engine::Ref<engine::Object> confirmRootPanel;
  engine::Ref<engine::Object> okRootPanel;
  // The button Enter presses in each row (scene): the OK of the one-button row and of the pair.
  engine::Ref<engine::Button> okDefaultButton;
  engine::Ref<engine::Button> confirmDefaultButton;

 private:
  void showRows(bool confirm);
  void setText(const engine::Ref<engine::Label>& label, const std::string& text);
};

}  // namespace game
