/*
 * Binds each panel and cell class of the progression screens to the text name it is registered
 * under, so the registry can find the class by that name.
 */
#include "ui/progression/ProgressionComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/progression/CostumeCell.h"
#include "ui/progression/CostumePanel.h"
#include "ui/progression/MobBookCell.h"
#include "ui/progression/MobBookPanel.h"
#include "ui/progression/TeamCell.h"
#include "ui/progression/TeamPanel.h"
#include "ui/progression/UpgradeCell.h"
#include "ui/progression/UpgradePanel.h"

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.add<UpgradePanel>("UpgradePanel");
  registry.add<UpgradeCell>("UpgradeCell");
  registry.add<CostumePanel>("CostumePanel");
  registry.add<CostumeCell>("CostumeCell");
  registry.add<MobBookPanel>("MobBookPanel");
  registry.add<MobBookCell>("MobBookCell");
  registry.add<TeamPanel>("TeamPanel");
  registry.add<TeamCell>("TeamCell");
  // TeamRoulettePanel is declared in TeamPanel.h beside TeamPanel, which is why it has no include
  // of its own.
  registry.add<TeamRoulettePanel>("TeamRoulettePanel");
}

}  // namespace game
