/*
 * Draws each interface piece as layered cairo shapes: every function here opens its own canvas,
 * paints from back to front and returns it. Later fills cover earlier ones, so the order of the
 * steps makes the lips, rims and gloss. Buttons, windows, plates, ribbons and gauges are laid out
 * in pixels from the given size, while round buttons, tabs and icons scale the context to a fixed
 * grid first. The functions share only the ink colour, so they can be called in any order.
 */
#include "UiPainter.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace UiPainter {

namespace {
const Color kInk = Color::hex(0x2a1f3d);
}

// The lip is the part of the dark body that the face leaves uncovered. At h = 120 the body ends at
// y = 117 and the face at 7 + 94 = 101, so 16 pixels of the darker colour show below.
Canvas button(const Color& c, int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  // The cap of 44 takes over above a height of about 122, so taller buttons keep the same corners.
  double r = std::min(h * 0.36, 44.0), lip = h * 0.1;
  // Lip and outline.
  Paint::roundedRect(cr, 3, 3, w - 6, h - 6, r);
  Paint::fillStroke(cr, c.darker(0.42), kInk, 5);
  // Face.
  Paint::roundedRect(cr, 8, 7, w - 16, h - 14 - lip, r - 4);
  Paint::linearSource(cr, 0, 7, 0, h - 7 - lip, {{0, c.lighter(0.35)}, {0.5, c}, {1, c.darker(0.1)}});
  cairo_fill(cr);
  // Gloss on the upper half.
  Paint::roundedRect(cr, 16, 12, w - 32, (h - lip) * 0.36, r * 0.6);
  Paint::linearSource(cr, 0, 12, 0, 12 + (h - lip) * 0.36, {{0, Color{1, 1, 1, 0.75}}, {1, Color{1, 1, 1, 0.15}}});
  cairo_fill(cr);
  Paint::ellipse(cr, 24, 22, 6, 5);
  Paint::setColor(cr, Color{1, 1, 1, 0.9});
  cairo_fill(cr);
  return cv;
}

// Nested rounded squares, each inset further with a smaller radius so the corners stay roughly
// parallel. At size 240 the insets are 4, 14 and 24 and the radii 48, 38.4 and 28.8.
Canvas window(const Color& rim, const Color& inner, int size) {
  Canvas cv(size, size);
  cairo_t* cr = cv.cr();
  double r = size * 0.2;
  Paint::roundedRect(cr, 4, 4, size - 8, size - 8, r);
  Paint::linearSource(cr, 0, 0, 0, size, {{0, rim.lighter(0.3)}, {1, rim.darker(0.15)}});
  // Filling with preserve keeps the path for the stroke that follows; a plain fill would clear it
  // and no outline would appear.
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Gold trim line inside the rim.
  Paint::roundedRect(cr, 14, 14, size - 28, size - 28, r * 0.8);
  Paint::setColor(cr, Color::hex(0xffe08a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Paint::roundedRect(cr, 24, 24, size - 48, size - 48, r * 0.6);
  Paint::linearSource(cr, 0, 24, 0, size - 24, {{0, inner.lighter(0.2)}, {1, inner}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, rim.darker(0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Top sheen on the rim.
  Paint::roundedRect(cr, 18, 8, size - 36, 10, 5);
  Paint::setColor(cr, Color{1, 1, 1, 0.5});
  cairo_fill(cr);
  return cv;
}

Canvas plate(const Color& top, const Color& bottom, int w, int h, double radius, double outline) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  // A stroke spreads half its width to each side of the path. With outline 6 the inset is 4, so
  // the line reaches 3 pixels out and 1 stays clear; without an outline the plate fills the canvas
  // to its edges.
  double inset = outline > 0 ? outline / 2 + 1 : 0;
  Paint::roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
  Paint::linearSource(cr, 0, 0, 0, h, {{0, top}, {1, bottom}});
  if (outline > 0) {
    cairo_fill_preserve(cr);
    Paint::setColor(cr, kInk);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  // Only a nearly opaque plate gets the sheen; on a see-through one the white strip would stand
  // out by itself.
  if (top.a > 0.9) {
    Paint::roundedRect(cr, inset + radius * 0.5, inset + 4, w - 2 * inset - radius, std::max(4.0, h * 0.14), h * 0.07);
    Paint::setColor(cr, Color{1, 1, 1, 0.45});
    cairo_fill(cr);
  }
  return cv;
}

// The tails go first so that the body hides their inner ends. At h = 100 a tail runs in to x = 90
// while the body starts at 54, and the tail hangs down to 96 where the body stops at 80.
Canvas ribbon(const Color& c, int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  double tail = h * 0.9, bodyTop = h * 0.08, bodyH = h * 0.72;
  for (int s = -1; s <= 1; s += 2) {
    double x0 = s < 0 ? 4 : w - 4, x1 = s < 0 ? tail : w - tail;
    cairo_move_to(cr, x0, bodyTop + h * 0.2);
    cairo_line_to(cr, x1, bodyTop + h * 0.2);
    cairo_line_to(cr, x1, h - 4);
    cairo_line_to(cr, x0, h - 4);
    // Subtracting s moves the notch towards the middle on both sides: at h = 100 the left one lies
    // at 4 + 28 = 32.
    cairo_line_to(cr, x0 - s * h * 0.28, (bodyTop + h * 0.2 + h - 4) / 2);
    cairo_close_path(cr);
    Paint::fillStroke(cr, c.darker(0.3), kInk, 5);
  }
  Paint::roundedRect(cr, tail * 0.6, bodyTop, w - tail * 1.2, bodyH, 10);
  Paint::linearSource(cr, 0, bodyTop, 0, bodyTop + bodyH, {{0, c.lighter(0.3)}, {1, c.darker(0.1)}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Paint::roundedRect(cr, tail * 0.6 + 12, bodyTop + 6, w - tail * 1.2 - 24, bodyH * 0.28, 6);
  Paint::setColor(cr, Color{1, 1, 1, 0.4});
  cairo_fill(cr);
  return cv;
}

Canvas gaugeFrame(int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  // The radius is half the inset height, which makes the ends full half circles: h = 40 gives a
  // height of 36 and a radius of 18.
  Paint::roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
  Paint::linearSource(cr, 0, 0, 0, h, {{0, Color::hex(0x1e1530)}, {1, Color::hex(0x3a2d5c)}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, Color::hex(0xffffff, 0.9));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  return cv;
}

// Unlike the frame, the fill has no inset and covers its canvas from edge to edge.
Canvas gaugeFill(const Color& c, int w, int h) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  Paint::roundedRect(cr, 0, 0, w, h, h / 2.0);
  Paint::linearSource(cr, 0, 0, 0, h, {{0, c.lighter(0.5)}, {0.45, c}, {1, c.darker(0.25)}});
  cairo_fill(cr);
  Paint::roundedRect(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.28, h * 0.14);
  Paint::setColor(cr, Color{1, 1, 1, 0.55});
  cairo_fill(cr);
  return cv;
}

// Laid out on a 100-unit grid. The face sits 4 units above the dark disc, so they share a top edge
// at 7 but end at 89 and 97, leaving a lip below.
Canvas roundButton(const Color& c, Glyphs::Glyph g, int px) {
  Canvas cv(px, px);
  cairo_t* cr = cv.cr();
  double k = px / 100.0;
  cairo_scale(cr, k, k);
  Paint::ellipse(cr, 50, 52, 46, 45);
  Paint::fillStroke(cr, c.darker(0.4), kInk, 4);
  Paint::ellipse(cr, 50, 48, 42, 41);
  Paint::linearSource(cr, 0, 8, 0, 90, {{0, c.lighter(0.35)}, {1, c.darker(0.05)}});
  cairo_fill(cr);
  Paint::ellipse(cr, 50, 26, 28, 14);
  Paint::setColor(cr, Color{1, 1, 1, 0.45});
  cairo_fill(cr);
  // At 0.6 the 100-unit glyph box spans 20 to 80 across and 18 to 78 down, centred on the face at
  // (50, 48).
  cairo_translate(cr, 20, 18);
  cairo_scale(cr, 0.6, 0.6);
  Glyphs::draw(cr, g);
  return cv;
}

Canvas tabButton(Glyphs::Glyph g, const std::string& label, bool selected, int px) {
  Canvas cv(px, px);
  cairo_t* cr = cv.cr();
  double k = px / 180.0;
  cairo_scale(cr, k, k);
  Color top = selected ? Color::hex(0xffe35a) : Color::hex(0xcfc6f0);
  Color bottom = selected ? Color::hex(0xff9a1f) : Color::hex(0x8f84c8);
  // Painted before the plate, so the glow shows only around its edges.
  if (selected) Paint::glow(cr, 90, 86, 96, Color::hex(0xfff2a0, 0.9));
  Paint::roundedRect(cr, 10, 14, 160, 156, 36);
  Paint::fillStroke(cr, bottom.darker(0.35), kInk, 5);
  Paint::roundedRect(cr, 14, 16, 152, 140, 32);
  Paint::linearSource(cr, 0, 16, 0, 156, {{0, top}, {1, bottom}});
  cairo_fill(cr);
  Paint::roundedRect(cr, 26, 22, 128, 40, 20);
  Paint::setColor(cr, Color{1, 1, 1, selected ? 0.55 : 0.35});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 45, selected ? 20 : 26);
  cairo_scale(cr, 0.9, 0.9);
  if (!selected) {
    // The plain look is the same picture, quieter.
    cairo_push_group(cr);
    Glyphs::draw(cr, g);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.8);
  } else {
    Glyphs::draw(cr, g);
  }
  // Back to the 180-unit grid, or the label would take on the glyph's offset and scale.
  cairo_restore(cr);
  Paint::TextStyle st;
  st.size = Paint::fitSize(cr, label, 28, 140);
  st.fill = Color::hex(0xffffff);
  st.outline = selected ? Color::hex(0xa0400a) : Color::hex(0x3a2d6c);
  st.outlineWidth = 6;
  Paint::text(cr, label, 90, 136, st);
  return cv;
}

Canvas icon(Glyphs::Glyph g, int px) {
  Canvas cv(px, px);
  cairo_scale(cv.cr(), px / 100.0, px / 100.0);
  Glyphs::draw(cv.cr(), g);
  return cv;
}

// Outline and shadow follow the fitted letter size, not the canvas, so a title that has to shrink
// keeps its proportions: size 100 gives 16 and 8, size 50 gives 8 and 4.
Canvas title(const std::string& text, int w, int h, const Color& top, const Color& bottom, const Color& outline) {
  Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  Paint::TextStyle st;
  st.size = Paint::fitSize(cr, text, h * 0.72, w - h * 0.5);
  st.gradient = true;
  st.fill = top;
  st.fill2 = bottom;
  st.outline = outline;
  st.outlineWidth = st.size * 0.16;
  st.shadowOffset = st.size * 0.08;
  Paint::text(cr, text, w / 2.0, h / 2.0, st);
  return cv;
}

}  // namespace UiPainter
