#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace game {

// The one alert of the game: a message with either a single OK button or an OK / cancel pair,
// each running the action its caller passed. A new alert replaces the one on screen (title, row
// and actions). While it is up the back key does nothing; only its buttons close it.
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

  std::string typeName() const override { return "AlertView"; }
  void remapReferences(const engine::CloneMap& map) override;

  // The message (scene).
  engine::Handle<engine::Label> titleText;
  // Labels of the two-button row (scene).
  engine::Handle<engine::Label> cancelText;
  engine::Handle<engine::Label> okText;
  Action okAction;
  Action cancelAction;
  // The two-button row and the one-button row (scene).
  engine::Handle<engine::Object> confirmRootPanel;
  engine::Handle<engine::Object> okRootPanel;

 private:
  void showRows(bool confirm);
  void setText(const engine::Handle<engine::Label>& label, const std::string& text);
};

}  // namespace game
