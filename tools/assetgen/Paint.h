#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "Color.h"

// Drawing helpers shared by all painters: paths, gradients, the glossy "toy" shading and
// outlined text. They work on the current Cairo path where they say so.
namespace Paint {

using Stops = std::initializer_list<std::pair<double, Color>>;

void setColor(cairo_t* cr, const Color& c);

// Paths (appended to the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void teardrop(cairo_t* cr, double cx, double cy, double r, double tipUp);

// Gradients: the caller owns nothing, the pattern is set as source and released.
void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void radialSource(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops);

// The house style for solid things: fills the current path with a vertical gradient from a
// lighter top to a darker bottom, adds inner shade and a top-left highlight clipped to the
// shape, then strokes an outline. Clears the path.
struct Gloss {
  Color base;
  Color outline = Color::hex(0x2a1f3d);
  double outlineWidth = 6;
  double light = 0.45;      // how much lighter the top is
  double dark = 0.30;       // how much darker the bottom is
  double highlight = 0.75;  // alpha of the white highlight, 0 for none
  bool sheen = true;        // a thin bright arc near the bottom edge
};
void glossy(cairo_t* cr, const Gloss& g);

// Fill (and optionally stroke) the current path flat; clears the path.
void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double width);

// Soft round light, fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);
// A soft dark ellipse for something standing on the ground.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Bold rounded-looking text centred on (cx, cy): outline first, then the fill, optionally
// with a vertical gradient from fill to fill2.
struct TextStyle {
  double size = 48;
  Color fill = Color::hex(0xffffff);
  Color fill2 = Color::hex(0xffffff);
  bool gradient = false;
  Color outline = Color::hex(0x2a1f3d);
  double outlineWidth = 0;
  double shadowOffset = 0;  // a drop shadow under the outline, in pixels
};
void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st);
// n light rays from the centre, fading out towards radius r.
void rays(cairo_t* cr, double cx, double cy, double r, int n, const Color& c);
double textWidth(cairo_t* cr, const std::string& s, double size);
// Shrinks the size until the text fits maxWidth.
double fitSize(cairo_t* cr, const std::string& s, double size, double maxWidth);

}  // namespace Paint
