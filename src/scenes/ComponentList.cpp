/*
 * Fills the registry with the component types of the game, through one function per group.
 * RegisterScenes runs it before it checks or builds a scene file.
 */
#include "battle/BattleComponents.h"
#include "battle/BoostComponents.h"
#include "battle/TeamComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "scenes/SceneList.h"
#include "scenes/ShowcaseController.h"
#include "scenes/ShowcaseRow.h"
#include "shell/ShellComponents.h"
#include "ui/battle/BattleScreenComponents.h"
#include "ui/progression/ProgressionComponents.h"

namespace scenes {

// The one place that gathers the game's component types; each folder lists its own.
void RegisterComponents(engine::ComponentRegistry& registry) {
  game::RegisterShellComponents(registry);
  game::RegisterTeamComponents(registry);
  // The string is the name the type is registered under, separate from the class name, so renaming
  // the class leaves it unchanged.
  registry.add<ShowcaseController>("ShowcaseController");
  registry.add<ShowcaseRow>("ShowcaseRow");
  game::RegisterBattleComponents(registry);
  game::RegisterBoostComponents(registry);
  game::RegisterBattleScreenComponents(registry);
  game::RegisterProgressionComponents(registry);
}

}  // namespace scenes
