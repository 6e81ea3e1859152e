/*
 * Builds Cairo paths and paints them with flat colours, gradients and text. The path helpers
 * append a closed outline to the current path, so a caller adds its shapes first and then calls
 * glossy or fillStroke, which paint the path and leave it empty. glow, sparkle, shadow, rays and
 * text paint at once and fill whatever path is current, so they need an empty path beforehand.
 * Gradients go through linearSource and radialSource, which replace the context's source.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace Paint {

namespace {
constexpr double kPi = 3.14159265358979323846;

void addStops(cairo_pattern_t* p, Stops stops) {
  for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
}

// Changes the context's font, so callers wrap it in save and restore. Measuring and drawing both
// come through here, which keeps textWidth in step with text.
void selectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}
}  // namespace

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap: w 100, h 40, r 30 is
  // cut to 20, giving fully round ends.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path cairo_arc would first draw a line from the current point to the start
  // of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling by zero gives a matrix that cannot be inverted, which puts the context in an error
  // state and stops all later drawing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path is not part of the saved state and survives the restore, while the scale is undone,
  // so a later stroke has an even width.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? rOuter : rInner;
    // y grows downward, so -kPi / 2 points the first outer vertex straight up. With 5 points the
    // step is 36 degrees: outer at -90, inner at -54, outer at -18.
    double a = rotation - kPi / 2 + i * kPi / points;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
  // s is the full width; the point sits at cy + 0.5 s.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.5 * s);
  // The left half climbs from the tip over the lobe at cy - 0.45 s into the notch at cy - 0.22 s;
  // the last two curves mirror it back down.
  cairo_curve_to(cr, cx - 0.55 * s, cy + 0.05 * s, cx - 0.6 * s, cy - 0.45 * s, cx - 0.25 * s, cy - 0.45 * s);
  cairo_curve_to(cr, cx - 0.08 * s, cy - 0.45 * s, cx, cy - 0.32 * s, cx, cy - 0.22 * s);
  cairo_curve_to(cr, cx, cy - 0.32 * s, cx + 0.08 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.45 * s);
  cairo_curve_to(cr, cx + 0.6 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.05 * s, cx, cy + 0.5 * s);
  cairo_close_path(cr);
}

void teardrop(cairo_t* cr, double cx, double cy, double r, double tipUp) {
  // A round bottom of radius r at (cx, cy) with a point tipUp above it.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - tipUp);
  // The curve arrives at (cx + r, cy) vertically, exactly where the arc starts, so the side runs
  // into the round bottom without a corner. tipUp counts from the centre and not from the top of
  // the circle.
  cairo_curve_to(cr, cx + r * 0.35, cy - tipUp * 0.6, cx + r, cy - r * 0.6, cx + r, cy);
  cairo_arc(cr, cx, cy, r, 0, kPi);
  cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.35, cy - tipUp * 0.6, cx, cy - tipUp);
  cairo_close_path(cr);
}

void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStops(p, stops);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so dropping ours here leaves the source
  // valid.
  cairo_pattern_destroy(p);
}

void radialSource(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
  // Offset 0 lies on radius r0 and offset 1 on r1; inside r0 the first stop's colour simply
  // continues.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  addStops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void glossy(cairo_t* cr, const Gloss& g) {
  // The clip and the highlight shapes below use up the current path, so a copy is kept for the
  // outline.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  double w = x1 - x0, h = y1 - y0;

  // Body: vertical gradient.
  linearSource(cr, 0, y0, 0, y1,
               {{0.0, g.base.lighter(g.light)}, {0.45, g.base}, {1.0, g.base.darker(g.dark)}});
  cairo_fill_preserve(cr);

  cairo_save(cr);
  cairo_clip(cr);
  // Inner shade toward the lower right gives the shape volume.
  radialSource(cr, x0 + w * 0.38, y0 + h * 0.34, std::max(w, h) * 0.25, std::max(w, h) * 0.85,
               {{0.0, Color{0, 0, 0, 0}}, {1.0, g.base.darker(0.55).alpha(0.45)}});
  cairo_paint(cr);
  if (g.sheen) {
    // Bounce light along the bottom edge.
    cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.05));
    // The ellipse's lowest point is at 0.42 + 0.52 = 0.94 of the height. The gradient stays clear
    // down to 0.6, so just the lower arc of the stroke shows.
    Paint::ellipse(cr, x0 + w * 0.5, y0 + h * 0.42, w * 0.44, h * 0.52);
    linearSource(cr, 0, y0 + h * 0.6, 0, y1,
                 {{0.0, Color{1, 1, 1, 0}}, {1.0, g.base.lighter(0.6).alpha(0.55)}});
    cairo_stroke(cr);
  }
  if (g.highlight > 0) {
    double hx = x0 + w * 0.36, hy = y0 + h * 0.2, rx = w * 0.26, ry = h * 0.12;
    Paint::ellipse(cr, hx, hy, rx, ry);
    linearSource(cr, 0, hy - ry, 0, hy + ry,
                 {{0.0, Color{1, 1, 1, g.highlight}}, {1.0, Color{1, 1, 1, g.highlight * 0.1}}});
    cairo_fill(cr);
    // The floor of 1.5 keeps this second spot from vanishing on small shapes.
    Paint::ellipse(cr, x0 + w * 0.2, y0 + h * 0.34, std::max(1.5, w * 0.045), std::max(1.5, h * 0.045));
    setColor(cr, Color{1, 1, 1, g.highlight * 0.9});
    cairo_fill(cr);
  }
  // The clip has to go before the outline: a stroke is centred on the path, so at width 6 the
  // outer 3 units would be cut away.
  cairo_restore(cr);

  if (g.outlineWidth > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColor(cr, g.outline);
    cairo_set_line_width(cr, g.outlineWidth);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double width) {
  setColor(cr, fill);
  if (width > 0) {
    cairo_fill_preserve(cr);
    setColor(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
  // The light falls off faster than a straight fade: a colour with alpha 0.8 is down to 0.44 at
  // 0.35 r, where a straight fade would still have 0.52.
  radialSource(cr, cx, cy, 0, r, {{0.0, c}, {0.35, c.alpha(c.a * 0.55)}, {1.0, c.alpha(0)}});
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points sit at the same spot close to the centre, which pulls each side inward and
  // leaves four thin tips.
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The scale is set before the gradient so that both the circle and its fade are squashed: rx 100
  // and ry 25 give a factor of 0.25. Both radii must be above zero.
  cairo_scale(cr, 1.0, ry / rx);
  radialSource(cr, 0, 0, 0, rx, {{0.0, Color{0.08, 0.04, 0.15, alpha}}, {1.0, Color{0.08, 0.04, 0.15, 0}}});
  cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

double textWidth(cairo_t* cr, const std::string& s, double size) {
  cairo_save(cr);
  selectFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_restore(cr);
  // The advance includes the space around the glyphs, unlike the ink width, and is what text
  // centres by.
  return e.x_advance;
}

double fitSize(cairo_t* cr, const std::string& s, double size, double maxWidth) {
  double w = textWidth(cr, s, size);
  // Width grows nearly in proportion to size, so one step is enough: size 48 at width 300 with a
  // limit of 200 becomes 32. Text that already fits is never enlarged.
  return w > maxWidth ? size * maxWidth / w : size;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st) {
  cairo_save(cr);
  selectFont(cr, st.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Centre on the cap height so that lines of digits and capitals sit where asked.
  double x = cx - e.x_advance / 2.0;
  // Cairo places text by its baseline, which must lie below cy. Font-wide metrics keep it the same
  // for any string: ascent 45 and descent 11 shift it by 17 * 0.86, about 14.6.
  double y = cy + (fe.ascent - fe.descent) / 2.0 * 0.86;
  if (st.shadowOffset > 0) {
    cairo_move_to(cr, x, y + st.shadowOffset);
    cairo_text_path(cr, s.c_str());
    setColor(cr, st.outline.alpha(st.outline.a * 0.6));
    cairo_set_line_width(cr, st.outlineWidth);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (st.outlineWidth > 0) {
    setColor(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth);
    // Stroking before filling lets the fill cover the inner half of the outline, so the letters
    // keep their weight; a width of 8 shows as 4 around them.
    cairo_stroke_preserve(cr);
  }
  if (st.gradient) {
    linearSource(cr, 0, y - fe.ascent * 0.8, 0, y, {{0.0, st.fill}, {1.0, st.fill2}});
  } else {
    setColor(cr, st.fill);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int n, const Color& c) {
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * kPi / n;
    cairo_move_to(cr, cx, cy);
    // Each ray takes up half of its slot: with n = 12 the slots are 30 degrees and the rays 15,
    // leaving equal gaps.
    cairo_line_to(cr, cx + r * std::cos(a - kPi / n * 0.5), cy + r * std::sin(a - kPi / n * 0.5));
    cairo_line_to(cr, cx + r * std::cos(a + kPi / n * 0.5), cy + r * std::sin(a + kPi / n * 0.5));
    cairo_close_path(cr);
  }
  radialSource(cr, cx, cy, 0, r, {{0, c}, {1, c.alpha(0)}});
  cairo_fill(cr);
}

}  // namespace Paint
