#include "engine/scene/ComponentRegistry.h"
#include "scenes/SceneList.h"

namespace scenes {

void RegisterComponents(engine::ComponentRegistry& registry) {
  // One line per game component that scene files name: registry.add<Type>("Type");
}

}  // namespace scenes
