#pragma once

#include "Canvas.h"

// The twenty companions (team_01 .. team_20): small round animal friends, each its own
// species and colours, with a scarf in its team colour.
namespace CompanionPainter {

constexpr int kCount = 20;

// n from 1 to 20. `full` is the base picture, `figure` the small one standing beside the
// heroine, `thumb` the square list picture on a coloured plate.
Canvas full(int n);
Canvas figure(int n);
Canvas thumb(int n);

}  // namespace CompanionPainter
