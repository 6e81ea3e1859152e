#pragma once

#include <string>

#include "Canvas.h"

// Full-screen backgrounds, the title, the count-in pictures and the stage gauge.
namespace ScenePainter {

Canvas battleBackground();   // 1080 x 1920 portrait sky and meadow
Canvas introBackground();    // 1080 x 1920 starry dusk for the loading screen
Canvas logo();               // the "Velorine" title
Canvas countNumber(int n);   // 3, 2, 1
Canvas countChallenge();     // "CHALLENGE!"
Canvas stageGauge();         // the vertical goal track of the face marker
Canvas goalFace();

}  // namespace ScenePainter
