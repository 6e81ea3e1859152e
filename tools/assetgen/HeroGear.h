#pragma once

#include <cairo.h>

#include "CostumeTheme.h"

// What Ruvi wears on her head in each costume, drawn in head units: the head is a circle of
// radius 100 around the origin. `front` says whether she faces us (thumbnails) or shows her back
// (the battle figure).
namespace HeroGear {

void draw(cairo_t* cr, const CostumeTheme& t, bool front);

}  // namespace HeroGear
