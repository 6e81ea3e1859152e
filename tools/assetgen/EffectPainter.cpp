/*
 * Paints the battle effect pictures, one function per picture, each on a new canvas of fixed size
 * that it returns. The pictures are built from back to front: usually a soft glow or rays, then
 * the solid shapes, then sparkles or text on top. The Paint shape helpers leave a path on the
 * cairo context, and the fill or stroke that follows uses it up, so the order of calls matters
 * throughout. Functions that scatter pieces create their own Rng from a constant seed, and adding
 * or moving a draw changes the values that later pieces receive. Only coinShower builds on another
 * picture, the one from coin.
 */
#include "EffectPainter.h"

#include <cmath>

#include "Paint.h"
#include "Rng.h"

namespace EffectPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x2a1f3d);
// Shorthand for Color::hex that makes full opacity the default.
Color hex(unsigned v, double a = 1) { return Color::hex(v, a); }

}  // namespace

Canvas hitSpark() {
  Canvas c(160, 160);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 80, 80, 80, hex(0xfff2a0, 0.9));
  Paint::star(cr, 80, 80, 74, 18, 8, 0.2);
  // Setting the source leaves the star's path in place, so the gradient fills the star and not the
  // whole canvas.
  Paint::radialSource(cr, 80, 80, 0, 74, {{0, hex(0xffffff)}, {0.5, hex(0xfff6b0)}, {1, hex(0xffb84a, 0.6)}});
  cairo_fill(cr);
  Paint::sparkle(cr, 80, 80, 40, hex(0xffffff));
  return c;
}

Canvas ruviBurst() {
  Canvas c(420, 420);
  cairo_t* cr = c.cr();
  Paint::rays(cr, 210, 210, 210, 20, hex(0xfff2a0, 0.8));
  Paint::glow(cr, 210, 210, 190, hex(0xff5ca8, 0.8));
  Paint::glow(cr, 210, 210, 110, hex(0xffffff, 0.95));
  // A tiger's face in the light: Ruvi's roar.
  cairo_save(cr);
  // Moves the origin to the middle of the face. The loops over s = -1 and 1 then draw both halves
  // from one set of numbers by mirroring x.
  cairo_translate(cr, 210, 215);
  // The ears come before the head, so that the head covers their lower halves.
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, s * 62, -62, 28, 28);
    Paint::fillStroke(cr, hex(0xffa21f), kInk, 5);
    Paint::ellipse(cr, s * 62, -60, 14, 14);
    Paint::setColor(cr, hex(0xfff0e0));
    cairo_fill(cr);
  }
  Paint::ellipse(cr, 0, 0, 92, 82);
  Paint::Gloss g;
  g.base = hex(0xffa21f);
  g.outlineWidth = 6;
  Paint::glossy(cr, g);
  Paint::ellipse(cr, 0, 34, 50, 36);
  Paint::setColor(cr, hex(0xfff6ea));
  cairo_fill(cr);
  cairo_set_line_width(cr, 9);
  Paint::setColor(cr, kInk);
  // Gathers six separate lines, three on each side, into one path that is stroked once after the
  // loop.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 86, -10); cairo_line_to(cr, s * 60, -4);
    cairo_move_to(cr, s * 88, 14); cairo_line_to(cr, s * 64, 14);
    cairo_move_to(cr, s * 14, -80); cairo_line_to(cr, s * 10, -56);
  }
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 50, -20); cairo_line_to(cr, s * 18, -6); cairo_line_to(cr, s * 46, 2); cairo_close_path(cr);
    Paint::fillStroke(cr, hex(0xfff27a), kInk, 4);
  }
  Paint::ellipse(cr, 0, 18, 12, 9);
  Paint::setColor(cr, hex(0xff5c8a));
  cairo_fill(cr);
  // The curve is the lower lip, and the line back through (0, 44) makes the upper edge. The fangs
  // have to follow, since they lie on the filled mouth.
  cairo_move_to(cr, -28, 40); cairo_curve_to(cr, -10, 62, 10, 62, 28, 40);
  cairo_line_to(cr, 0, 44); cairo_close_path(cr);
  Paint::fillStroke(cr, hex(0x7a0a2a), kInk, 4);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, s * 20, 42); cairo_line_to(cr, s * 14, 56); cairo_line_to(cr, s * 8, 43); cairo_close_path(cr);
    Paint::setColor(cr, hex(0xffffff));
    cairo_fill(cr);
  }
  // Ends the shifted coordinates, so the sparkles below add the canvas centre themselves. At a
  // distance of 140 or more they stay clear of the head, whose larger radius is 92.
  cairo_restore(cr);
  Rng rng(9);
  for (int i = 0; i < 10; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(140, 195);
    Paint::sparkle(cr, 210 + d * std::cos(a), 210 + d * std::sin(a), rng.range(10, 20), hex(0xffffff));
  }
  return c;
}

Canvas explosion() {
  Canvas c(320, 320);
  cairo_t* cr = c.cr();
  Rng rng(5);
  Paint::glow(cr, 160, 160, 160, hex(0xffd23f, 0.7));
  Paint::rays(cr, 160, 160, 160, 14, hex(0xffffff, 0.7));
  // Nine puffs, 40 degrees apart with up to 0.2 radians of jitter, are collected in one path.
  // Neighbours always overlap: even at 63 degrees and distance 70 their centres are about 73
  // apart, less than two smallest radii of 40.
  for (int i = 0; i < 9; ++i) {
    double a = i * 2 * kPi / 9 + rng.range(-0.2, 0.2), d = rng.range(40, 70);
    Paint::ellipse(cr, 160 + d * std::cos(a), 160 + d * std::sin(a), rng.range(40, 56), rng.range(40, 56));
  }
  // A cartoon edge: the puffs stroked wide underneath, then filled over the inner strokes.
  cairo_path_t* puff = cairo_copy_path(cr);
  Paint::setColor(cr, hex(0xb8202a, 0.85));
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  cairo_append_path(cr, puff);
  Paint::radialSource(cr, 160, 160, 10, 130, {{0, hex(0xffffff)}, {0.35, hex(0xfff27a)}, {0.7, hex(0xff8a1f)}, {1, hex(0xff3b5c)}});
  cairo_fill(cr);
  cairo_path_destroy(puff);
  // And a shock ring.
  cairo_arc(cr, 160, 160, 140, 0, 2 * kPi);
  Paint::setColor(cr, hex(0xffffff, 0.7));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(110, 150);
    Paint::star(cr, 160 + d * std::cos(a), 160 + d * std::sin(a), rng.range(8, 16), 4, 5, a);
    Paint::setColor(cr, i % 2 ? hex(0xffffff) : hex(0xffe14a));
    cairo_fill(cr);
  }
  return c;
}

Canvas particle() {
  Canvas c(64, 64);
  Paint::glow(c.cr(), 32, 32, 32, hex(0xffffff, 0.9));
  Paint::sparkle(c.cr(), 32, 32, 26, hex(0xffffff));
  return c;
}

Canvas smoke() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  // The puffs overlap, and each later one covers part of those before it. The centre of each
  // gradient sits 8 left and 10 above its puff, which puts the light at the upper left.
  for (auto p : {std::pair{50.0, 70.0}, std::pair{78.0, 62.0}, std::pair{64.0, 46.0}}) {
    Paint::ellipse(cr, p.first, p.second, 30, 28);
    Paint::radialSource(cr, p.first - 8, p.second - 10, 0, 36, {{0, hex(0xffffff, 0.95)}, {1, hex(0xd8d0f0, 0.8)}});
    cairo_fill(cr);
  }
  return c;
}

Canvas coin() {
  Canvas c(72, 72);
  cairo_t* cr = c.cr();
  Paint::ellipse(cr, 36, 37, 32, 32);
  Paint::Gloss g;
  g.base = hex(0xa8b4c8);
  g.outlineWidth = 4;
  Paint::glossy(cr, g);
  Paint::ellipse(cr, 36, 37, 23, 23);
  // The same Gloss is used again for the inner disc, so anything not set here carries over from
  // the rim.
  g.base = hex(0xe6ecf5);
  g.outlineWidth = 2.5;
  Paint::glossy(cr, g);
  Paint::star(cr, 36, 38, 13, 5.5, 5);
  Paint::setColor(cr, hex(0xa8b4c8));
  cairo_fill(cr);
  return c;
}

Canvas muzzleFlash() {
  Canvas c(140, 140);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 70, 70, 70, hex(0xffe0f0, 0.9));
  Paint::star(cr, 70, 70, 64, 20, 6);
  Paint::radialSource(cr, 70, 70, 0, 64, {{0, hex(0xffffff)}, {1, hex(0xff9ad0, 0.3)}});
  cairo_fill(cr);
  return c;
}

Canvas ruviCharge() {
  Canvas c(260, 260);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 130, 130, 130, hex(0xff5ca8, 0.5));
  for (int i = 0; i < 3; ++i) {
    // The three rings have radii 60, 86 and 112, widths 10, 7 and 4, and opacities 0.9, 0.65 and
    // 0.4, so they grow thinner and fainter outwards. Each is stroked before the next arc starts,
    // otherwise cairo would join them with a line.
    cairo_arc(cr, 130, 130, 60 + i * 26, 0, 2 * kPi);
    cairo_set_line_width(cr, 10 - i * 3);
    Paint::setColor(cr, hex(0xffffff, 0.9 - i * 0.25));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    Paint::sparkle(cr, 130 + 110 * std::cos(a), 130 + 110 * std::sin(a), 12, hex(0xfff2a0));
  }
  return c;
}

Canvas ruviEyes() {
  Canvas c(220, 90);
  cairo_t* cr = c.cr();
  for (int s = -1; s <= 1; s += 2) {
    double x = 110 + s * 50;
    Paint::glow(cr, x, 45, 44, hex(0xff3b5c, 0.8));
    // Multiplying by s mirrors the eye. For s = -1, x is 60 and the corners are (90, 34), (30, 48)
    // and (84, 56): the broad end faces the middle and the point faces outwards.
    cairo_move_to(cr, x - s * 30, 34);
    cairo_line_to(cr, x + s * 30, 48);
    cairo_line_to(cr, x - s * 24, 56);
    cairo_close_path(cr);
    Paint::fillStroke(cr, hex(0xfff6a0), hex(0xff3b5c), 4);
  }
  return c;
}

Canvas feverAura() {
  Canvas c(560, 560);
  cairo_t* cr = c.cr();
  // The opacity is 0 at both radii, 120 and 280, so the middle stays clear and the outer edge
  // fades out. The pink peak lies at 120 + 0.6 * 160 = 216. The end stops repeat their neighbour's
  // colour, so only the opacity changes there.
  Paint::radialSource(cr, 280, 280, 120, 280, {{0, hex(0xff5ca8, 0)}, {0.6, hex(0xff5ca8, 0.55)}, {0.8, hex(0xffd23f, 0.5)}, {1, hex(0xffd23f, 0)}});
  cairo_paint(cr);
  Rng rng(12);
  for (int i = 0; i < 16; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(180, 250);
    Paint::sparkle(cr, 280 + d * std::cos(a), 280 + d * std::sin(a), rng.range(10, 22), hex(0xffffff));
  }
  return c;
}

Canvas feverLightning() {
  Canvas c(220, 640);
  cairo_t* cr = c.cr();
  Rng rng(3);
  cairo_move_to(cr, 110, 0);
  double x = 110;
  // Each corner is offset from the centre line, not from the corner before, so the bolt cannot
  // drift away: x stays between 40 and 180. The corners run from y = 60 to y = 600.
  for (int y = 60; y <= 640; y += 60) {
    x = 110 + rng.range(-70, 70);
    cairo_line_to(cr, x, y);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // The same zigzag is stroked three times, from wide and faint to narrow and white, each on top
  // of the last. Every stroke clears the path, so the copy is appended again before the next one.
  cairo_path_t* p = cairo_copy_path(cr);
  cairo_set_line_width(cr, 34);
  Paint::setColor(cr, hex(0xb85cff, 0.45));
  cairo_stroke(cr);
  cairo_append_path(cr, p);
  cairo_set_line_width(cr, 16);
  Paint::setColor(cr, hex(0xe8c8ff));
  cairo_stroke(cr);
  cairo_append_path(cr, p);
  cairo_set_line_width(cr, 6);
  Paint::setColor(cr, hex(0xffffff));
  cairo_stroke(cr);
  cairo_path_destroy(p);
  return c;
}

Canvas upgradeFlash() {
  Canvas c(320, 320);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 160, 160, 160, hex(0x8fff8a, 0.6));
  cairo_arc(cr, 160, 160, 120, 0, 2 * kPi);
  cairo_set_line_width(cr, 14);
  Paint::setColor(cr, hex(0xffffff, 0.9));
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // Six sparkles sit 60 degrees apart on the ring of radius 120, turned by 0.3 radians so that
    // none lies exactly to the right of the centre.
    double a = i * kPi / 3 + 0.3;
    Paint::sparkle(cr, 160 + 120 * std::cos(a), 160 + 120 * std::sin(a), 22, hex(0xfff6a0));
  }
  Paint::TextStyle st;
  st.size = 64;
  st.fill = hex(0xffffff);
  st.outline = hex(0x1f8a34);
  st.outlineWidth = 10;
  Paint::text(cr, "UP!", 160, 160, st);
  return c;
}

Canvas costumeFlash() {
  Canvas c(440, 440);
  cairo_t* cr = c.cr();
  Paint::rays(cr, 220, 220, 220, 18, hex(0xfff2a0, 0.75));
  Paint::glow(cr, 220, 220, 160, hex(0xffffff, 0.9));
  Rng rng(21);
  for (int i = 0; i < 14; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(80, 200);
    Paint::sparkle(cr, 220 + d * std::cos(a), 220 + d * std::sin(a), rng.range(10, 24), hex(0xffffff));
  }
  return c;
}

Canvas coinShower() {
  Canvas c(220, 220);
  cairo_t* cr = c.cr();
  // The coin is painted once and pasted five times, so this canvas has to live until the loop is
  // done.
  Canvas one = coin();
  // Each row holds the centre x, the centre y and the scale of one coin.
  const double spots[][3] = {{60, 60, 0.8}, {150, 50, 0.6}, {110, 120, 1.0}, {40, 150, 0.55}, {170, 150, 0.7}};
  for (const auto& s : spots) {
    cairo_save(cr);
    // 36 is half the coin's 72 pixels, so the picture is centred on its spot. For {60, 60, 0.8} it
    // starts at 60 - 28.8 = 31.2 and ends at 88.8. The shift is in canvas pixels and therefore
    // comes before the scale.
    cairo_translate(cr, s[0] - 36 * s[2], s[1] - 36 * s[2]);
    cairo_scale(cr, s[2], s[2]);
    cairo_set_source_surface(cr, one.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  Paint::sparkle(cr, 190, 90, 12, hex(0xffffff));
  Paint::sparkle(cr, 20, 100, 9, hex(0xffffff));
  return c;
}

Canvas numberGlow() {
  Canvas c(240, 120);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, 120, 60);
  // Stretches the round glow of radius 60 to twice its width, so that it spans the full 240 x 120
  // canvas. With the origin already at the centre, the stretch does not move it.
  cairo_scale(cr, 2.0, 1.0);
  Paint::glow(cr, 0, 0, 60, hex(0x2a1f3d, 0.55));
  cairo_restore(cr);
  return c;
}

Canvas numberBurst() {
  Canvas c(260, 260);
  cairo_t* cr = c.cr();
  Paint::star(cr, 130, 130, 124, 84, 14);
  Paint::Gloss g;
  g.base = hex(0xff5ca8);
  g.outlineWidth = 6;
  g.highlight = 0.4;
  Paint::glossy(cr, g);
  Paint::star(cr, 130, 130, 100, 72, 14);
  Paint::setColor(cr, hex(0xffd23f, 0.9));
  cairo_fill(cr);
  return c;
}

Canvas bossMask() {
  Canvas c(512, 512);
  // The tint is fully clear at the centre, strongest at 0.85 * 256, about 218 pixels out, and back
  // to 0 at radius 256, so no hard edge shows where the circle meets the sides of the canvas.
  Paint::radialSource(c.cr(), 256, 256, 0, 256, {{0, hex(0x3a0010, 0.0)}, {0.5, hex(0x5a0020, 0.25)},
                                                 {0.85, hex(0x8a0a2a, 0.55)}, {1, hex(0x8a0a2a, 0)}});
  cairo_paint(c.cr());
  return c;
}

}  // namespace EffectPainter
