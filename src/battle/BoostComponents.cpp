/*
 * Adds both boost component types to the registry under names spelled like their classes, which
 * scene files use.
 */
#include "battle/BoostComponents.h"

#include "battle/BoostPanel.h"
#include "battle/GameController.h"
#include "battle/ManageBoostGaugePanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterBoostComponents(engine::ComponentRegistry& registry) {
  registry.add<ManageBoostGaugePanel>("ManageBoostGaugePanel");
  registry.add<BoostPanel>("BoostPanel");
}

}  // namespace game
