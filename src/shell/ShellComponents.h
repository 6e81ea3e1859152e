#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Adds the shell's components (intro, dialogs, prologue, screen fitting, window slides) and the
// back-aware panel base to the types scene files may name.
void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
