#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the boost gauges and the boost panel known to scene files.
void RegisterBoostComponents(engine::ComponentRegistry& registry);

}  // namespace game
