#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Names the battle's components for the scene files.
void RegisterBattleComponents(engine::ComponentRegistry& registry);

}  // namespace game
