#pragma once

#include "Canvas.h"
#include "MobRecipe.h"

// Draws a mob from its recipe: the full picture, its dark silhouette and scaled copies for the
// mob book.
namespace MobPainter {

Canvas draw(const MobRecipe& recipe);
// The same shape filled #202030 at slight transparency.
Canvas silhouette(const Canvas& mob);
// The picture shrunk into a square of side px, centred.
Canvas thumbnail(const Canvas& mob, int px);

}  // namespace MobPainter
