/*
 * Looks up the owner's rectangle on each call; callers must handle null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

}  // namespace engine
