#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the element's children to its rectangle, for drawing and for taps (a scroll view's
// viewport).
class RectMask : public Cloneable<RectMask> {};

}  // namespace engine
