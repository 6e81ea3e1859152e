#pragma once

#include "Canvas.h"

// The battle's effect pictures: hits, the Ruvi shot, explosions and particles, coins, muzzle
// flashes, fever, upgrade and costume flashes, backings for floating numbers, the boss mask.
namespace EffectPainter {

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

}  // namespace EffectPainter
