/*
 * Ties the two shooter classes to the names their typeName methods return.
 */
#include "battle/TeamComponents.h"

#include "battle/HeroFriend.h"
#include "battle/TeamSlot.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterTeamComponents(engine::ComponentRegistry& registry) {
  registry.add<TeamSlot>("TeamSlot");
  registry.add<HeroFriend>("HeroFriend");
}

}  // namespace game
