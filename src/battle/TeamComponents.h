#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Adds the team's shooters (TeamSlot, HeroFriend) to the types scene files may name.
void RegisterTeamComponents(engine::ComponentRegistry& registry);

}  // namespace game
