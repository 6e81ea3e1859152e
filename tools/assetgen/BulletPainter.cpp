/*
 * Paints a costume's shot on transparent canvases in the colours of its theme. Each picture is
 * layered from back to front: the fading trail if it has one, a soft glow, the head, then any
 * sparkles. The head's outline follows the theme's bullet shape, and its measures are multiples of
 * one radius, so the same code serves all three pictures. Cairo's y axis points down, so a smaller
 * y lies further along the flight.
 */
#include "BulletPainter.h"

#include <cmath>

#include "Paint.h"

namespace BulletPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x2a1f3d);

// Derives the outline from the fill and the size: r = 20 gives a 2.4 px line and r = 29 one of
// 3.48 px, while the floor of 2 px takes over below about r = 16.7.
Paint::Gloss gloss(const Color& base, double r) {
  Paint::Gloss g;
  g.base = base;
  g.outline = base.darker(0.6);
  g.outlineWidth = std::max(2.0, r * 0.12);
  g.highlight = 0.8;
  return g;
}

// Draws two nested tapers, a wide one in the main colour and a narrow one in the core colour over
// it. w is half the width at the top, so the plain bullet's 17 makes 34 px there, and both sides
// run to one point at cx.
void trail(cairo_t* cr, const CostumeTheme& t, double cx, double top, double bottom, double w) {
  cairo_move_to(cr, cx - w, top);
  cairo_curve_to(cr, cx - w * 0.8, top + (bottom - top) * 0.5, cx - 2, bottom - 10, cx, bottom);
  cairo_curve_to(cr, cx + 2, bottom - 10, cx + w * 0.8, top + (bottom - top) * 0.5, cx + w, top);
  cairo_close_path(cr);
  // The gradient covers the same span as the shape, from top to bottom, so the trail becomes fully
  // transparent just at its tip.
  Paint::linearSource(cr, 0, top, 0, bottom, {{0, t.bulletMain.alpha(0.85)}, {0.5, t.bulletMain.alpha(0.35)},
                                              {1, t.bulletMain.alpha(0)}});
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.35, top);
  // The inner streak ends 20 px above the outer tip. That offset and the 10 and 30 px of the
  // control points do not scale with the arguments, so a trail must stay much longer than 30 px to
  // keep its form.
  cairo_curve_to(cr, cx - w * 0.3, top + (bottom - top) * 0.4, cx - 1, bottom - 30, cx, bottom - 20);
  cairo_curve_to(cr, cx + 1, bottom - 30, cx + w * 0.3, top + (bottom - top) * 0.4, cx + w * 0.35, top);
  cairo_close_path(cr);
  Paint::linearSource(cr, 0, top, 0, bottom, {{0, t.bulletCore.alpha(0.95)}, {1, t.bulletCore.alpha(0)}});
  cairo_fill(cr);
}

// Draws the shape around (cx, cy). The laser reaches 1.5 r above and below that point, so callers
// must leave this much room: with r = 20 at y = 38 it runs from 8 to 68. There is no default case,
// so a new shape draws no head until it gets a case of its own.
void head(cairo_t* cr, const CostumeTheme& t, double cx, double cy, double r) {
  const Color m = t.bulletMain;
  switch (t.bullet) {
    case BulletShape::Heart:
      Paint::heart(cr, cx, cy - r * 0.05, r * 2.0);
      Paint::glossy(cr, gloss(m, r));
      break;
    case BulletShape::Bubble:
      Paint::ellipse(cr, cx, cy, r, r);
      Paint::radialSource(cr, cx - r * 0.3, cy - r * 0.3, 0, r * 1.3,
                          {{0, Color{1, 1, 1, 0.9}}, {0.4, m.alpha(0.55)}, {1, m.darker(0.2).alpha(0.95)}});
      // The path is kept for the rim. The stroke then clears it, so the arc below starts afresh
      // with no line joining it to the circle.
      cairo_fill_preserve(cr);
      Paint::setColor(cr, m.darker(0.5));
      cairo_set_line_width(cr, r * 0.1);
      cairo_stroke(cr);
      // Angles grow clockwise here because y points down, which puts -0.9 pi to -0.55 pi at the
      // upper left, on the same side as the gradient's bright centre.
      cairo_arc(cr, cx, cy, r * 0.7, -kPi * 0.9, -kPi * 0.55);
      Paint::setColor(cr, Color{1, 1, 1, 0.9});
      cairo_set_line_width(cr, r * 0.16);
      cairo_stroke(cr);
      break;
    case BulletShape::Star:
      Paint::star(cr, cx, cy, r * 1.15, r * 0.5, 5);
      Paint::glossy(cr, gloss(m, r));
      break;
    case BulletShape::Shuriken:
      Paint::star(cr, cx, cy, r * 1.15, r * 0.32, 4, kPi / 8);
      Paint::glossy(cr, gloss(m, r));
      Paint::ellipse(cr, cx, cy, r * 0.2, r * 0.2);
      Paint::fillStroke(cr, m.darker(0.6), m.darker(0.6), 0);
      break;
    case BulletShape::Orb:
      Paint::ellipse(cr, cx, cy, r, r);
      Paint::radialSource(cr, cx, cy, 0, r, {{0, Color::hex(0xffffff)}, {0.35, t.bulletCore}, {0.7, m}, {1, m.darker(0.4)}});
      cairo_fill_preserve(cr);
      Paint::setColor(cr, m.darker(0.55));
      cairo_set_line_width(cr, r * 0.1);
      cairo_stroke(cr);
      Paint::sparkle(cr, cx + r * 0.9, cy - r * 0.8, r * 0.45, Color::hex(0xffffff));
      break;
    case BulletShape::Lance:
      cairo_move_to(cr, cx, cy - r * 1.5);
      cairo_line_to(cr, cx + r * 0.55, cy + r * 0.2);
      cairo_line_to(cr, cx, cy + r * 1.1);
      cairo_line_to(cr, cx - r * 0.55, cy + r * 0.2);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      cairo_move_to(cr, cx, cy - r * 1.3); cairo_line_to(cr, cx, cy + r * 0.9);
      Paint::setColor(cr, Color{1, 1, 1, 0.8});
      cairo_set_line_width(cr, r * 0.1);
      cairo_stroke(cr);
      break;
    case BulletShape::Note: {
      Paint::ellipse(cr, cx - r * 0.25, cy + r * 0.45, r * 0.55, r * 0.42);
      Paint::glossy(cr, gloss(m, r));
      // The stem overlaps the note head, whose right edge is at cx + 0.3 r, and ends at cx + 0.36
      // r, where the flag below is attached. Moving one of the three means moving the others.
      cairo_rectangle(cr, cx + r * 0.18, cy - r * 1.15, r * 0.18, r * 1.55);
      Paint::fillStroke(cr, m, m.darker(0.6), r * 0.08);
      cairo_move_to(cr, cx + r * 0.36, cy - r * 1.15);
      cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.9, cx + r * 0.95, cy - r * 0.45, cx + r * 0.7, cy - r * 0.2);
      cairo_curve_to(cr, cx + r * 0.75, cy - r * 0.55, cx + r * 0.6, cy - r * 0.7, cx + r * 0.36, cy - r * 0.75);
      cairo_close_path(cr);
      Paint::fillStroke(cr, m, m.darker(0.6), r * 0.08);
      break;
    }
    case BulletShape::Leaf:
      cairo_move_to(cr, cx, cy - r * 1.3);
      cairo_curve_to(cr, cx + r * 1.1, cy - r * 0.6, cx + r * 0.8, cy + r * 0.8, cx, cy + r * 1.1);
      cairo_curve_to(cr, cx - r * 0.8, cy + r * 0.8, cx - r * 1.1, cy - r * 0.6, cx, cy - r * 1.3);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      cairo_move_to(cr, cx, cy - r * 1.1); cairo_line_to(cr, cx, cy + r * 1.0);
      Paint::setColor(cr, m.darker(0.45));
      cairo_set_line_width(cr, r * 0.09);
      cairo_stroke(cr);
      break;
    case BulletShape::Cannonball:
      // The glow sits 0.4 r below the ball, on the side away from the flight.
      Paint::glow(cr, cx, cy + r * 0.4, r * 1.5, t.bulletCore.alpha(0.7));
      Paint::ellipse(cr, cx, cy, r * 0.85, r * 0.85);
      Paint::glossy(cr, gloss(m, r));
      break;
    case BulletShape::Feather:
      cairo_move_to(cr, cx, cy - r * 1.4);
      cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.8, cx + r * 0.6, cy + r * 0.6, cx, cy + r * 1.0);
      cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.6, cx - r * 0.9, cy - r * 0.8, cx, cy - r * 1.4);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      // The shaft runs on to 1.4 r while the vane ends at 1.0 r, which leaves a bare quill at the
      // lower end.
      cairo_move_to(cr, cx, cy - r * 1.2); cairo_line_to(cr, cx, cy + r * 1.4);
      Paint::setColor(cr, Color::hex(0xc89a2a));
      cairo_set_line_width(cr, r * 0.09);
      cairo_stroke(cr);
      break;
    case BulletShape::Fireball:
      Paint::glow(cr, cx, cy, r * 1.6, m.alpha(0.7));
      Paint::teardrop(cr, cx, cy - r * 0.1, r * 0.9, -r * 1.6);
      Paint::radialSource(cr, cx, cy - r * 0.2, 0, r * 1.3, {{0, Color::hex(0xffffff)}, {0.3, t.bulletCore}, {0.7, m}, {1, m.darker(0.3)}});
      cairo_fill(cr);
      break;
    case BulletShape::Petal:
      cairo_move_to(cr, cx, cy + r * 1.1);
      cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.2, cx + r * 0.8, cy - r * 1.1, cx + r * 0.25, cy - r * 1.1);
      // This point lies lower than its two neighbours and cuts the notch into the petal's upper
      // edge.
      cairo_line_to(cr, cx, cy - r * 0.75);
      cairo_line_to(cr, cx - r * 0.25, cy - r * 1.1);
      cairo_curve_to(cr, cx - r * 0.8, cy - r * 1.1, cx - r * 1.2, cy + r * 0.2, cx, cy + r * 1.1);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      break;
    case BulletShape::Crystal:
      cairo_move_to(cr, cx, cy - r * 1.5);
      cairo_line_to(cr, cx + r * 0.6, cy - r * 0.7);
      cairo_line_to(cr, cx + r * 0.6, cy + r * 0.7);
      cairo_line_to(cr, cx, cy + r * 1.3);
      cairo_line_to(cr, cx - r * 0.6, cy + r * 0.7);
      cairo_line_to(cr, cx - r * 0.6, cy - r * 0.7);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      cairo_move_to(cr, cx, cy - r * 1.5); cairo_line_to(cr, cx, cy + r * 1.3);
      Paint::setColor(cr, Color{1, 1, 1, 0.7});
      cairo_set_line_width(cr, r * 0.08);
      cairo_stroke(cr);
      break;
    case BulletShape::Laser:
      Paint::glow(cr, cx, cy, r * 1.6, m.alpha(0.6));
      // The corner radius is half the width, so the beam becomes a capsule with round ends. The
      // white core below keeps the same proportion.
      Paint::roundedRect(cr, cx - r * 0.45, cy - r * 1.5, r * 0.9, r * 3.0, r * 0.45);
      Paint::setColor(cr, m);
      cairo_fill(cr);
      Paint::roundedRect(cr, cx - r * 0.2, cy - r * 1.3, r * 0.4, r * 2.6, r * 0.2);
      Paint::setColor(cr, Color::hex(0xffffff));
      cairo_fill(cr);
      break;
    case BulletShape::Gem:
      cairo_move_to(cr, cx - r, cy - r * 0.35);
      cairo_line_to(cr, cx - r * 0.55, cy - r);
      cairo_line_to(cr, cx + r * 0.55, cy - r);
      cairo_line_to(cr, cx + r, cy - r * 0.35);
      cairo_line_to(cr, cx, cy + r * 1.1);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(m, r));
      cairo_set_line_width(cr, r * 0.07);
      Paint::setColor(cr, m.darker(0.45));
      // Three separate segments share one stroke. The two slanting facets meet at 1.05 r, just
      // short of the gem's point at 1.1 r, so that they stay inside the outline.
      cairo_move_to(cr, cx - r, cy - r * 0.35); cairo_line_to(cr, cx + r, cy - r * 0.35);
      cairo_move_to(cr, cx - r * 0.3, cy - r * 0.35); cairo_line_to(cr, cx, cy + r * 1.05);
      cairo_move_to(cr, cx + r * 0.3, cy - r * 0.35); cairo_line_to(cr, cx, cy + r * 1.05);
      cairo_stroke(cr);
      break;
  }
}

}  // namespace

Canvas normal(const CostumeTheme& t) {
  Canvas c(64, 128);
  cairo_t* cr = c.cr();
  // The trail starts at y = 44, below the head's centre at 38, so for a round head the blunt upper
  // edge is hidden. It has to be drawn first for this to work.
  trail(cr, t, 32, 44, 126, 17);
  Paint::glow(cr, 32, 40, 32, t.bulletMain.alpha(0.45));
  head(cr, t, 32, 38, 20);
  return c;
}

Canvas powered(const CostumeTheme& t) {
  Canvas c(96, 176);
  cairo_t* cr = c.cr();
  trail(cr, t, 48, 60, 174, 28);
  // The two glows overlap, the core colour under the main one, to make this shot brighter than the
  // plain one. A radius of 48 around x = 48 just fills the 96 px width.
  Paint::glow(cr, 48, 56, 48, t.bulletCore.alpha(0.9));
  Paint::glow(cr, 48, 56, 46, t.bulletMain.alpha(0.6));
  head(cr, t, 48, 54, 29);
  Paint::sparkle(cr, 18, 26, 11, Color::hex(0xffffff));
  Paint::sparkle(cr, 80, 84, 8, Color::hex(0xffffff));
  Paint::sparkle(cr, 76, 18, 6, t.bulletCore);
  return c;
}

Canvas thumbnail(const CostumeTheme& t) {
  Canvas c(100, 100);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 50, 50, 48, t.bulletMain.alpha(0.5));
  // There is no trail here, so the head can be centred. With r = 28 at y = 52 the longest shape
  // runs from 10 to 94 and stays within the 100 px square.
  head(cr, t, 50, 52, 28);
  Paint::sparkle(cr, 80, 22, 9, Color::hex(0xffffff));
  return c;
}

}  // namespace BulletPainter
