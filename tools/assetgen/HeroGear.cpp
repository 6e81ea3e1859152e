/*
 * Paints the headgear that a costume names, around a head of roughly 100 units radius centred on
 * the origin, with up being negative y. draw picks one case by gear and layers its shapes from
 * back to front, mixing fixed colours with the costume's own dress, trim, accent and hair. The
 * front flag matters to the sailor hat, sunflower, ninja band, bow, pirate hat and visor; the
 * other cases paint the same picture for both views. Cases that move, turn or clip the context
 * undo that with a restore, but line width and colour are left changed.
 */
#include "HeroGear.h"

#include <cmath>

#include "Paint.h"

namespace HeroGear {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x3a2140);

// Gives all glossy headgear the same light and dark strength, so changing either here shifts the
// shading of the whole set.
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

}  // namespace

// There is no default case, so a gear value without a case here would leave the picture untouched.
void draw(cairo_t* cr, const CostumeTheme& t, bool front) {
  switch (t.gear) {
    case HeadGear::TigerEars: {
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        // Moving before turning makes each ear tilt about its own root, by 0.35 radians or about
        // 20 degrees outwards. The outline is symmetrical, so no mirroring is needed.
        cairo_translate(cr, s * 66, -76);
        cairo_rotate(cr, s * 0.35);
        cairo_move_to(cr, -34, 18);
        cairo_curve_to(cr, -36, -30, -14, -52, 0, -54);
        cairo_curve_to(cr, 14, -52, 36, -30, 34, 18);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(Color::hex(0xffffff), 6));
        cairo_move_to(cr, -18, 12);
        cairo_curve_to(cr, -18, -20, -8, -34, 0, -36);
        cairo_curve_to(cr, 8, -34, 18, -20, 18, 12);
        cairo_close_path(cr);
        Paint::setColor(cr, t.dress.lighter(0.35));
        cairo_fill(cr);
        // Tiger stripes.
        cairo_set_line_width(cr, 6);
        Paint::setColor(cr, t.dress.darker(0.2));
        // The stripes start near the edges of the ear and run inwards. They are stroked before the
        // restore, so they tilt with the ear.
        cairo_move_to(cr, -33, -6); cairo_line_to(cr, -20, -2);
        cairo_move_to(cr, 33, -6); cairo_line_to(cr, 20, -2);
        cairo_move_to(cr, -28, -24); cairo_line_to(cr, -17, -20);
        cairo_move_to(cr, 28, -24); cairo_line_to(cr, 17, -20);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      // Headband.
      cairo_arc(cr, 0, 0, 96, -kPi * 0.85, -kPi * 0.15);
      cairo_set_line_width(cr, 14);
      Paint::setColor(cr, kInk);
      cairo_stroke(cr);
      cairo_arc(cr, 0, 0, 96, -kPi * 0.85, -kPi * 0.15);
      cairo_set_line_width(cr, 8);
      Paint::setColor(cr, t.dress);
      cairo_stroke(cr);
      break;
    }
    case HeadGear::SailorHat: {
      // The ribbons hang behind the head, so they appear only in the back view. They go first,
      // letting the hat band cover their upper ends at y = -70.
      if (!front) {
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, s * 10, -70);
          cairo_curve_to(cr, s * 25, -20, s * 10, 30, s * 35, 80);
          cairo_line_to(cr, s * 55, 70);
          cairo_curve_to(cr, s * 30, 20, s * 40, -20, s * 25, -70);
          cairo_close_path(cr);
          Paint::glossy(cr, gloss(t.dress.darker(0.3), 5, 0.3));
        }
      }
      Paint::ellipse(cr, 0, -84, 96, 36);
      Paint::glossy(cr, gloss(Color::hex(0xffffff), 6));
      Paint::roundedRect(cr, -72, -78, 144, 22, 10);
      Paint::glossy(cr, gloss(t.dress, 5, 0.4));
      if (front) {
        Paint::star(cr, 0, -66, 14, 6, 5);
        Paint::setColor(cr, Color::hex(0xffd23f));
        cairo_fill(cr);
      }
      break;
    }
    case HeadGear::Sunflower: {
      // The side flips with the view, so the flower stays on the same side of her head when she is
      // seen from behind.
      double x = front ? -62 : 62, y = -62;
      for (int i = 0; i < 10; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Ten petals in steps of 36 degrees. Each reaches from 4 to 48 units out, and the disc of
        // radius 18 drawn afterwards hides where they meet.
        cairo_rotate(cr, i * kPi / 5);
        Paint::ellipse(cr, 0, -26, 12, 22);
        Paint::fillStroke(cr, Color::hex(0xffd21f), kInk, 4);
        cairo_restore(cr);
      }
      Paint::ellipse(cr, x, y, 18, 18);
      Paint::glossy(cr, gloss(Color::hex(0x8a4a1a), 4, 0.4));
      break;
    }
    case HeadGear::NinjaBand: {
      cairo_save(cr);
      // Cutting to the head circle lets the band follow its curve. The rectangle runs out to 110
      // on both sides, so its upright edges and their outlines fall outside the cut.
      Paint::ellipse(cr, 0, 0, 100, 100);
      cairo_clip(cr);
      cairo_rectangle(cr, -110, -58, 220, 34);
      Paint::glossy(cr, gloss(t.accent, 5, 0.35));
      // The clip has to go before the tails are drawn, since they reach out to x = 150.
      cairo_restore(cr);
      if (front) {
        Paint::roundedRect(cr, -26, -54, 52, 26, 6);
        Paint::glossy(cr, gloss(Color::hex(0xc9ced9), 4, 0.7));
      } else {
        // The second tail ends 40 units lower and is 0.15 darker, which sets it apart from the
        // first. Both are rooted between y = -44 and -30, where the knot drawn after them covers
        // the joint.
        for (int s = 0; s < 2; ++s) {
          cairo_move_to(cr, 0, -44);
          cairo_curve_to(cr, 60, -40 + s * 25, 100, 0 + s * 30, 150, -10 + s * 40);
          cairo_curve_to(cr, 120, 15 + s * 40, 70, -10 + s * 30, 0, -30);
          cairo_close_path(cr);
          Paint::glossy(cr, gloss(t.accent.darker(s * 0.15), 5, 0.3));
        }
        Paint::ellipse(cr, 0, -40, 16, 14);
        Paint::glossy(cr, gloss(t.accent.darker(0.1), 5, 0.3));
      }
      break;
    }
    case HeadGear::WitchHat: {
      // The brim comes first, so the cone standing on it hides its middle; the band and the star
      // then lie over the cone.
      Paint::ellipse(cr, 0, -70, 150, 36);
      Paint::glossy(cr, gloss(t.dress.darker(0.35), 6, 0.3));
      cairo_move_to(cr, -78, -80);
      cairo_curve_to(cr, -60, -150, -20, -190, 70, -215);
      cairo_curve_to(cr, 40, -180, 60, -140, 78, -80);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(t.dress.darker(0.2), 6, 0.45));
      cairo_move_to(cr, -76, -92);
      cairo_curve_to(cr, -30, -110, 30, -110, 77, -92);
      cairo_line_to(cr, 74, -118);
      cairo_curve_to(cr, 30, -134, -30, -134, -70, -118);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(t.trim, 4, 0.4));
      Paint::star(cr, 8, -150, 20, 9, 5, 0.2);
      Paint::fillStroke(cr, t.trim, kInk, 4);
      break;
    }
    case HeadGear::Helmet: {
      cairo_save(cr);
      cairo_move_to(cr, -106, -10);
      cairo_curve_to(cr, -106, -120, 106, -120, 106, -10);
      cairo_curve_to(cr, 60, -30, -60, -30, -106, -10);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(t.trim, 6, 0.8));
      cairo_restore(cr);
      // The dome peaks at y = -92.5, (2 * -10 + 6 * -120) / 8, and its lower edge reaches -25 in
      // the middle. Running from -96 to -20 takes the ridge just past both.
      cairo_move_to(cr, 0, -96); cairo_line_to(cr, 0, -20);
      cairo_set_line_width(cr, 10);
      Paint::setColor(cr, t.accent);
      cairo_stroke(cr);
      // Plume.
      cairo_move_to(cr, 0, -100);
      cairo_curve_to(cr, 30, -170, 90, -170, 120, -110);
      cairo_curve_to(cr, 80, -130, 40, -120, 8, -88);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xe8384f), 5, 0.4));
      break;
    }
    case HeadGear::IdolBow: {
      // Loops and knot are placed relative to y, so the whole bow sits 16 units lower in the back
      // view. The stars beside it stay where they are.
      double y = front ? -86 : -70;
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, s * 40, y - 60, s * 95, y - 40, s * 80, y + 10);
        cairo_curve_to(cr, s * 70, y + 40, s * 30, y + 20, 0, y);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(t.accent, 5));
      }
      // Both loops start and end at this one point, and the knot hides it.
      Paint::ellipse(cr, 0, y, 18, 16);
      Paint::glossy(cr, gloss(t.accent.darker(0.15), 5));
      for (int s = -1; s <= 1; s += 2) {
        Paint::star(cr, s * 84, -20, 18, 8, 5, 0.1 * s);
        Paint::fillStroke(cr, Color::hex(0xffe14a), kInk, 4);
      }
      break;
    }
    case HeadGear::LeafCrown: {
      for (int i = 0; i < 9; ++i) {
        // Nine leaves sit at the middles of equal 20-degree steps, from -170 to -10 degrees; i = 4
        // lands at -90, the top of the head.
        double a = -kPi + kPi * (i + 0.5) / 9;
        cairo_save(cr);
        cairo_translate(cr, 96 * std::cos(a), 80 * std::sin(a) - 8);
        // The quarter turn makes each leaf point outwards: at the top, a = -90 degrees gives no
        // rotation and the leaf stands upright.
        cairo_rotate(cr, a + kPi / 2);
        Paint::ellipse(cr, 0, -14, 12, 24);
        Paint::fillStroke(cr, Color::hex(0x5fcf5a).darker((i % 2) * 0.15), kInk, 4);
        cairo_restore(cr);
      }
      for (int i = 0; i < 3; ++i) {
        // The blossoms fall at -140, -80 and -20 degrees, each midway between two leaves.
        double a = -kPi + kPi * (i * 3 + 2) / 9;
        double x = 96 * std::cos(a), y = 80 * std::sin(a) - 8;
        for (int p = 0; p < 5; ++p) {
          // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
          Paint::ellipse(cr, x + 10 * std::cos(p * 1.2566), y + 10 * std::sin(p * 1.2566), 8, 8);
          Paint::fillStroke(cr, t.accent, kInk, 3);
        }
        Paint::ellipse(cr, x, y, 6, 6);
        Paint::setColor(cr, Color::hex(0xffe14a));
        cairo_fill(cr);
      }
      break;
    }
    case HeadGear::PirateHat: {
      cairo_move_to(cr, -130, -50);
      cairo_curve_to(cr, -100, -90, -60, -70, -40, -120);
      cairo_curve_to(cr, -20, -150, 20, -150, 40, -120);
      cairo_curve_to(cr, 60, -70, 100, -90, 130, -50);
      cairo_curve_to(cr, 60, -70, -60, -70, -130, -50);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0x2a2230), 6, 0.35));
      cairo_move_to(cr, -118, -56);
      cairo_curve_to(cr, -60, -74, 60, -74, 118, -56);
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, t.accent);
      cairo_stroke(cr);
      if (front) {
        Paint::ellipse(cr, 0, -98, 16, 14);
        Paint::setColor(cr, Color::hex(0xffffff));
        cairo_fill(cr);
        // The bones use the white already set for the skull, because filling leaves the colour in
        // place.
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, -20, -78); cairo_line_to(cr, 20, -70);
        cairo_move_to(cr, 20, -78); cairo_line_to(cr, -20, -70);
        cairo_stroke(cr);
      } else {
        Paint::ellipse(cr, 60, -60, 20, 16);
        Paint::glossy(cr, gloss(Color::hex(0xe8384f), 4, 0.4));
      }
      break;
    }
    case HeadGear::Halo: {
      // The glow is laid first so that the ring stays crisp on top. As with the headband, a wide
      // dark stroke under a narrower bright one, 16 and 10, forms the outline.
      Paint::glow(cr, 0, -138, 80, Color::hex(0xfff2a0, 0.7));
      Paint::ellipse(cr, 0, -138, 62, 18);
      cairo_set_line_width(cr, 16);
      Paint::setColor(cr, Color::hex(0x8a6a10));
      cairo_stroke(cr);
      Paint::ellipse(cr, 0, -138, 62, 18);
      cairo_set_line_width(cr, 10);
      Paint::setColor(cr, Color::hex(0xffe066));
      cairo_stroke(cr);
      break;
    }
    case HeadGear::DevilHorns: {
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, s * 52, -80);
        // The horn curves to one side, so the left one must be mirrored, unlike the tiger ears; s
        // = -1 flips x within the saved state.
        cairo_scale(cr, s, 1);
        cairo_move_to(cr, -20, 10);
        cairo_curve_to(cr, -20, -30, 10, -60, 40, -70);
        cairo_curve_to(cr, 26, -40, 24, -10, 22, 12);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(t.accent, 5));
        cairo_restore(cr);
      }
      break;
    }
    case HeadGear::Kanzashi: {
      // A bun in the hair colour goes first, then the pin across it, then the blossoms.
      Paint::ellipse(cr, 0, -92, 48, 38);
      Paint::glossy(cr, gloss(t.hair, 6, 0.4));
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, Color::hex(0xffd23f));
      cairo_move_to(cr, -60, -70); cairo_line_to(cr, 70, -120);
      cairo_stroke(cr);
      for (int k = 0; k < 3; ++k) {
        // The blossoms hang in a falling row, at (48, -80), (62, -54) and (76, -28).
        double x = 48 + k * 14, y = -80 + k * 26;
        for (int p = 0; p < 5; ++p) {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, p * 2 * kPi / 5);
          Paint::heart(cr, 0, -11, 16);
          Paint::fillStroke(cr, Color::hex(0xffb7cf), kInk, 2.5);
          cairo_restore(cr);
        }
        Paint::ellipse(cr, x, y, 4, 4);
        Paint::setColor(cr, Color::hex(0xffe14a));
        cairo_fill(cr);
      }
      break;
    }
    case HeadGear::IceTiara: {
      cairo_arc(cr, 0, 0, 92, -kPi * 0.82, -kPi * 0.18);
      cairo_set_line_width(cr, 12);
      Paint::setColor(cr, kInk);
      cairo_stroke(cr);
      cairo_arc(cr, 0, 0, 92, -kPi * 0.82, -kPi * 0.18);
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, Color::hex(0xdff6ff));
      cairo_stroke(cr);
      for (int i = -2; i <= 2; ++i) {
        // Five crystals stand 0.3 radians, about 17 degrees, apart around the top, with heights
        // 26, 40, 58, 40 and 26.
        double a = -kPi / 2 + i * 0.3;
        double x = 92 * std::cos(a), y = 92 * std::sin(a);
        double h = i == 0 ? 58 : (std::abs(i) == 1 ? 40 : 26);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + kPi / 2);
        // In the turned frame negative y points away from the head; the foot at y = 4 sinks into
        // the band so that no gap shows.
        cairo_move_to(cr, 0, -h); cairo_line_to(cr, 11, -h * 0.35); cairo_line_to(cr, 0, 4);
        cairo_line_to(cr, -11, -h * 0.35);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(Color::hex(0x9fe8ff), 4, 0.9));
        cairo_restore(cr);
      }
      break;
    }
    case HeadGear::Visor: {
      for (int s = -1; s <= 1; s += 2) {
        // Subtracting half the width of 36 centres each ear piece at x = -100 or 100, where the
        // arc over the head comes down.
        Paint::roundedRect(cr, s * 100 - 18, -30, 36, 56, 14);
        Paint::glossy(cr, gloss(Color::hex(0x2a2a4a), 5, 0.4));
        Paint::ellipse(cr, s * 100, -2, 9, 14);
        Paint::setColor(cr, t.trim);
        cairo_fill(cr);
      }
      cairo_arc(cr, 0, 0, 100, -kPi, 0);
      cairo_set_line_width(cr, 10);
      Paint::setColor(cr, Color::hex(0x2a2a4a));
      cairo_stroke(cr);
      if (front) {
        Paint::roundedRect(cr, -84, -10, 168, 38, 18);
        // The glass fades from trim to accent at 0.85 opacity, so what was painted beneath stays
        // faintly visible.
        Paint::linearSource(cr, -84, 0, 84, 0, {{0, t.trim.alpha(0.85)}, {1, t.accent.alpha(0.85)}});
        cairo_fill_preserve(cr);
        Paint::setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
      }
      break;
    }
    case HeadGear::Crown: {
      cairo_move_to(cr, -62, -78);
      cairo_line_to(cr, -74, -150);
      cairo_line_to(cr, -36, -112);
      cairo_line_to(cr, 0, -168);
      cairo_line_to(cr, 36, -112);
      cairo_line_to(cr, 74, -150);
      cairo_line_to(cr, 62, -78);
      cairo_close_path(cr);
      // This works on its own copy, so the brown outline applies to the crown alone and the jewel
      // keeps the usual ink.
      Paint::Gloss g = gloss(Color::hex(0xffc629), 6, 0.8);
      g.outline = Color::hex(0x6b3a00);
      Paint::glossy(cr, g);
      Paint::ellipse(cr, 0, -100, 12, 14);
      Paint::glossy(cr, gloss(t.dress, 4));
      break;
    }
  }
}

}  // namespace HeroGear
