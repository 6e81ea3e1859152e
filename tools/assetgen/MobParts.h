#pragma once

#include <cairo.h>

#include "Color.h"
#include "MobRecipe.h"
#include "Paint.h"

// The pieces a mob is drawn from, in the 1000-unit drawing space of MobPainter: the body and
// its limbs (MobParts.cpp), the face (MobFace.cpp).
namespace MobParts {

// The body's box; the face and limbs are placed from it.
struct Geom {
  double cx = 500, cy = 590, rx = 300, ry = 280;
  double top() const { return cy - ry; }
  double bottom() const { return cy + ry; }
  double faceY = 560;
};

Geom geometry(const MobRecipe& m);
void bodyPath(cairo_t* cr, const MobRecipe& m, const Geom& g);
Paint::Gloss skinGloss(const MobRecipe& m, const Color& base, double width = 16);

void drawAura(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawWings(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawHorns(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawEars(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawAntenna(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawBackSpikes(cairo_t* cr, const MobRecipe& m, const Geom& g, int count, double reach);
void drawFeet(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawTail(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawPattern(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawTentacles(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawCrest(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawMushroomCap(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawTusks(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawEyes(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawMouth(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawArms(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawBlush(cairo_t* cr, const MobRecipe& m, const Geom& g);
void drawCrown(cairo_t* cr, const MobRecipe& m, const Geom& g);

}  // namespace MobParts
