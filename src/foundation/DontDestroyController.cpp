/*
 * Keeps a marked object across scene changes and registers it on awake.
 */
#include "foundation/DontDestroyController.h"

#include "engine/core/Object.h"

namespace game {

void DontDestroyMarker::awake() {
  object().keepAcrossScenes();
  DontDestroyController::Instance().AddDontDestroyObject(this);
}

}  // namespace game
