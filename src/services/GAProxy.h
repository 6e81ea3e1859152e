#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace game {

namespace Brisvale {

// Lets a widget in the scene report a user-interface action without code of its own: its button
// is bound to ReportUIAction with the action text set in the scene.
class GAProxy : public engine::Component {
 public:
  // Logs UI + "_" + action.
  void ReportUIAction(const std::string& action);

  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<GAProxy>(*this); }
  std::string typeName() const override { return "GAProxy"; }
};

}  // namespace Brisvale

}  // namespace game
