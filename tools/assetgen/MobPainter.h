#pragma once

#include "Canvas.h"
#include "MobRecipe.h"

// Draws a mob from its recipe: the picture, its dark silhouette on the same canvas (so that
// the boss's silhouette lines up under the boss), and scaled copies for the mob book.
namespace MobPainter {

struct Pictures {
  Canvas picture;     // cut to the creature's outline plus a small margin: bigger mobs, bigger sprites
  Canvas silhouette;  // the solid shape filled #202030 at 90 % (no glow, sparkles or shadow)
};

Pictures draw(const MobRecipe& recipe);
// The picture shrunk into a square of side px, centred.
Canvas thumbnail(const Canvas& picture, int px);

}  // namespace MobPainter
