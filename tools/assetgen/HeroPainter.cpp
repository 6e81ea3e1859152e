/*
 * Paints one costumed figure with cairo in layers, so whatever is drawn later covers what came
 * before. The back canvas gets the single layer chosen by t.back and the front canvas the figure
 * itself; both shift the same drawing space by the same amount, so they line up when stacked. The
 * main shapes are built as a path, then handed to Paint::glossy with the settings from gloss(),
 * and HeroGear adds the headwear to figure and face alike. The face has its own 200-unit space,
 * which face() scales to the requested pixels.
 */
#include "HeroPainter.h"

#include <cmath>

#include "HeroGear.h"
#include "Paint.h"

namespace HeroPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kSkin = Color::hex(0xffe2d0);
const Color kInk = Color::hex(0x3a2140);

// Hair shapes pass a highlight of 0 because their shine is painted by hand afterwards.
Paint::Gloss gloss(const Color& base, double width = 5, double highlight = 0.6) {
  Paint::Gloss g;
  g.base = base;
  g.outline = kInk;
  g.outlineWidth = width;
  g.highlight = highlight;
  g.light = 0.35;
  g.dark = 0.25;
  return g;
}

// Hair seen from behind, around the head centre (160, 150) of the figure.
void hairFromBehind(cairo_t* cr, const CostumeTheme& t) {
  const double cx = 160, cy = 150;
  cairo_move_to(cr, cx - 74, cy);
  cairo_curve_to(cr, cx - 74, cy - 92, cx + 74, cy - 92, cx + 74, cy);
  cairo_curve_to(cr, cx + 74, cy + 30, cx + 70, cy + 48, cx + 62, cy + 62);
  // Offsets from the head centre, running right to left and alternating short and long locks. The
  // last one, (-62, 62), mirrors the end of the right-hand curve, so the closing curve on the left
  // is symmetrical.
  const double tips[][2] = {{46, 52}, {32, 70}, {16, 56}, {0, 74}, {-16, 56}, {-32, 70}, {-46, 52}, {-62, 62}};
  for (const auto& p : tips) cairo_line_to(cr, cx + p[0], cy + p[1]);
  cairo_curve_to(cr, cx - 70, cy + 48, cx - 74, cy + 30, cx - 74, cy);
  cairo_close_path(cr);
  // The outline is needed twice more, as a clip for the strands and as the final stroke, and
  // cairo_clip consumes the current path. The copy belongs to this function and is freed at the
  // end.
  cairo_path_t* path = cairo_copy_path(cr);
  Paint::glossy(cr, gloss(t.hair, 5, 0.0));
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  // Strands from the crown.
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, t.hair.darker(0.35).alpha(0.6));
  // Four strands that leave the middle free: i = -2 starts at x 152 and ends at 120, i = 2 starts
  // at 168 and ends at 200.
  for (int i = -2; i <= 2; ++i) {
    if (i == 0) continue;
    cairo_move_to(cr, cx + i * 4, cy - 58);
    cairo_curve_to(cr, cx + i * 16, cy - 20, cx + i * 22, cy + 20, cx + i * 20, cy + 64);
  }
  cairo_stroke(cr);
  // The shine band.
  cairo_arc(cr, cx, cy + 14, 62, -kPi * 0.9, -kPi * 0.1);
  cairo_set_line_width(cr, 12);
  Paint::setColor(cr, t.hair.lighter(0.55).alpha(0.75));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The strands and the shine are clipped at the path itself, so they can cover the inner half of
  // the 5-unit outline. Stroking it again after the restore brings back its full width.
  cairo_append_path(cr, path);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_path_destroy(path);
}

// (x, y) is the centre of the knot and w sets the scale; the loops and tails reach 0.55 * w to
// each side. Tails come first, then loops, then the knot, which hides where they all meet. With w
// = 74 at y 256 the tail tips end near y 315.
void bow(cairo_t* cr, double x, double y, double w, const Color& c) {
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, x + s * w * 0.2, y + 4);
    cairo_curve_to(cr, x + s * w * 0.4, y + w * 0.6, x + s * w * 0.5, y + w * 0.75, x + s * w * 0.55, y + w * 0.8);
    cairo_line_to(cr, x + s * w * 0.3, y + w * 0.7);
    cairo_line_to(cr, x + s * w * 0.05, y + 4);
    cairo_close_path(cr);
    Paint::glossy(cr, gloss(c.darker(0.1), 4, 0.3));
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s * w * 0.3, y - w * 0.45, x + s * w * 0.62, y - w * 0.3, x + s * w * 0.55, y);
    cairo_curve_to(cr, x + s * w * 0.6, y + w * 0.3, x + s * w * 0.3, y + w * 0.35, x, y);
    cairo_close_path(cr);
    Paint::glossy(cr, gloss(c, 4));
  }
  Paint::ellipse(cr, x, y, w * 0.12, w * 0.13);
  Paint::glossy(cr, gloss(c.darker(0.15), 4));
}

// Only builds the closed path, so that callers can fill, clip or stroke it. `spread` is half the
// hem width around x = 160, and `hem` is the height at which the sides end.
void capeShape(cairo_t* cr, double spread, double hem, bool tattered) {
  cairo_move_to(cr, 160 - 50, 192);
  cairo_curve_to(cr, 160 - 70, 240, 160 - spread, hem - 90, 160 - spread, hem);
  if (tattered) {
    // Six rags share the hem. With spread 108 and hem 392 each is 36 wide: the first goes from x
    // 52 up to a notch at (70, 366) and down to (88, 396), the second to a shallower notch at
    // (106, 376) and a tip at (124, 386). The sixth ends at x 268, where the right side begins.
    double w = spread * 2 / 6;
    for (int i = 0; i < 6; ++i) {
      double x0 = 160 - spread + i * w;
      cairo_line_to(cr, x0 + w * 0.5, hem - 26 + (i % 2) * 10);
      cairo_line_to(cr, x0 + w, hem + (i % 2 ? -6 : 4));
    }
  } else {
    cairo_curve_to(cr, 160 - spread * 0.5, hem + 20, 160 + spread * 0.5, hem + 20, 160 + spread, hem);
  }
  cairo_curve_to(cr, 160 + spread, hem - 90, 160 + 70, 240, 160 + 50, 192);
  cairo_close_path(cr);
}

void hairTail(cairo_t* cr, const CostumeTheme& t, double rootX, double rootY, double tipX, double tipY,
              double width) {
  // The control point lies nine tenths of the way from root to tip in x, so the tail swings
  // outwards early and then falls. For root 92 and tip 54 that is 73 - 15.2 = 57.8.
  double mx = (rootX + tipX) / 2 + (tipX - rootX) * 0.4, my = (rootY + tipY) / 2;
  cairo_move_to(cr, rootX - width * 0.3, rootY);
  cairo_curve_to(cr, mx - width, my - 40, tipX - width * 0.6, tipY - 60, tipX, tipY);
  cairo_curve_to(cr, tipX + width * 0.5, tipY - 70, mx + width, my - 30, rootX + width * 0.5, rootY + 10);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  Paint::glossy(cr, gloss(t.hair.darker(0.05), 5, 0.0));
  // Same scheme as the back of the head: strands and shine stay inside the clip, then the outline
  // is stroked once more over them.
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, t.hair.darker(0.35).alpha(0.5));
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, rootX + i * 6, rootY + 5);
    cairo_curve_to(cr, mx + i * 10, my, tipX - width * 0.2 + i * 6, tipY - 60, tipX + i * 2, tipY - 8);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, rootX + 6, rootY + 20);
  cairo_curve_to(cr, mx + 4, my - 10, tipX - 10, tipY - 80, tipX - 4, tipY - 40);
  cairo_set_line_width(cr, 7);
  Paint::setColor(cr, t.hair.lighter(0.5).alpha(0.6));
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_append_path(cr, p);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_path_destroy(p);
}

void wingsBehind(cairo_t* cr, const CostumeTheme& t) {
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, 160 + s * 20, 225);
    // Each wing is described once, growing to the right from the shoulder; for s = -1 the negative
    // scale mirrors it, so the pair stays symmetrical about x = 160.
    cairo_scale(cr, s, 1);
    switch (t.back) {
      case BackLayer::AngelWings:
        // Counts down so that the longest, highest feather (i = 0, turned by -0.95) is painted
        // last and overlaps the others. With y pointing down, a negative angle turns upwards. The
        // lowest feather, i = 4, sits at 0.17 and takes the most trim colour, a mix of 0.24.
        for (int i = 4; i >= 0; --i) {
          cairo_save(cr);
          cairo_rotate(cr, -0.95 + i * 0.28);
          Paint::ellipse(cr, 70 + i * 6, 0, 86 - i * 8, 24);
          Paint::glossy(cr, gloss(Color::hex(0xffffff).mix(t.trim, i * 0.06), 4, 0.5));
          cairo_restore(cr);
        }
        break;
      case BackLayer::DevilWings:
        cairo_move_to(cr, 0, 10);
        cairo_curve_to(cr, 40, -80, 110, -130, 170, -120);
        cairo_curve_to(cr, 180, -60, 175, -10, 160, 30);
        cairo_curve_to(cr, 140, 10, 120, 15, 110, 40);
        cairo_curve_to(cr, 90, 20, 60, 25, 50, 55);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(Color::hex(0x2a1f33), 5, 0.4));
        cairo_set_line_width(cr, 4);
        Paint::setColor(cr, t.accent);
        // Three ribs fan out from the shoulder: two to the exact points where the scallops of the
        // lower edge meet, one almost to the upper tip.
        cairo_move_to(cr, 4, 10); cairo_line_to(cr, 160, 30);
        cairo_move_to(cr, 4, 10); cairo_line_to(cr, 110, 40);
        cairo_move_to(cr, 4, 10); cairo_line_to(cr, 168, -118);
        cairo_stroke(cr);
        break;
      case BackLayer::FairyWings:
        for (int i = 0; i < 2; ++i) {
          cairo_save(cr);
          cairo_rotate(cr, i == 0 ? -0.75 : 0.35);
          Paint::ellipse(cr, 80 - i * 10, 0, 95 - i * 25, 42 - i * 8);
          Paint::linearSource(cr, 0, 0, 170, 0, {{0, t.glow.alpha(0.7)}, {1, t.accent.alpha(0.55)}});
          // Keeps the ellipse as the current path, so the same shape can be outlined after its
          // translucent fill.
          cairo_fill_preserve(cr);
          Paint::setColor(cr, t.dress.darker(0.3));
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
          Paint::ellipse(cr, 70, -12, 34, 9);
          Paint::setColor(cr, Color{1, 1, 1, 0.6});
          cairo_fill(cr);
          cairo_restore(cr);
        }
        break;
      case BackLayer::CyberWings:
        for (int i = 0; i < 3; ++i) {
          cairo_save(cr);
          // The blades fan from -0.7 to 0.14 and shorten by 20 units each time, from 170 to 130.
          cairo_rotate(cr, -0.7 + i * 0.42);
          cairo_move_to(cr, 10, -8);
          cairo_line_to(cr, 150 - i * 20, -22);
          cairo_line_to(cr, 170 - i * 20, 0);
          cairo_line_to(cr, 10, 10);
          cairo_close_path(cr);
          Paint::linearSource(cr, 0, 0, 170, 0, {{0, t.trim.alpha(0.9)}, {1, t.accent.alpha(0.5)}});
          cairo_fill_preserve(cr);
          Paint::setColor(cr, Color::hex(0x1e1e3a));
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
          cairo_restore(cr);
        }
        break;
      default:
        break;
    }
    cairo_restore(cr);
  }
}

void drawBack(cairo_t* cr, const CostumeTheme& t) {
  // There is no default case: a layer that is not listed leaves the back canvas empty. Paired
  // tails are mirrored about x = 160, so 92 goes with 228 and 54 with 266; change both calls
  // together.
  switch (t.back) {
    case BackLayer::TwinTails:
      hairTail(cr, t, 92, 128, 54, 320, 34);
      hairTail(cr, t, 228, 128, 266, 320, 34);
      break;
    case BackLayer::LongTwinTails:
      hairTail(cr, t, 92, 124, 44, 400, 38);
      hairTail(cr, t, 228, 124, 276, 400, 38);
      break;
    case BackLayer::Ponytail:
      hairTail(cr, t, 190, 110, 262, 300, 40);
      break;
    case BackLayer::SideTail:
      hairTail(cr, t, 104, 112, 52, 290, 40);
      break;
    case BackLayer::ScarfTails:
      for (int s = 0; s < 2; ++s) {
        // The second tail leaves the neck at the same point but ends 46 units lower and in a
        // darker shade, so the two can be told apart where they overlap.
        cairo_move_to(cr, 170, 196);
        cairo_curve_to(cr, 230, 190 + s * 30, 260, 240 + s * 30, 330, 222 + s * 46);
        cairo_line_to(cr, 322, 250 + s * 46);
        cairo_curve_to(cr, 260, 262 + s * 30, 220, 224 + s * 30, 166, 222);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(t.accent.darker(s * 0.15), 5, 0.3));
      }
      break;
    case BackLayer::WitchCape:
    case BackLayer::KnightCape:
    case BackLayer::PirateCape:
    case BackLayer::IceCape:
    case BackLayer::RoyalCape: {
      bool tattered = t.back == BackLayer::PirateCape || t.back == BackLayer::WitchCape;
      // Royal red is the final fallback, so a cape added to the case labels above also needs its
      // own colour here.
      Color outer = t.back == BackLayer::WitchCape ? t.dress.darker(0.45)
                  : t.back == BackLayer::KnightCape ? Color::hex(0x2f57b8)
                  : t.back == BackLayer::PirateCape ? Color::hex(0x3a1f2a)
                  : t.back == BackLayer::IceCape ? Color::hex(0x9fdcff, 0.85)
                  : Color::hex(0xc8102e);
      capeShape(cr, 108, 392, tattered);
      Paint::glossy(cr, gloss(outer, 5, 0.3));
      if (t.back == BackLayer::RoyalCape) {
        cairo_save(cr);
        // The fur band is a plain rectangle across the whole drawing width, while the cape spans
        // just 52 to 268 at the hem. Clipping to the same untattered shape trims the band to the
        // curved edge.
        capeShape(cr, 108, 392, false);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 370, 360, 40);
        Paint::setColor(cr, Color::hex(0xfffaf0));
        cairo_fill(cr);
        for (int i = 0; i < 9; ++i) {
          Paint::ellipse(cr, 62 + i * 24, 386, 4, 7);
          Paint::setColor(cr, Color::hex(0x1e1524));
          cairo_fill(cr);
        }
        cairo_restore(cr);
      }
      if (t.back == BackLayer::WitchCape || t.back == BackLayer::IceCape) {
        for (int i = 0; i < 5; ++i) {
          // Stars from x 90 to 234, alternating between heights 300 and 340.
          double x = 90 + i * 36, y = 300 + (i % 2) * 40;
          if (t.back == BackLayer::WitchCape) Paint::star(cr, x, y, 9, 4, 5);
          else Paint::star(cr, x, y, 10, 3, 6);
          Paint::setColor(cr, t.back == BackLayer::WitchCape ? t.trim : Color::hex(0xffffff, 0.9));
          cairo_fill(cr);
        }
      }
      if (t.back == BackLayer::KnightCape) {
        capeShape(cr, 108, 392, false);
        cairo_set_line_width(cr, 4);
        Paint::setColor(cr, Color::hex(0xffd23f));
        cairo_stroke(cr);
      }
      break;
    }
    case BackLayer::ObiBow:
      bow(cr, 160, 250, 190, t.accent);
      break;
    case BackLayer::AngelWings:
    case BackLayer::DevilWings:
    case BackLayer::FairyWings:
    case BackLayer::CyberWings:
      wingsBehind(cr, t);
      break;
  }
}

void drawFront(cairo_t* cr, const CostumeTheme& t) {
  // Works from the ground up and from far to near: the skirt hides the tops of the legs, the torso
  // the shoulder ends of the arms, and the headwear lies over the hair.
  Paint::shadow(cr, 160, 418, 90, 12, 0.35);
  // Legs and boots.
  for (int s = -1; s <= 1; s += 2) {
    double x = 160 + s * 22;
    Paint::roundedRect(cr, x - 13, 320, 26, 80, 12);
    Paint::glossy(cr, gloss(kSkin, 4, 0.2));
    Paint::roundedRect(cr, x - 17, 368, 34, 52, 14);
    Paint::glossy(cr, gloss(t.boots, 4, 0.5));
    Paint::roundedRect(cr, x - 18, 366, 36, 12, 6);
    Paint::glossy(cr, gloss(t.trim, 3, 0.3));
  }
  // Skirt with a scalloped hem and a trim band.
  auto skirt = [&](double hemY) {
    cairo_move_to(cr, 112, 250);
    cairo_line_to(cr, 208, 250);
    cairo_curve_to(cr, 228, 280, 246, 310, 252, hemY);
    const int n = 6;
    // The hem runs right to left from x 252 to 68 in six scallops of about 30.7 units. The control
    // points lie 16 below the hem, so each scallop dips by 12.
    double w = (252.0 - 68.0) / n;
    for (int i = 0; i < n; ++i) {
      double x0 = 252 - i * w;
      cairo_curve_to(cr, x0 - w * 0.1, hemY + 16, x0 - w * 0.9, hemY + 16, x0 - w, hemY);
    }
    cairo_curve_to(cr, 74, 310, 92, 280, 112, 250);
    cairo_close_path(cr);
  };
  // The same skirt is painted twice. The trim-coloured one hangs 14 units lower, and what the
  // dress-coloured one leaves uncovered is the trim band.
  skirt(344);
  Paint::glossy(cr, gloss(t.trim, 5, 0.2));
  skirt(330);
  Paint::glossy(cr, gloss(t.dress, 5, 0.35));
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, t.dress.darker(0.3).alpha(0.6));
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 160 + i * 16, 258);
    cairo_line_to(cr, 160 + i * 30, 326);
  }
  cairo_stroke(cr);

  // Her right arm rests by her side; the left one (ours on the right, seen from behind)
  // raises the wand.
  auto arm = [&](double x0, double y0, double cx1, double cy1, double cx2, double cy2, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx1, cy1, cx2, cy2, x1, y1);
    // One curve is stroked twice: 26 wide in ink, then 17 wide in skin colour, which leaves an
    // outline of 4.5 units on each side. The first stroke has to preserve the path for the second.
    cairo_set_line_width(cr, 26);
    Paint::setColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 17);
    Paint::setColor(cr, kSkin);
    cairo_stroke(cr);
  };
  arm(118, 204, 100, 230, 96, 250, 100, 272);
  arm(202, 200, 236, 180, 250, 150, 250, 110);
  // Torso.
  Paint::roundedRect(cr, 114, 184, 92, 80, 30);
  Paint::glossy(cr, gloss(t.dress.darker(0.05), 5, 0.3));
  Paint::roundedRect(cr, 124, 180, 72, 16, 8);
  Paint::glossy(cr, gloss(t.trim, 4, 0.3));
  cairo_move_to(cr, 160, 198); cairo_line_to(cr, 160, 248);
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, t.dress.darker(0.35));
  cairo_stroke(cr);
  // Puffed sleeves.
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, 160 + s * 46, 196, 24, 22);
    Paint::glossy(cr, gloss(t.dress, 5));
  }
  // Bow at the back of the waist.
  if (t.back != BackLayer::ObiBow) bow(cr, 160, 256, 74, t.accent);
  else {
    // With ObiBow the large bow is already on the back canvas, so the waist gets just a sash here.
    Paint::roundedRect(cr, 112, 240, 96, 26, 8);
    Paint::glossy(cr, gloss(t.accent, 4, 0.3));
  }

  // Head from behind, then what she wears on it.
  hairFromBehind(cr, t);
  cairo_save(cr);
  cairo_translate(cr, 160, 150);
  // Headwear is designed for a head of radius 100; 0.74 brings it to 74, the half-width of the
  // hair drawn just before. Change the two together.
  cairo_scale(cr, 0.74, 0.74);
  HeroGear::draw(cr, t, false);
  cairo_restore(cr);
  // The weapon: a wand with a glowing head, held up beside her head.
  cairo_move_to(cr, 252, 118); cairo_line_to(cr, 262, 50);
  cairo_set_line_width(cr, 12);
  Paint::setColor(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 6);
  Paint::setColor(cr, Color::hex(0xfff2c0));
  cairo_stroke(cr);
  Paint::glow(cr, 263, 40, 44, t.glow.alpha(0.8));
  Paint::star(cr, 263, 40, 22, 10, 5, 0.12);
  Paint::glossy(cr, gloss(t.glow.lighter(0.3), 4, 0.8));
  // Hands around the wand, in front of everything.
  Paint::ellipse(cr, 251, 104, 12, 13);
  Paint::glossy(cr, gloss(kSkin, 4, 0.3));
  Paint::ellipse(cr, 100, 274, 11, 12);
  Paint::glossy(cr, gloss(kSkin, 4, 0.3));
}

}  // namespace

Canvas front(const CostumeTheme& t) {
  Canvas c(kWidth, kHeight);
  // Moves the body axis from x 160 to 180, half of kWidth, and leaves 28 units above y = 0 for
  // tall headwear and the wand's glow. back() has to use the same numbers.
  cairo_translate(c.cr(), 20, 28);
  drawFront(c.cr(), t);
  return c;
}

Canvas back(const CostumeTheme& t) {
  Canvas c(kWidth, kHeight);
  cairo_translate(c.cr(), 20, 28);
  drawBack(c.cr(), t);
  return c;
}

// Paints from the rear hair forwards to the headwear. The last colour and line width set here stay
// in the caller's context, since only the headwear is wrapped in a save and restore.
void drawFace(cairo_t* cr, const CostumeTheme& t, Expression e) {
  // Hair behind the head, with long side locks.
  cairo_move_to(cr, 100, 18);
  cairo_curve_to(cr, 190, 18, 192, 110, 180, 190);
  cairo_line_to(cr, 140, 176);
  cairo_line_to(cr, 60, 176);
  cairo_line_to(cr, 20, 190);
  cairo_curve_to(cr, 8, 110, 10, 18, 100, 18);
  cairo_close_path(cr);
  Paint::glossy(cr, gloss(t.hair.darker(0.12), 5, 0.0));
  // Face.
  Paint::ellipse(cr, 100, 112, 62, 58);
  Paint::glossy(cr, gloss(kSkin, 5, 0.25));
  // Eyes.
  Color iris = t.dress.mix(Color::hex(0x3a2140), 0.3);
  // These two costumes use the accent colour unmixed for the iris.
  if (t.code == 1011 || t.code == 1004) iris = t.accent;
  for (int s = -1; s <= 1; s += 2) {
    double x = 100 + s * 26, y = 118;
    double ry = e == Expression::Surprise ? 16 : 19, rx = e == Expression::Surprise ? 14 : 15;
    Paint::ellipse(cr, x, y, rx, ry);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    // The iris is a little smaller than the white and sits 2 units lower. For the normal eye (ry
    // 19) it spans -14.7 to 18.7, so white shows mostly above it.
    Paint::ellipse(cr, x, y + 2, rx * 0.85, ry * 0.88);
    Paint::linearSource(cr, 0, y - ry, 0, y + ry, {{0, iris.darker(0.5)}, {1, iris.lighter(0.35)}});
    cairo_fill(cr);
    Paint::ellipse(cr, x, y + 3, rx * 0.42, ry * 0.45);
    Paint::setColor(cr, Color::hex(0x1b1226));
    cairo_fill(cr);
    Paint::ellipse(cr, x - 5, y - 7, 5.5, 6.5);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    // The second glint reuses the white source. Both glints keep the same offsets in either eye
    // instead of being mirrored, so the light seems to come from one side.
    Paint::ellipse(cr, x + 5, y + 8, 2.5, 2.5);
    cairo_fill(cr);
    // Lashes.
    cairo_move_to(cr, x - rx - 3, y - ry * 0.3);
    cairo_curve_to(cr, x - rx, y - ry - 6, x + rx, y - ry - 6, x + rx + 4, y - ry * 0.5);
    cairo_set_line_width(cr, 5);
    Paint::setColor(cr, kInk);
    cairo_stroke(cr);
    if (e == Expression::Angry) {
      cairo_move_to(cr, x - s * 18, y - 30);
      cairo_line_to(cr, x + s * 16, y - 20);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
  }
  // Blush and mouth.
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, 100 + s * 40, 142, 12, 7);
    Paint::setColor(cr, Color::hex(0xff7aa8, 0.5));
    cairo_fill(cr);
  }
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 4);
  // The surprised mouth brings its own colours and width; the two curves rely on the ink and width
  // set just above. As y points down, control points at 144 above ends at 150 make a frown, and
  // 152 below 144 a smile.
  if (e == Expression::Surprise) {
    Paint::ellipse(cr, 100, 148, 7, 9);
    Paint::fillStroke(cr, Color::hex(0xc8304f), kInk, 3);
  } else if (e == Expression::Angry) {
    cairo_move_to(cr, 90, 150);
    cairo_curve_to(cr, 95, 144, 105, 144, 110, 150);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, 90, 144);
    cairo_curve_to(cr, 95, 152, 105, 152, 110, 144);
    cairo_stroke(cr);
  }
  // Bangs over the forehead.
  cairo_move_to(cr, 34, 112);
  cairo_curve_to(cr, 30, 40, 170, 40, 166, 112);
  // Zigzag from right to left: the larger y values are the tips of the locks, the smaller ones the
  // gaps between them.
  const double b[][2] = {{152, 84}, {140, 100}, {126, 78}, {112, 96}, {100, 74}, {86, 96}, {72, 78}, {58, 100}, {46, 84}};
  for (const auto& p : b) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
  Paint::Gloss hg = gloss(t.hair, 5, 0.0);
  Paint::glossy(cr, hg);
  // The shine peaks at y 32, above the upper edge of the bangs at about 58, so it falls on the
  // hair behind them.
  cairo_arc(cr, 100, 80, 48, -kPi * 0.85, -kPi * 0.35);
  cairo_set_line_width(cr, 7);
  Paint::setColor(cr, t.hair.lighter(0.55).alpha(0.75));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 100, 96);
  // Scales the headwear's radius of 100 to 78 around (100, 96), to suit this larger head.
  cairo_scale(cr, 0.78, 0.78);
  HeroGear::draw(cr, t, true);
  cairo_restore(cr);
}

Canvas face(const CostumeTheme& t, int px, Expression e) {
  Canvas c(px, px);
  cairo_t* cr = c.cr();
  // Dividing by 200.0 keeps the fraction; an integer division would give 0 for every size below
  // 200.
  double k = px / 200.0;
  cairo_scale(cr, k, k);
  // Some gear reaches above the head: shrink the whole face a little about the chin.
  cairo_translate(cr, 100, 190);
  cairo_scale(cr, 0.86, 0.86);
  // The transforms apply to a point in reverse order of these calls, so y becomes 190 + 0.86 * (y
  // - 182). The point (100, 182) lands on (100, 190), and the top of the hair moves from 18 to
  // about 49, which frees that much space for headwear.
  cairo_translate(cr, -100, -182);
  drawFace(cr, t, e);
  return c;
}

}  // namespace HeroPainter
