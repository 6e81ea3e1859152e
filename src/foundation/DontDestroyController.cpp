#include "foundation/DontDestroyController.h"

#include "engine/core/Object.h"

void DontDestroyMarker::awake() {
  object().keepAcrossScenes();
  DontDestroyController::Instance().AddDontDestroyObject(this);
}
