#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the battle screens' components known to scene files by their class names.
void RegisterBattleScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
