#pragma once

#include "Canvas.h"
#include "CostumeTheme.h"

// Ruvi in one costume. The battle shows her from behind, aiming up: `front` is her figure and
// `back` what hangs behind it (cape, long hair, wings); both share one canvas size and pivot so
// that they line up. `face` is her face seen from the front, for thumbnails and markers.
namespace HeroPainter {

enum class Expression { Normal, Angry, Surprise };

constexpr int kWidth = 360;
constexpr int kHeight = 460;

Canvas front(const CostumeTheme& t);
Canvas back(const CostumeTheme& t);
Canvas face(const CostumeTheme& t, int px, Expression e = Expression::Normal);
// Draws the face into an existing context, in a 200-unit square at the current origin.
void drawFace(cairo_t* cr, const CostumeTheme& t, Expression e);

}  // namespace HeroPainter
