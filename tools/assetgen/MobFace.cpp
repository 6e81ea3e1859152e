/*
 * Paints a mob's face onto a cairo context, placed by the same Geom that the body code uses. Eye
 * size falls as menace grows, and the mouth and blush take their place from that same formula, so
 * the three move together. MobPainter calls the parts from back to front: blush, eyes, mouth, then
 * tusks. Open mouths are filled first, detailed inside a clip and outlined last.
 */
#include <algorithm>
#include <cmath>

#include "MobParts.h"

// The mob's face: eyes with their lids and brows, the mouth with its teeth, tusks and blush.
namespace MobParts {

namespace {
// Half the mouth's width, for placing the tusks. The numbers repeat the shapes in drawMouth, so a
// width changed there must change here too or the tusks leave the corners of the mouth. Grin
// follows the body up to a limit: rx 215 gives 167.7, while rx 300 would give 234 and is held at
// 230.
double mouthHalfWidth(const MobRecipe& m, const Geom& g) {
  switch (m.mouth) {
    case MobMouth::Smile: return 55;
    case MobMouth::Cat: return 60;
    case MobMouth::Open: return 70;
    case MobMouth::Fangs: return 95;
    case MobMouth::Teeth: return 130;
    case MobMouth::Grin: return std::min(g.rx * 0.78, 230.0);
  }
  return 60;
}
}  // namespace


namespace {
// Puts the mouth below the eyes by repeating the radius formula of drawEyes. At menace 0 the
// radius is 82, so the mouth lies 152 units under faceY; a single eye is 1.55 times larger and
// pushes it to 197.1.
double mouthY(const MobRecipe& m, const Geom& g) {
  double r = 82 - 18 * m.menace;
  return g.faceY + (m.eyeCount == 1 ? r * 1.55 : r) + 70;
}
}  // namespace

void drawTusks(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double y = mouthY(m, g) + 15, w = mouthHalfWidth(m, g) * 0.9;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, g.cx + side * w, y);
    // One outline serves both tusks: a negative x scale mirrors it, so the tip at x = 50 leans
    // outward on either side.
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, -24, 10);
    cairo_curve_to(cr, -20, -40, 10, -90, 50, -120);
    cairo_curve_to(cr, 36, -70, 30, -30, 26, 14);
    cairo_close_path(cr);
    Paint::Gloss gl = skinGloss(m, Color::hex(0xfff6e0), 10);
    gl.highlight = 0.6;
    Paint::glossy(cr, gl);
    cairo_restore(cr);
  }
}

namespace {
// Layers one eye from back to front: glow, sclera, iris, lid, brow. side is -1 for the left eye
// and 1 for the right, and turns the pupil and the frown toward the middle of the face.
void drawEye(cairo_t* cr, const MobRecipe& m, double x, double y, double r, int side) {
  bool glowing = m.eyes == MobEyes::Glowing;
  if (glowing) Paint::glow(cr, x, y, r * 2.1, m.iris.alpha(0.7));
  // Sclera.
  Paint::ellipse(cr, x, y, r, r * 1.08);
  Color sclera = glowing ? m.iris.lighter(0.55) : Color::hex(0xffffff);
  Paint::fillStroke(cr, sclera, m.outline, 11);
  cairo_save(cr);
  Paint::ellipse(cr, x, y, r, r * 1.08);
  // Until cairo_restore the eyeball is the clip, so the iris paint and the oversized lid shapes
  // cannot spill onto the skin.
  cairo_clip(cr);
  double look = 0.12 * r;  // eyes look a little down toward the heroine
  if (glowing) {
    Paint::radialSource(cr, x, y + look, 0, r, {{0.0, Color::hex(0xffffff)}, {0.5, m.iris}, {1.0, m.iris.darker(0.3)}});
    cairo_paint(cr);
    Paint::ellipse(cr, x, y + look, r * 0.16, r * 0.62);
    Paint::setColor(cr, Color::hex(0x1a0a10));
    cairo_fill(cr);
  } else {
    double ir = m.eyes == MobEyes::Angry ? r * 0.58 : r * 0.7;
    Paint::ellipse(cr, x - side * r * 0.05, y + look, ir, ir * 1.05);
    Paint::radialSource(cr, x, y + look + ir * 0.3, 0, ir,
                        {{0.0, m.iris.lighter(0.45)}, {0.7, m.iris}, {1.0, m.iris.darker(0.45)}});
    cairo_fill(cr);
    Paint::ellipse(cr, x - side * r * 0.05, y + look, ir * 0.55, ir * 0.6);
    Paint::setColor(cr, Color::hex(0x1b1226));
    cairo_fill(cr);
    Paint::ellipse(cr, x - r * 0.28, y - r * 0.3, r * 0.27, r * 0.24);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    Paint::ellipse(cr, x + r * 0.22, y + r * 0.28, r * 0.11, r * 0.1);
    cairo_fill(cr);
  }
  // Lids.
  if (m.eyes == MobEyes::Sleepy) {
    cairo_rectangle(cr, x - r * 1.2, y - r * 1.3, r * 2.4, r * 0.95);
    Paint::setColor(cr, m.skin.lighter(0.1));
    cairo_fill(cr);
    cairo_move_to(cr, x - r, y - r * 0.35);
    cairo_curve_to(cr, x - r * 0.4, y - r * 0.2, x + r * 0.4, y - r * 0.2, x + r, y - r * 0.35);
    Paint::setColor(cr, m.outline);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
  } else if (m.eyes == MobEyes::Angry || glowing) {
    // The inner corner sits lower: a frown.
    double inner = -side;
    // For the right eye inner is -1: the lid edge falls from y - 0.95 * r at the outer end to y -
    // 0.05 * r at the inner one. Both ends lie outside the eyeball and are trimmed by the clip.
    double yOuter = y - r * 0.75, yInner = y - r * 0.05;
    cairo_move_to(cr, x - inner * r * 1.3, yOuter - r * 0.2);
    cairo_line_to(cr, x + inner * r * 1.3, yInner);
    cairo_line_to(cr, x + inner * r * 1.3, y - r * 1.5);
    cairo_line_to(cr, x - inner * r * 1.3, y - r * 1.5);
    cairo_close_path(cr);
    Paint::setColor(cr, m.skin.darker(0.08));
    cairo_fill(cr);
    cairo_move_to(cr, x - inner * r * 1.3, yOuter - r * 0.2);
    cairo_line_to(cr, x + inner * r * 1.3, yInner);
    Paint::setColor(cr, m.outline);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
  }
  // The clip has to end before the brow, which reaches beyond the eyeball.
  cairo_restore(cr);
  if (m.eyes == MobEyes::Angry || glowing) {
    // Brow above the lid.
    double inner = -side;
    cairo_move_to(cr, x - inner * r * 1.05, y - r * 1.25);
    cairo_line_to(cr, x + inner * r * 1.1, y - r * 0.55);
    cairo_set_line_width(cr, r * 0.32);
    Paint::setColor(cr, m.outline);
    cairo_stroke(cr);
  }
}
}  // namespace

void drawEyes(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double r = 82 - 18 * m.menace;
  if (m.body == MobBody::Tall || m.body == MobBody::Ghost) r *= 0.9;
  if (m.eyeCount == 1) {
    drawEye(cr, m, g.cx, g.faceY - 10, r * 1.55, 1);
  } else {
    // The second limit keeps the pair close together on wide bodies: a round mob at menace 0 has
    // min(126, 110.7), so each eye stands 110.7 units from the centre.
    double dx = std::min(g.rx * 0.42, r * 1.35);
    drawEye(cr, m, g.cx - dx, g.faceY, r, -1);
    drawEye(cr, m, g.cx + dx, g.faceY, r, 1);
    if (m.eyeCount == 3) drawEye(cr, m, g.cx, g.faceY - r * 1.75, r * 0.72, 1);
  }
}


namespace {
// Adds n triangles to the current path without painting them, so the caller fills and outlines the
// whole row at once. For Teeth the upper row spans 260 units with 6 teeth, each about 43.3 wide.
void teethRow(cairo_t* cr, double x0, double x1, double y, double h, int n, bool down) {
  double w = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    double a = x0 + i * w;
    cairo_move_to(cr, a, y);
    cairo_line_to(cr, a + w * 0.5, y + (down ? h : -h));
    cairo_line_to(cr, a + w, y);
    cairo_close_path(cr);
  }
}
}  // namespace

void drawMouth(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double y = mouthY(m, g);
  double cx = g.cx;
  Color inside = Color::hex(0x5b0f2e);
  Color tongue = Color::hex(0xff6f91);
  Color tooth = Color::hex(0xfffaf0);
  switch (m.mouth) {
    case MobMouth::Smile: {
      cairo_move_to(cr, cx - 55, y - 10);
      cairo_curve_to(cr, cx - 30, y + 35, cx + 30, y + 35, cx + 55, y - 10);
      cairo_set_line_width(cr, 15);
      Paint::setColor(cr, m.outline);
      cairo_stroke(cr);
      break;
    }
    case MobMouth::Cat: {
      cairo_move_to(cr, cx - 60, y - 8);
      cairo_curve_to(cr, cx - 50, y + 25, cx - 10, y + 25, cx, y - 4);
      cairo_curve_to(cr, cx + 10, y + 25, cx + 50, y + 25, cx + 60, y - 8);
      cairo_set_line_width(cr, 14);
      Paint::setColor(cr, m.outline);
      cairo_stroke(cr);
      break;
    }
    case MobMouth::Open:
    case MobMouth::Fangs: {
      double w = m.mouth == MobMouth::Open ? 70 : 95, h = m.mouth == MobMouth::Open ? 75 : 60;
      cairo_move_to(cr, cx - w, y - 15);
      cairo_curve_to(cr, cx - w * 0.4, y - 5, cx + w * 0.4, y - 5, cx + w, y - 15);
      cairo_curve_to(cr, cx + w * 0.85, y + h, cx - w * 0.85, y + h, cx - w, y - 15);
      cairo_close_path(cr);
      // cairo_fill and cairo_clip use up the path, so a copy is kept for the clip and the final
      // outline. It holds user-space coordinates and fits only while the transform is unchanged.
      cairo_path_t* p = cairo_copy_path(cr);
      Paint::setColor(cr, inside);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_append_path(cr, p);
      cairo_clip(cr);
      Paint::ellipse(cr, cx + 8, y + h * 0.75, w * 0.55, h * 0.45);
      Paint::setColor(cr, tongue);
      cairo_fill(cr);
      if (m.mouth == MobMouth::Fangs) {
        for (int s = -1; s <= 1; s += 2) {
          double fx = cx + s * w * 0.55;
          // The roots start above the lip and the clip cuts them off along it.
          cairo_move_to(cr, fx - 20, y - 20);
          cairo_line_to(cr, fx, y + 42);
          cairo_line_to(cr, fx + 20, y - 20);
          cairo_close_path(cr);
          Paint::fillStroke(cr, tooth, m.outline, 5);
        }
      }
      cairo_restore(cr);
      // Outline after leaving the clip, or only the inner half of the stroke would show.
      cairo_append_path(cr, p);
      Paint::setColor(cr, m.outline);
      cairo_set_line_width(cr, 13);
      cairo_stroke(cr);
      cairo_path_destroy(p);
      break;
    }
    case MobMouth::Teeth:
    case MobMouth::Grin: {
      bool grin = m.mouth == MobMouth::Grin;
      double w = grin ? std::min(g.rx * 0.78, 230.0) : 130, h = grin ? 120 : 80;
      cairo_move_to(cr, cx - w, y - 25);
      cairo_curve_to(cr, cx - w * 0.5, y + (grin ? 5 : -5), cx + w * 0.5, y + (grin ? 5 : -5), cx + w, y - 25);
      cairo_curve_to(cr, cx + w * 0.8, y + h, cx - w * 0.8, y + h, cx - w, y - 25);
      cairo_close_path(cr);
      cairo_path_t* p = cairo_copy_path(cr);
      Paint::setColor(cr, inside);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_append_path(cr, p);
      cairo_clip(cr);
      Paint::ellipse(cr, cx, y + h * 0.8, w * 0.45, h * 0.35);
      Paint::setColor(cr, tongue.darker(0.1));
      cairo_fill(cr);
      teethRow(cr, cx - w, cx + w, y - 22, grin ? 46 : 34, grin ? 9 : 6, true);
      Paint::fillStroke(cr, tooth, m.outline, 5);
      // The roots lie just under the lowest point of the lower lip, y + 86.4 against y + 83.75 for
      // Grin, so the clip hides their base line.
      teethRow(cr, cx - w * 0.75, cx + w * 0.75, y + h * 0.72, grin ? 36 : 26, grin ? 7 : 4, false);
      Paint::fillStroke(cr, tooth, m.outline, 5);
      cairo_restore(cr);
      cairo_append_path(cr, p);
      Paint::setColor(cr, m.outline);
      cairo_set_line_width(cr, 14);
      cairo_stroke(cr);
      cairo_path_destroy(p);
      break;
    }
  }
}

void drawBlush(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double r = 82 - 18 * m.menace;
  // The first limit keeps the cheeks on narrow bodies, the second keeps them near the eyes on wide
  // ones: a round mob at menace 0 takes min(186, 188.6).
  double dx = std::min(g.rx * 0.62, r * 2.3);
  for (int side = -1; side <= 1; side += 2) {
    Paint::ellipse(cr, g.cx + side * dx, g.faceY + r * 0.95, 42, 24);
    Paint::setColor(cr, Color::hex(0xff7aa8, 0.55));
    cairo_fill(cr);
  }
}

}  // namespace MobParts
