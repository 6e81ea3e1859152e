/*
 * Draws the body outline, skin details and limbs of a mob with cairo, all placed from the Geom box
 * that geometry() picks for the recipe's body. y grows downward, so g.top() is a smaller number
 * than g.bottom(). One Geom has to serve all parts of a mob, or they drift apart. bodyPath only
 * lays down a path, which drawPattern turns into a clip; the draw functions paint at once, so the
 * order of the calls decides what covers what. Transforms and clips are undone before a function
 * returns, but line width and colour are not, so set both before each stroke.
 */
#include "MobParts.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace MobParts {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace



// The four numbers are cx, cy, rx and ry. Before any lift, cy + ry lies between 860 and 890 for
// every shape but Jelly (800), which gives the mobs a common ground line; keep that sum when
// changing a height.
Geom geometry(const MobRecipe& m) {
  Geom g;
  switch (m.body) {
    case MobBody::Round: g = {500, 590, 300, 280}; break;
    case MobBody::Blob: g = {500, 600, 320, 270}; break;
    case MobBody::Tall: g = {500, 565, 225, 320}; break;
    case MobBody::Boxy: g = {500, 595, 265, 265}; break;
    case MobBody::Ghost: g = {500, 560, 235, 320}; break;
    case MobBody::Pear: g = {500, 590, 310, 290}; break;
    case MobBody::Spiky: g = {500, 600, 275, 262}; break;
    case MobBody::Mushroom: g = {500, 690, 215, 200}; break;
    case MobBody::Jelly: g = {500, 560, 300, 240}; break;
  }
  // Tentacles hang below the body: lift it to make room.
  if (m.tentacles) g.cy -= 130;
  // Taken from cy after the tentacle lift, so the face rises with the body. Round with tentacles:
  // cy = 590 - 130 = 460, faceY = 460 - 280 * 0.12 = 426.4. The lines below replace this default
  // for shapes whose face sits higher or lower.
  g.faceY = g.cy - g.ry * 0.12;
  if (m.body == MobBody::Pear) g.faceY = g.cy - g.ry * 0.22;
  if (m.body == MobBody::Blob) g.faceY = g.cy - g.ry * 0.02;
  if (m.body == MobBody::Mushroom) g.faceY = g.cy;
  if (m.body == MobBody::Jelly) g.faceY = g.cy + g.ry * 0.02;
  return g;
}

// Appends a closed outline to the current path and paints nothing, so the caller can fill, stroke
// or clip it. Start with an empty path, or the leftovers become part of the shape.
void bodyPath(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  switch (m.body) {
    case MobBody::Round:
    case MobBody::Tall:
    case MobBody::Spiky:
      Paint::ellipse(cr, g.cx, g.cy, g.rx, g.ry);
      break;
    case MobBody::Mushroom:
      Paint::roundedRect(cr, g.cx - g.rx, g.cy - g.ry, g.rx * 2, g.ry * 2, 150);
      break;
    case MobBody::Boxy:
      Paint::roundedRect(cr, g.cx - g.rx, g.cy - g.ry, g.rx * 2, g.ry * 2, 115);
      break;
    // A dome drawn left to right, then a hem drawn back from right to left. Both control points of
    // the dome lie at t + 40, and such a curve covers only three quarters of the way to them: with
    // t = 320 and b = 800 it peaks at 760 - 0.75 * 400 = 460, not at g.top().
    case MobBody::Jelly: {
      double l = g.cx - g.rx, r = g.cx + g.rx, t = g.top(), b = g.bottom();
      cairo_move_to(cr, l, b - 40);
      cairo_curve_to(cr, l - 10, t + 40, r + 10, t + 40, r, b - 40);
      const int n = 6;
      double w = (r - l) / n;
      // Six equal lobes, each ending at b - 40. The last one ends at r - 6w = l, exactly where the
      // dome began, so closing the path adds no visible edge. A lobe dips to b - 2.5 and stays
      // inside the box.
      for (int i = 0; i < n; ++i) {
        double x = r - i * w;
        cairo_curve_to(cr, x - w * 0.1, b + 10, x - w * 0.9, b + 10, x - w, b - 40);
      }
      cairo_close_path(cr);
      break;
    }
    // The top is symmetric, the lower edge an uneven puddle. Its offsets are plain units that suit
    // rx = 320, where the joints fall at x = 650, 500 and 330; with a much narrower body they
    // would cross over.
    case MobBody::Blob: {
      double l = g.cx - g.rx, r = g.cx + g.rx, t = g.top(), b = g.bottom();
      cairo_move_to(cr, l + 10, b - 20);
      cairo_curve_to(cr, l - 10, b - 200, l + 90, t, g.cx, t);
      cairo_curve_to(cr, r - 90, t, r + 10, b - 200, r - 10, b - 20);
      cairo_curve_to(cr, r - 40, b + 15, r - 130, b + 10, r - 170, b - 10);
      cairo_curve_to(cr, r - 220, b + 20, g.cx + 60, b + 15, g.cx, b - 5);
      cairo_curve_to(cr, g.cx - 70, b + 15, l + 200, b + 25, l + 150, b - 8);
      cairo_curve_to(cr, l + 110, b + 15, l + 30, b + 10, l + 10, b - 20);
      cairo_close_path(cr);
      break;
    }
    case MobBody::Ghost: {
      double l = g.cx - g.rx, r = g.cx + g.rx, t = g.top(), b = g.bottom();
      cairo_move_to(cr, l, g.cy);
      cairo_curve_to(cr, l, t + 60, l + 100, t, g.cx, t);
      cairo_curve_to(cr, r - 100, t, r, t + 60, r, g.cy);
      cairo_line_to(cr, r + 20, b - 40);
      // The hem is 20 units wider than the body on both sides, hence the extra 40. Four lobes lead
      // from r + 20 to l - 20, and closing the path draws the straight left flank that mirrors the
      // line on the right.
      double w = (g.rx * 2 + 40) / 4.0;
      double x = r + 20;
      for (int i = 0; i < 4; ++i) {
        double nx = x - w;
        cairo_curve_to(cr, x - 5, b + 25, nx + 5, b + 25, nx, b - 40);
        x = nx;
      }
      cairo_close_path(cr);
      break;
    }
    // The right half runs down from the top, the left half back up with the same offsets mirrored
    // and in reverse order. Change a number on one side and its twin must follow, or the pear
    // turns lopsided.
    case MobBody::Pear: {
      double t = g.top(), b = g.bottom();
      cairo_move_to(cr, g.cx, t);
      cairo_curve_to(cr, g.cx + 150, t, g.cx + 190, t + 110, g.cx + 205, t + 210);
      cairo_curve_to(cr, g.cx + 225, t + 300, g.cx + g.rx + 20, t + 360, g.cx + g.rx - 10, b - 90);
      cairo_curve_to(cr, g.cx + g.rx - 30, b + 5, g.cx + 130, b, g.cx, b);
      cairo_curve_to(cr, g.cx - 130, b, g.cx - g.rx + 30, b + 5, g.cx - g.rx + 10, b - 90);
      cairo_curve_to(cr, g.cx - g.rx - 20, t + 360, g.cx - 225, t + 300, g.cx - 205, t + 210);
      cairo_curve_to(cr, g.cx - 190, t + 110, g.cx - 150, t, g.cx, t);
      cairo_close_path(cr);
      break;
    }
  }
}

// Shared shading for the skin-like parts, so that they age together: from menace 0 to 1 the light
// falls from 0.42 to 0.27 and the dark rises from 0.30 to 0.45. Callers may still adjust the
// returned copy, as the horns and spikes do with the highlight.
Paint::Gloss skinGloss(const MobRecipe& m, const Color& base, double width) {
  Paint::Gloss gl;
  gl.base = base;
  gl.outline = m.outline;
  gl.outlineWidth = width;
  gl.light = 0.42 - 0.15 * m.menace;
  gl.dark = 0.3 + 0.15 * m.menace;
  return gl;
}

void drawAura(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  Color c = m.level >= 60 ? Color::hex(0xff2a4a) : m.accent;
  // Has to come after the level 60 test, because the last level may pass that one too and this
  // colour must win.
  if (m.level == MobRecipe::lastLevel()) c = Color::hex(0xb02aff);
  Paint::glow(cr, g.cx, g.cy - 20, 500, c.alpha(0.55));
  // Seeded from the level alone, so the sparkles land in the same places on every run. Adding or
  // reordering draws in the loop moves all the sparkles that follow.
  Rng rng(m.level * 31u);
  for (int i = 0; i < 10; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(330, 470);
    Paint::sparkle(cr, g.cx + d * std::cos(a), g.cy + d * std::sin(a) * 0.9, rng.range(12, 26),
                   Color{1, 1, 1, 0.8});
  }
}

void drawWings(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  for (int side = -1; side <= 1; side += 2) {
    double sx = g.cx + side * g.rx * 0.7, sy = g.cy - g.ry * 0.25;
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    // Mirrors the x axis for the left side, so each wing is written once with +x pointing away
    // from the body. The origin is at 0.7 of rx, inside the body's box, which makes wing and body
    // overlap instead of leaving a gap.
    cairo_scale(cr, side, 1);
    if (m.wings == MobWings::Bat) {
      Color wc = m.accent.darker(0.25 + 0.2 * m.menace);
      cairo_move_to(cr, -20, 40);
      cairo_curve_to(cr, 60, -120, 200, -250, 360, -230);
      cairo_curve_to(cr, 400, -150, 420, -60, 400, 40);
      cairo_curve_to(cr, 360, 10, 320, 20, 300, 60);
      cairo_curve_to(cr, 260, 20, 210, 25, 190, 70);
      cairo_curve_to(cr, 150, 30, 90, 40, 60, 100);
      cairo_close_path(cr);
      Paint::glossy(cr, skinGloss(m, wc, 14));
      cairo_set_line_width(cr, 9);
      // All three bones go into a single stroke. Stroked one by one, the translucent colour would
      // add up to a dark blot at the root they share.
      Paint::setColor(cr, m.outline.alpha(0.7));
      // Bones stop short of the scalloped edge.
      cairo_move_to(cr, 0, 40); cairo_line_to(cr, 255, 42);
      cairo_move_to(cr, 0, 40); cairo_line_to(cr, 160, 52);
      cairo_move_to(cr, 0, 40); cairo_line_to(cr, 330, -200);
      cairo_stroke(cr);
    } else if (m.wings == MobWings::Feather) {
      Color wc = m.menace > 0.5 ? m.accent.darker(0.2) : Color::hex(0xffffff).mix(m.accent, 0.25);
      // Counts down so that the longest and lightest feather is painted last, on top. i = 3 lies
      // almost level (0.06 rad) with a half-length of 104; i = 0 is raised by 0.9 rad with a
      // half-length of 170.
      for (int i = 3; i >= 0; --i) {
        cairo_save(cr);
        cairo_rotate(cr, -0.9 + i * 0.32);
        Paint::ellipse(cr, 150 + i * 12, 0, 170 - i * 22, 52);
        Paint::glossy(cr, skinGloss(m, wc.darker(i * 0.06), 12));
        cairo_restore(cr);
      }
    } else if (m.wings == MobWings::Bug) {
      for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i == 0 ? -0.7 : -0.1);
        Paint::ellipse(cr, 150, 0, 180 - i * 40, 70 - i * 12);
        Paint::setColor(cr, Color::hex(0xcff6ff, 0.55));
        // Keeps the path, because the outline below strokes the same ellipse.
        cairo_fill_preserve(cr);
        Paint::setColor(cr, m.outline.alpha(0.8));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        // The vein ends short of the wing tip: at 300 of 330 for the upper wing, at 230 of 290 for
        // the lower one.
        cairo_move_to(cr, 0, 0); cairo_line_to(cr, 300 - i * 70, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        Paint::ellipse(cr, 120, -25, 50, 14);
        Paint::setColor(cr, Color{1, 1, 1, 0.6});
        cairo_fill(cr);
        cairo_restore(cr);
      }
    }
    cairo_restore(cr);
  }
}

// Call this only when the recipe has horns: the last branch takes every value that is neither
// Curved nor Straight, so None would come out as antlers.
void drawHorns(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  Color hc = m.menace > 0.45 ? Color::hex(0x4a3a46).mix(m.accent, 0.2) : Color::hex(0xfff1d6);
  if (m.boss && m.menace > 0.3) hc = Color::hex(0x2e2233);
  double big = m.boss ? 1.3 : 1.0;
  for (int side = -1; side <= 1; side += 2) {
    double x = g.cx + side * g.rx * 0.52, y = g.top() + g.ry * 0.22;
    // These two bodies are narrow, so the horns move outward to keep their distance: 0.6 * 225 =
    // 135 units from the middle for Tall, against 0.52 * 300 = 156 for Round.
    if (m.body == MobBody::Tall || m.body == MobBody::Ghost) x = g.cx + side * g.rx * 0.6;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The scale is still in force when lines are stroked, so a boss gets thicker lines as well as
    // bigger horns: the antler's 34 becomes 44.2.
    cairo_scale(cr, side * big, big);
    if (m.horns == MobHorns::Curved) {
      cairo_move_to(cr, -50, 20);
      cairo_curve_to(cr, -60, -110, 40, -200, 170, -230);
      cairo_curve_to(cr, 110, -170, 80, -90, 55, 10);
      cairo_close_path(cr);
    } else if (m.horns == MobHorns::Straight) {
      cairo_move_to(cr, -45, 20);
      cairo_curve_to(cr, -30, -80, 10, -170, 70, -250);
      cairo_curve_to(cr, 75, -160, 70, -70, 50, 20);
      cairo_close_path(cr);
    } else {
      cairo_set_line_width(cr, 34);
      Paint::setColor(cr, m.outline);
      // Antlers are open lines with no area to gloss, so the same path is stroked twice, wide in
      // the outline colour and then narrow in the horn colour, leaving a rim of (34 - 18) / 2 = 8
      // units. cairo_stroke clears the path, hence the lambda that lays it again.
      auto antler = [&] {
        cairo_move_to(cr, 0, 10); cairo_curve_to(cr, 0, -80, 60, -140, 120, -210);
        cairo_move_to(cr, 40, -100); cairo_line_to(cr, 130, -110);
        cairo_move_to(cr, 20, -60); cairo_line_to(cr, -40, -150);
      };
      antler();
      cairo_stroke(cr);
      cairo_set_line_width(cr, 18);
      Paint::setColor(cr, hc.mix(Color::hex(0xb07840), 0.6));
      antler();
      cairo_stroke(cr);
      // The continue jumps over the restore at the end of the loop, so the save has to be matched
      // here. Otherwise the next horn would start from this one's transform.
      cairo_restore(cr);
      continue;
    }
    Paint::Gloss gl = skinGloss(m, hc, 13);
    gl.highlight = 0.5;
    Paint::glossy(cr, gl);
    // Rings across the horn.
    cairo_set_line_width(cr, 6);
    Paint::setColor(cr, m.outline.alpha(0.35));
    for (int i = 1; i <= 2; ++i) {
      cairo_move_to(cr, -40 + i * 22, -i * 70);
      cairo_line_to(cr, 40 + i * 20, -i * 62 + 10);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// The round ear is symmetric and needs only its x mirrored; the pointy one flips the whole axis.
// With MobEars::None the loop paints nothing.
void drawEars(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  for (int side = -1; side <= 1; side += 2) {
    double x = g.cx + side * g.rx * 0.62, y = g.top() + g.ry * 0.2;
    if (m.ears == MobEars::Round) {
      Paint::ellipse(cr, x, y, 85, 85);
      Paint::glossy(cr, skinGloss(m, m.skin));
      Paint::ellipse(cr, x, y + 6, 45, 45);
      Paint::setColor(cr, m.belly.mix(Color::hex(0xff9ec4), 0.4));
      cairo_fill(cr);
    } else if (m.ears == MobEars::Pointy) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, side, 1);
      cairo_move_to(cr, -70, 60);
      cairo_curve_to(cr, -60, -40, 0, -150, 50, -170);
      cairo_curve_to(cr, 90, -100, 110, -20, 90, 70);
      cairo_close_path(cr);
      Paint::glossy(cr, skinGloss(m, m.skin));
      cairo_move_to(cr, -30, 40);
      cairo_curve_to(cr, -20, -20, 20, -90, 45, -110);
      cairo_curve_to(cr, 65, -60, 70, -10, 60, 50);
      cairo_close_path(cr);
      Paint::setColor(cr, m.belly.mix(Color::hex(0xff9ec4), 0.5));
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

// The stalk is one path stroked twice, 30 and then 14 wide, which leaves an 8-unit rim. The bulb
// comes last to hide the stalk's open end.
void drawAntenna(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  for (int side = -1; side <= 1; side += 2) {
    double bx = g.cx + side * 70, by = g.top() + 30;
    double tx = g.cx + side * 170, ty = g.top() - 170;
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx, by - 90, tx - side * 40, ty + 60, tx, ty);
    cairo_set_line_width(cr, 30);
    Paint::setColor(cr, m.outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 14);
    Paint::setColor(cr, m.skin.darker(0.15));
    cairo_stroke(cr);
    Paint::ellipse(cr, tx, ty, 46, 46);
    Paint::glossy(cr, skinGloss(m, m.accent, 12));
  }
}

// reach is a multiple of the body's radii, measured from the centre: the roots lie at 0.8, and a
// tip at 1.0 would only touch the ellipse. A count of 0 draws nothing.
void drawBackSpikes(cairo_t* cr, const MobRecipe& m, const Geom& g, int count, double reach) {
  for (int i = 0; i < count; ++i) {
    // A single spike goes in the middle; the general formula would divide by zero.
    double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
    // Up to six spikes fan out 1.1 rad to either side of straight up: three of them stand at -1.1,
    // 0 and +1.1. More than six go round the full circle, where the first and the last both point
    // straight down, so n spikes show n - 1 directions.
    double a = -kPi / 2 + (t - 0.5) * 2.0 * (count > 6 ? kPi : 1.1);
    double cs = std::cos(a), sn = std::sin(a);
    double baseR = 0.8, tipR = reach;
    double bx = g.cx + g.rx * baseR * cs, by = g.cy + g.ry * baseR * sn;
    double tx = g.cx + g.rx * tipR * cs, ty = g.cy + g.ry * tipR * sn;
    // At right angles to the spike's direction, half the width of its root. The curves below use
    // the tip as their last control point too, which keeps the point sharp.
    double px = -sn * 70, py = cs * 70;
    cairo_move_to(cr, bx + px, by + py);
    cairo_curve_to(cr, bx + px * 0.6 + (tx - bx) * 0.5, by + py * 0.6 + (ty - by) * 0.5, tx, ty, tx, ty);
    cairo_curve_to(cr, tx, ty, bx - px * 0.6 + (tx - bx) * 0.5, by - py * 0.6 + (ty - by) * 0.5, bx - px, by - py);
    cairo_close_path(cr);
    Paint::Gloss gl = skinGloss(m, m.accent, 13);
    gl.highlight = 0.4;
    Paint::glossy(cr, gl);
  }
}

void drawFeet(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  // The puddle and the wavy hem already end these shapes at the bottom.
  if (m.body == MobBody::Ghost || m.body == MobBody::Blob) return;
  for (int side = -1; side <= 1; side += 2) {
    Paint::ellipse(cr, g.cx + side * g.rx * 0.45, g.bottom() - 8, 78, 48);
    Paint::glossy(cr, skinGloss(m, m.skin.darker(0.12)));
    if (m.menace > 0.35) {
      for (int k = -1; k <= 1; ++k) {
        double x = g.cx + side * g.rx * 0.45 + k * 30;
        // The claws start at 28 below the body, just above the foot's lower rim, so they grow out
        // of the foot without a gap.
        cairo_move_to(cr, x - 12, g.bottom() + 28);
        cairo_line_to(cr, x, g.bottom() + 58);
        cairo_line_to(cr, x + 12, g.bottom() + 28);
        cairo_close_path(cr);
        Paint::fillStroke(cr, Color::hex(0xfff6e6), m.outline, 6);
      }
    }
  }
}

// Only on the right side. It starts inside the body's box, and the tip is painted after the stroke
// so that it covers the open end.
void drawTail(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double x0 = g.cx + g.rx * 0.6, y0 = g.cy + g.ry * 0.5;
  double x1 = g.cx + g.rx + 150, y1 = g.cy - 60;
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + 160, y0 + 40, x1 + 20, y1 + 160, x1, y1);
  cairo_set_line_width(cr, 52);
  Paint::setColor(cr, m.outline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 30);
  Paint::setColor(cr, m.skin.darker(0.1));
  cairo_stroke(cr);
  if (m.menace > 0.3) {
    cairo_move_to(cr, x1, y1 - 70);
    cairo_line_to(cr, x1 + 55, y1 + 10);
    cairo_line_to(cr, x1, y1 + 30);
    cairo_line_to(cr, x1 - 55, y1 + 10);
    cairo_close_path(cr);
    Paint::glossy(cr, skinGloss(m, m.accent, 12));
  } else {
    Paint::ellipse(cr, x1, y1, 42, 42);
    Paint::glossy(cr, skinGloss(m, m.belly, 12));
  }
}

void drawPattern(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  cairo_save(cr);
  bodyPath(cr, m, g);
  // A clip can only shrink until cairo_restore, so everything down to the restore, seams included,
  // stays within the body outline. The clip also uses up the path, leaving a clean start for the
  // marks.
  cairo_clip(cr);
  // Another seed than the aura's, yet fixed by the level, so a mob keeps its spots from run to
  // run.
  Rng rng(m.level * 101u + 7u);
  switch (m.pattern) {
    case MobPattern::Spots:
      for (int i = 0; i < 7; ++i) {
        // Negative angles are the upper half, since y grows downward.
        double a = rng.range(-kPi * 0.95, -kPi * 0.05);
        double d = rng.range(0.55, 0.9);
        double x = g.cx + g.rx * d * std::cos(a), y = g.cy + g.ry * d * std::sin(a) * 0.9;
        // Only the spot's centre is tested, so a wide one may still reach in a little. For Round
        // without tentacles the zone is |x - 500| < 105 below y = 436.4. Skipped spots are not
        // replaced, so fewer than seven can appear.
        if (std::fabs(x - g.cx) < g.rx * 0.35 && y > g.faceY - 120) continue;  // keep the face clear
        Paint::ellipse(cr, x, y, rng.range(26, 48), rng.range(22, 40));
        Paint::setColor(cr, m.accent.alpha(0.55));
        cairo_fill(cr);
      }
      break;
    case MobPattern::Stripes:
      cairo_set_line_width(cr, 34);
      Paint::setColor(cr, m.skin.darker(0.35).alpha(0.55));
      for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
          double y = g.top() + g.ry * (0.35 + i * 0.38);
          double x = g.cx + side * g.rx;
          // Starts 20 units outside the body's box, leaving the clip to cut the end off cleanly
          // along the outline.
          cairo_move_to(cr, x + side * 20, y);
          cairo_curve_to(cr, x - side * 70, y + 10, x - side * 110, y + 30, x - side * 150, y + 60);
        }
      }
      cairo_stroke(cr);
      break;
    case MobPattern::Belly: {
      double by = g.cy + g.ry * 0.55;
      // Its lowest point is 0.55 + 0.45 = 1.0 of ry below the centre, exactly on g.bottom().
      Paint::ellipse(cr, g.cx, by, g.rx * 0.6, g.ry * 0.45);
      Paint::setColor(cr, m.belly.alpha(0.85));
      cairo_fill(cr);
      break;
    }
    case MobPattern::None:
      break;
  }
  // Outside the switch on purpose: the seams belong to the shape and come on top of whatever
  // pattern it has, even None.
  if (m.body == MobBody::Boxy) {
    // Stone seams.
    cairo_set_line_width(cr, 9);
    Paint::setColor(cr, m.outline.alpha(0.35));
    cairo_move_to(cr, g.cx - g.rx, g.cy + 80); cairo_line_to(cr, g.cx - 120, g.cy + 110);
    cairo_line_to(cr, g.cx - 80, g.cy + 200);
    cairo_move_to(cr, g.cx + g.rx, g.cy + 140); cairo_line_to(cr, g.cx + 150, g.cy + 120);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Tentacles start 60 above the body's bottom and end 150 below it. For Round that is 740 + 150 =
// 890; without the lift of 130 in geometry() they would end at 1020, off the 1000-unit space.
// Change the length and the lift together.
void drawTentacles(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  int n = m.tentacles;
  for (int i = 0; i < n; ++i) {
    double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    double x = g.cx + (t - 0.5) * g.rx * 1.5, y = g.bottom() - 60;
    // Neighbours sway in opposite directions, so the row does not look combed.
    double sway = (i % 2 ? 1 : -1) * 40;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + sway, y + 80, x - sway, y + 140, x + sway * 0.8, y + 210);
    cairo_set_line_width(cr, 62);
    Paint::setColor(cr, m.outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 40);
    Paint::setColor(cr, m.skin.darker(0.1));
    cairo_stroke(cr);
    for (int k = 1; k <= 2; ++k) {
      // The dots follow the bend only roughly, through these small shares of the sway; other curve
      // offsets above need other shares here.
      Paint::ellipse(cr, x + (k == 1 ? sway * 0.2 : -sway * 0.1), y + 60 * k + 20, 9, 9);
      Paint::setColor(cr, m.belly.alpha(0.9));
      cairo_fill(cr);
    }
  }
}

void drawCrest(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  int n = m.crest;
  for (int i = 0; i < n; ++i) {
    double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    double a = -kPi / 2 + (t - 0.5) * 1.1;
    // 1 in the middle and 0.5 at the ends, so a crest of three has heights 175, 230 and 175.
    double centre = 1.0 - std::fabs(t - 0.5);
    double h = 120 + 110 * centre;
    double bx = g.cx + g.rx * 0.75 * std::cos(a), by = g.cy + g.ry * 0.85 * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    // Turns local "up" to the outward direction a; the middle spike, at a = -pi/2, is not turned
    // at all. The shape is not mirrored, so all tips lean the same way.
    cairo_rotate(cr, a + kPi / 2);
    cairo_move_to(cr, -48, 30);
    cairo_curve_to(cr, -50, -h * 0.4, -10, -h * 0.7, 14, -h);
    cairo_curve_to(cr, 20, -h * 0.6, 56, -h * 0.4, 48, 30);
    cairo_close_path(cr);
    Paint::Gloss gl = skinGloss(m, m.accent, 13);
    gl.highlight = 0.45;
    Paint::glossy(cr, gl);
    cairo_restore(cr);
  }
}

void drawMushroomCap(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double top = g.top() - 270, bottom = g.top() + 20, rx = g.rx + 150;
  cairo_move_to(cr, g.cx - rx, bottom);
  cairo_curve_to(cr, g.cx - rx - 10, top + 40, g.cx + rx + 10, top + 40, g.cx + rx, bottom);
  cairo_curve_to(cr, g.cx + rx * 0.6, bottom + 40, g.cx - rx * 0.6, bottom + 40, g.cx - rx, bottom);
  cairo_close_path(cr);
  // The outline is needed three times, for the gloss, the clip and the final line, and cairo drops
  // the current path once it is used. The copy belongs to this function and must be destroyed at
  // the end.
  cairo_path_t* cap = cairo_copy_path(cr);
  Paint::glossy(cr, skinGloss(m, m.accent, 17));
  cairo_save(cr);
  cairo_append_path(cr, cap);
  cairo_clip(cr);
  // Across as a share of the half-width, down as a share of the cap's height, then the radius. The
  // first spot, with rx = 365, top = 220 and bottom = 510, lands at x = 500 - 200.75 = 299.25 and
  // y = 220 + 159.5 = 379.5.
  const double spots[][3] = {{-0.55, 0.55, 46}, {0.0, 0.25, 58}, {0.5, 0.5, 42}, {-0.2, 0.75, 30}, {0.78, 0.8, 28}};
  for (const auto& sp : spots) {
    Paint::ellipse(cr, g.cx + sp[0] * rx, top + sp[1] * (bottom - top), sp[2], sp[2] * 0.85);
    Paint::setColor(cr, Color::hex(0xfffaf0, 0.92));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The spots may have covered the inner half of the outline, so it is drawn again at the same
  // width of 17. This has to wait for the restore, as the clip would cut away the outer half.
  cairo_append_path(cr, cap);
  Paint::setColor(cr, m.outline);
  cairo_set_line_width(cr, 17);
  cairo_stroke(cr);
  cairo_path_destroy(cap);
}

void drawArms(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  for (int side = -1; side <= 1; side += 2) {
    double x = g.cx + side * (g.rx * 0.95), y = g.cy + g.ry * 0.18;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Multiplying by side mirrors the turn. Above menace 0.4 the arm's upper end, which carries
    // the claws, leans in toward the body; below that the lower end does.
    cairo_rotate(cr, side * (m.menace > 0.4 ? -0.5 : 0.45));
    Paint::ellipse(cr, 0, 0, 52, 78);
    Paint::glossy(cr, skinGloss(m, m.skin.darker(0.05), 14));
    if (m.menace > 0.4) {
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 22 - 10, -70);
        cairo_line_to(cr, k * 26, -118);
        cairo_line_to(cr, k * 22 + 10, -70);
        cairo_close_path(cr);
        Paint::fillStroke(cr, Color::hex(0xfff6e6), m.outline, 5);
      }
    }
    cairo_restore(cr);
  }
}

// The colours are fixed rather than taken from the recipe, so every crown looks the same. It sits
// 20 units off centre and tilted by 0.12 rad, with its base 25 below the top of the head so that
// it does not float.
void drawCrown(cairo_t* cr, const MobRecipe& m, const Geom& g) {
  double y = g.top() + 25, w = 150;
  cairo_save(cr);
  cairo_translate(cr, g.cx + 20, y);
  cairo_rotate(cr, 0.12);
  cairo_move_to(cr, -w, 0);
  cairo_line_to(cr, -w - 15, -150);
  cairo_line_to(cr, -w * 0.5, -70);
  cairo_line_to(cr, 0, -190);
  cairo_line_to(cr, w * 0.5, -70);
  cairo_line_to(cr, w + 15, -150);
  cairo_line_to(cr, w, 0);
  cairo_close_path(cr);
  Paint::Gloss gl;
  gl.base = Color::hex(0xffc629);
  gl.outline = Color::hex(0x6b3a00);
  gl.outlineWidth = 13;
  Paint::glossy(cr, gl);
  for (int i = -1; i <= 1; ++i) {
    Paint::ellipse(cr, i * w * 0.55, -35, 24, 24);
    Paint::Gloss gem;
    gem.base = i == 0 ? Color::hex(0xff3b6b) : Color::hex(0x3bd1ff);
    gem.outline = Color::hex(0x6b3a00);
    gem.outlineWidth = 7;
    Paint::glossy(cr, gem);
  }
  for (double x : {-w - 15, 0.0, w + 15}) {
    // The middle point is taller than the outer two. The exact comparison works because the list
    // holds the literal 0.0.
    double ty = x == 0.0 ? -190 : -150;
    Paint::ellipse(cr, x, ty, 20, 20);
    Paint::glossy(cr, gl);
  }
  cairo_restore(cr);
}


}  // namespace MobParts
