#include "ui/progression/ProgressionComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/progression/UpgradeCell.h"
#include "ui/progression/UpgradePanel.h"

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.add<UpgradePanel>("UpgradePanel");
  registry.add<UpgradeCell>("UpgradeCell");
}

}  // namespace game
