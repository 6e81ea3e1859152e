#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the progression screens' components known to scene files by their class names.
void RegisterProgressionComponents(engine::ComponentRegistry& registry);

}  // namespace game
