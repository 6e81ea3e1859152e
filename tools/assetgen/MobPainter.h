#pragma once

#include "Canvas.h"
#include "MobRecipe.h"

// Draws a mob from its recipe: the full picture, its dark silhouette and scaled copies for the
// mob book.
namespace MobPainter {

// The mob, cut to its outline plus a small margin: bigger mobs make bigger sprites.
Canvas draw(const MobRecipe& recipe);
// The mob in a square drawing space with its feet near the bottom edge.
Canvas drawUncentred(const MobRecipe& recipe);
// The same shape filled #202030 at slight transparency.
Canvas silhouette(const Canvas& mob);
// The picture shrunk into a square of side px, centred.
Canvas thumbnail(const Canvas& mob, int px);

}  // namespace MobPainter
