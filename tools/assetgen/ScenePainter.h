#pragma once

#include <string>

#include "Canvas.h"

// Full-screen backgrounds, the count-in pictures, the stage gauge and the battle effects.
namespace ScenePainter {

Canvas battleBackground();   // 1080 x 1920 portrait sky and meadow
Canvas introBackground();    // 1080 x 1920 starry dusk for the loading screen
Canvas logo();               // the "Velorine" title
Canvas countNumber(int n);   // 3, 2, 1
Canvas countChallenge();     // "CHALLENGE!"
Canvas stageGauge();         // the vertical goal track of the face marker
Canvas goalFace();

Canvas hitSpark();
Canvas ruviBurst();
Canvas explosion();
Canvas particle();
Canvas smoke();
Canvas coin();
Canvas muzzleFlash();
Canvas ruviCharge();
Canvas ruviEyes();
Canvas feverAura();
Canvas feverLightning();
Canvas upgradeFlash();
Canvas costumeFlash();
Canvas coinShower();
Canvas numberGlow();
Canvas numberBurst();
Canvas bossMask();

}  // namespace ScenePainter
