/*
 * Registers the battle screen components, so that a scene file can name one and the registry can
 * match that name to its class. It is a plain list without further logic.
 */
#include "ui/battle/BattleScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/battle/BattleServices.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/battle/ExitPanel.h"
#include "ui/battle/OptionPanel.h"
#include "ui/battle/RatePanel.h"
#include "ui/battle/ContinuePanel.h"
#include "ui/battle/RefusedTap.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/LeftTapPanel.h"
#include "ui/battle/ResultPanel.h"

namespace game {

// Each string is the key that scene files use, separate from the C++ type beside it. Renaming a
// class leaves existing scenes readable as long as its string stays; changing the string means
// changing the scenes too.
void RegisterBattleScreenComponents(engine::ComponentRegistry& registry) {
  registry.add<InGamePanel>("InGamePanel");
  registry.add<BottomTapPanel>("BottomTapPanel");
  registry.add<LeftTapPanel>("LeftTapPanel");
  registry.add<ResultPanel>("ResultPanel");
  registry.add<ContinuePanel>("ContinuePanel");
  registry.add<BattleServices>("BattleServices");
  registry.add<RefusedTap>("RefusedTap");
  registry.add<OptionPanel>("OptionPanel");
  registry.add<ExitPanel>("ExitPanel");
  registry.add<RatePanel>("RatePanel");
}

}  // namespace game
