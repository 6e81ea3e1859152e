#include "engine/scene/ComponentRegistry.h"
#include "scenes/SceneList.h"
#include "scenes/ShowcaseController.h"
#include "scenes/ShowcaseRow.h"

namespace scenes {

void RegisterComponents(engine::ComponentRegistry& registry) {
  // One line per game component that scene files name: registry.add<Type>("Type");
  registry.add<ShowcaseController>("ShowcaseController");
  registry.add<ShowcaseRow>("ShowcaseRow");
}

}  // namespace scenes
