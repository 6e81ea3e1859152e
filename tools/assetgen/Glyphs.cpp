/*
 * Paints one icon per call into the caller's Cairo context, using fixed coordinates on a 0 to 100
 * square where y grows downwards. Each case of draw lays down a path, hands it to a Paint helper
 * or to Cairo's fill or stroke, and goes on to the next shape, so the order of shapes is what
 * decides which covers which. Mirrored parts come from loops in which s is -1 and then 1 around x
 * = 50. Line width and colour set along the way are not put back at the end, so a caller that
 * depends on its own must save them.
 */
#include "Glyphs.h"

#include <cmath>

#include "Paint.h"

namespace Glyphs {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Shared by the outlines and the dark details, so a change here shows in nearly every icon.
const Color kInk = Color::hex(0x2a1f3d);

// Sets only what varies between icons; the other fields of Paint::Gloss keep their defaults.
Paint::Gloss gloss(const Color& base, double width = 4, double highlight = 0.7) {
  Paint::Gloss g;
  g.base = base;
  g.outline = kInk;
  g.outlineWidth = width;
  g.highlight = highlight;
  return g;
}

// Three layers from the outside in: a rim disc of radius 40, a face of radius 30 that leaves a
// ring 10 wide, and a star tinted from the rim colour.
void coin(cairo_t* cr, const Color& c, const Color& rim) {
  Paint::ellipse(cr, 50, 52, 40, 40);
  Paint::glossy(cr, gloss(rim, 5));
  Paint::ellipse(cr, 50, 52, 30, 30);
  Paint::glossy(cr, gloss(c, 3, 0.5));
  Paint::star(cr, 50, 53, 17, 7, 5);
  Paint::fillStroke(cr, rim.lighter(0.5), rim.darker(0.4), 2.5);
}

// The body is symmetrical about y = 50 and ends at x = 54, which leaves the right side free for
// the waves of SoundOn or the cross of SoundOff.
void speaker(cairo_t* cr) {
  cairo_move_to(cr, 14, 38);
  cairo_line_to(cr, 32, 38);
  cairo_line_to(cr, 54, 18);
  cairo_line_to(cr, 54, 82);
  cairo_line_to(cr, 32, 62);
  cairo_line_to(cr, 14, 62);
  cairo_close_path(cr);
  Paint::glossy(cr, gloss(Color::hex(0x5fa8ff)));
}

}  // namespace

// Every Glyph has a case and there is no default, so an enumerator added without one would draw
// nothing.
void draw(cairo_t* cr, Glyph g) {
  switch (g) {
    case Glyph::Silver:
      coin(cr, Color::hex(0xdfe6f2), Color::hex(0xa8b4c8));
      break;
    case Glyph::TigerOil: {
      // A drop of tiger oil: amber with tiger stripes.
      Paint::teardrop(cr, 50, 60, 32, 52);
      Paint::glossy(cr, gloss(Color::hex(0xffa21f), 5));
      cairo_save(cr);
      // The drop is laid down a second time because the clip needs a path of its own. It must
      // repeat the numbers above, or the stripes would be cut to a different outline.
      Paint::teardrop(cr, 50, 60, 32, 52);
      cairo_clip(cr);
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, Color::hex(0x3a1f10, 0.8));
      // All four stripes form one path with one stroke, so the translucent colour cannot darken
      // where they meet.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 50 + s * 34, 50); cairo_curve_to(cr, 50 + s * 22, 52, 50 + s * 18, 58, 50 + s * 14, 64);
        cairo_move_to(cr, 50 + s * 34, 70); cairo_curve_to(cr, 50 + s * 24, 70, 50 + s * 20, 76, 50 + s * 18, 82);
      }
      cairo_stroke(cr);
      // Lifts the clip too; without this the sparkle would be cut to the drop.
      cairo_restore(cr);
      Paint::sparkle(cr, 36, 50, 7, Color::hex(0xffffff));
      break;
    }
    case Glyph::Ranking: {
      cairo_move_to(cr, 26, 18);
      cairo_line_to(cr, 74, 18);
      cairo_curve_to(cr, 74, 50, 64, 62, 50, 64);
      cairo_curve_to(cr, 36, 62, 26, 50, 26, 18);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 5));
      // The handles are rings of radius 11 centred at x = 22 and x = 78, stroked on top of the
      // cup.
      for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 50 + s * 28, 32, 11, 0, 2 * kPi);
        cairo_set_line_width(cr, 6);
        Paint::setColor(cr, kInk);
        cairo_stroke(cr);
      }
      // The stem starts at y = 62, just above the cup's lowest point at 64, and ends at 76, inside
      // the foot that starts at 74. These overlaps keep gaps from showing between the parts.
      Paint::roundedRect(cr, 44, 62, 12, 14, 3);
      Paint::glossy(cr, gloss(Color::hex(0xe0a020), 4));
      Paint::roundedRect(cr, 30, 74, 40, 14, 5);
      Paint::glossy(cr, gloss(Color::hex(0xa06a3a), 4));
      Paint::star(cr, 50, 36, 10, 4.5, 5);
      Paint::setColor(cr, Color::hex(0xfff3b0));
      cairo_fill(cr);
      break;
    }
    case Glyph::Lock:
      // Cairo raises an end angle that lies below the start by a full turn, so this runs from pi
      // to 2 pi: from (30, 40) over the top at (50, 20) to (70, 40).
      cairo_arc(cr, 50, 40, 20, kPi, 0);
      cairo_line_to(cr, 70, 50);
      cairo_set_line_width(cr, 14);
      Paint::setColor(cr, kInk);
      cairo_stroke(cr);
      cairo_arc(cr, 50, 40, 20, kPi, 0);
      cairo_line_to(cr, 70, 50);
      cairo_move_to(cr, 30, 40);
      cairo_line_to(cr, 30, 50);
      // A stroke of 7 over one of 14 leaves 3.5 units of ink showing on each side.
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, Color::hex(0xc8d0dc));
      cairo_stroke(cr);
      // Painted after the shackle so that the body, starting at y = 46, hides the ends that reach
      // down to 50.
      Paint::roundedRect(cr, 20, 46, 60, 44, 10);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 5));
      Paint::ellipse(cr, 50, 64, 7, 7);
      Paint::setColor(cr, kInk);
      cairo_fill(cr);
      // The slot begins at y = 66, inside the round hole that ends at 71, and is filled with the
      // ink already set, so both read as one keyhole.
      cairo_rectangle(cr, 47, 66, 6, 12);
      cairo_fill(cr);
      break;
    case Glyph::Gear:
      // Eight points with radii as close as 42 and 32 look like blunt teeth; the Rate star uses 42
      // and 19 for sharp ones.
      Paint::star(cr, 50, 50, 42, 32, 8);
      Paint::glossy(cr, gloss(Color::hex(0xa8b4c8), 5));
      Paint::ellipse(cr, 50, 50, 14, 14);
      Paint::fillStroke(cr, Color::hex(0x5a6478), kInk, 4);
      break;
    case Glyph::SoundOn:
      speaker(cr);
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, kInk);
      // Both waves are centred on the mouth of the cone and reach 0.8 radians, about 46 degrees,
      // above and below the horizontal. Each is stroked by itself, since a second arc in the same
      // path would be joined to the first by a line.
      cairo_arc(cr, 54, 50, 18, -0.8, 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, 54, 50, 32, -0.8, 0.8);
      cairo_stroke(cr);
      break;
    case Glyph::SoundOff:
      speaker(cr);
      cairo_set_line_width(cr, 9);
      Paint::setColor(cr, Color::hex(0xff3b5c));
      cairo_move_to(cr, 64, 36); cairo_line_to(cr, 88, 64);
      cairo_move_to(cr, 88, 36); cairo_line_to(cr, 64, 64);
      cairo_stroke(cr);
      break;
    case Glyph::Share: {
      const double p[3][2] = {{28, 50}, {72, 26}, {72, 74}};
      cairo_set_line_width(cr, 8);
      Paint::setColor(cr, kInk);
      // One line runs from the upper node through the left one to the lower one; the discs drawn
      // afterwards cover its ends and its corner.
      cairo_move_to(cr, p[1][0], p[1][1]); cairo_line_to(cr, p[0][0], p[0][1]); cairo_line_to(cr, p[2][0], p[2][1]);
      cairo_stroke(cr);
      for (const auto& q : p) {
        Paint::ellipse(cr, q[0], q[1], 13, 13);
        Paint::glossy(cr, gloss(Color::hex(0x4fd6a0)));
      }
      break;
    }
    case Glyph::Rate:
      Paint::star(cr, 50, 54, 42, 19, 5);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 5));
      break;
    case Glyph::Leaderboard: {
      // Each row is left edge, top edge and colour. The height is 88 minus the top, so the bars
      // share a baseline: a top of 24 gives a height of 64. A 24-bit colour survives the trip
      // through double exactly.
      const double bars[3][3] = {{14, 50, 0x9fb4ff}, {38, 24, 0xffc629}, {62, 40, 0xff9a5a}};
      for (const auto& b : bars) {
        Paint::roundedRect(cr, b[0], b[1], 24, 88 - b[1], 5);
        Paint::glossy(cr, gloss(Color::hex(static_cast<unsigned>(b[2]))));
      }
      Paint::star(cr, 50, 14, 10, 4.5, 5);
      Paint::fillStroke(cr, Color::hex(0xffe14a), kInk, 3);
      break;
    }
    case Glyph::Achievement:
      // The ribbons slant inwards and cross: at y = 50 the left one spans x 36 to 56 and the right
      // one 44 to 64. The medal, whose top is at y = 34, is drawn afterwards and hides their ends.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 50 + s * 4, 10);
        cairo_line_to(cr, 50 + s * 26, 10);
        cairo_line_to(cr, 50 + s * 14, 50);
        cairo_line_to(cr, 50 - s * 6, 50);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(s < 0 ? Color::hex(0xff4f6d) : Color::hex(0x4f8fff), 4, 0.3));
      }
      Paint::ellipse(cr, 50, 62, 28, 28);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 5));
      Paint::star(cr, 50, 63, 15, 6.5, 5);
      Paint::setColor(cr, Color::hex(0xfff3b0));
      cairo_fill(cr);
      break;
    case Glyph::Ad:
      Paint::roundedRect(cr, 10, 20, 80, 60, 14);
      Paint::glossy(cr, gloss(Color::hex(0x5a4ad8), 5));
      // The corners average to x = 50, so the triangle looks centred although its box, 42 to 66,
      // is not.
      cairo_move_to(cr, 42, 34);
      cairo_line_to(cr, 66, 50);
      cairo_line_to(cr, 42, 66);
      cairo_close_path(cr);
      Paint::fillStroke(cr, Color::hex(0xffffff), kInk, 3);
      break;
    case Glyph::Question: {
      Paint::ellipse(cr, 50, 50, 40, 40);
      Paint::glossy(cr, gloss(Color::hex(0x8a7ad8), 5));
      Paint::TextStyle st;
      st.size = 58;
      st.fill = Color::hex(0xffffff);
      st.outline = kInk;
      st.outlineWidth = 6;
      Paint::text(cr, "?", 50, 50, st);
      break;
    }
    case Glyph::Arrow:
      // The tip at y = 94 is the lowest point, so this arrow points down, while the Upgrade arrow
      // points up.
      cairo_move_to(cr, 34, 8);
      cairo_line_to(cr, 66, 8);
      cairo_line_to(cr, 66, 52);
      cairo_line_to(cr, 88, 52);
      cairo_line_to(cr, 50, 94);
      cairo_line_to(cr, 12, 52);
      cairo_line_to(cr, 34, 52);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xffd23f), 5));
      break;
    case Glyph::Hand: {
      // A pointing hand, finger up.
      cairo_move_to(cr, 40, 12);
      cairo_curve_to(cr, 40, 4, 54, 4, 54, 12);
      cairo_line_to(cr, 54, 44);
      cairo_curve_to(cr, 70, 40, 84, 46, 82, 60);
      cairo_curve_to(cr, 82, 80, 74, 94, 54, 94);
      cairo_curve_to(cr, 34, 94, 22, 84, 18, 66);
      cairo_curve_to(cr, 16, 56, 30, 54, 40, 62);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xffffff), 5, 0.3));
      cairo_set_line_width(cr, 3);
      Paint::setColor(cr, kInk.alpha(0.6));
      cairo_move_to(cr, 62, 46); cairo_line_to(cr, 62, 58);
      cairo_move_to(cr, 72, 48); cairo_line_to(cr, 72, 60);
      cairo_stroke(cr);
      break;
    }
    case Glyph::Upgrade:
      cairo_move_to(cr, 50, 8);
      cairo_line_to(cr, 88, 48);
      cairo_line_to(cr, 64, 48);
      cairo_line_to(cr, 64, 90);
      cairo_line_to(cr, 36, 90);
      cairo_line_to(cr, 36, 48);
      cairo_line_to(cr, 12, 48);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0x4fdc6a), 5));
      Paint::sparkle(cr, 82, 20, 9, Color::hex(0xffffff));
      break;
    case Glyph::Costume: {
      // The dress is mirrored by hand about x = 50: each point at x has a twin at 100 - x, such as
      // 66 and 34 at the waist. Move both together.
      cairo_move_to(cr, 36, 10);
      cairo_curve_to(cr, 42, 20, 58, 20, 64, 10);
      cairo_line_to(cr, 74, 16);
      cairo_line_to(cr, 66, 40);
      cairo_curve_to(cr, 80, 60, 90, 76, 92, 88);
      cairo_curve_to(cr, 64, 96, 36, 96, 8, 88);
      cairo_curve_to(cr, 10, 76, 20, 60, 34, 40);
      cairo_line_to(cr, 26, 16);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xff5c9a), 5));
      Paint::roundedRect(cr, 32, 38, 36, 8, 4);
      Paint::setColor(cr, Color::hex(0xffffff));
      cairo_fill(cr);
      Paint::heart(cr, 50, 64, 18);
      Paint::setColor(cr, Color::hex(0xfff0f6));
      cairo_fill(cr);
      break;
    }
    case Glyph::Team:
      // Each figure is finished before the next, in the order body, ears, head, eyes, so the head
      // covers the roots of the ears. The heads span 9 to 51 and 49 to 91, so the second slightly
      // overlaps the first.
      for (int s = -1; s <= 1; s += 2) {
        double x = 50 + s * 20;
        Paint::ellipse(cr, x, 74, 22, 18);
        Paint::glossy(cr, gloss(s < 0 ? Color::hex(0xffb14a) : Color::hex(0x8fd8ff)));
        for (int e = -1; e <= 1; e += 2) {
          Paint::ellipse(cr, x + e * 14, 26, 8, 8);
          Paint::glossy(cr, gloss(s < 0 ? Color::hex(0xffb14a) : Color::hex(0x8fd8ff), 3));
        }
        Paint::ellipse(cr, x, 42, 21, 19);
        Paint::glossy(cr, gloss(s < 0 ? Color::hex(0xffb14a) : Color::hex(0x8fd8ff)));
        for (int e = -1; e <= 1; e += 2) {
          Paint::ellipse(cr, x + e * 7, 42, 3, 4);
          Paint::setColor(cr, kInk);
          cairo_fill(cr);
        }
      }
      break;
    case Glyph::Book:
      Paint::roundedRect(cr, 14, 12, 72, 78, 8);
      Paint::glossy(cr, gloss(Color::hex(0x8a5ad8), 5));
      Paint::roundedRect(cr, 22, 16, 58, 68, 4);
      Paint::setColor(cr, Color::hex(0xfff6e6));
      cairo_fill(cr);
      Paint::ellipse(cr, 51, 48, 20, 18);
      Paint::glossy(cr, gloss(Color::hex(0x6fd65a), 4));
      Paint::ellipse(cr, 51, 46, 8, 8);
      Paint::setColor(cr, Color::hex(0xffffff));
      cairo_fill(cr);
      Paint::ellipse(cr, 52, 47, 4, 4);
      Paint::setColor(cr, kInk);
      cairo_fill(cr);
      // The spine comes last, covering x 14 to 24 and with it the edge of the page that starts at
      // 22.
      cairo_rectangle(cr, 14, 12, 10, 78);
      Paint::setColor(cr, Color::hex(0x5a3a9a));
      cairo_fill(cr);
      break;
    case Glyph::Boss:
      // The horns go first so that the face covers their roots.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 50 + s * 24, 30);
        cairo_curve_to(cr, 50 + s * 34, 16, 50 + s * 44, 8, 50 + s * 46, 2);
        cairo_curve_to(cr, 50 + s * 38, 20, 50 + s * 36, 28, 50 + s * 34, 40);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(Color::hex(0xfff1d6), 4));
      }
      cairo_move_to(cr, 50, 14);
      cairo_curve_to(cr, 84, 14, 92, 48, 80, 66);
      cairo_line_to(cr, 74, 88);
      cairo_line_to(cr, 26, 88);
      cairo_line_to(cr, 20, 66);
      cairo_curve_to(cr, 8, 48, 16, 14, 50, 14);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xff3b5c), 5));
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 50 + s * 8, 46);
        cairo_line_to(cr, 50 + s * 28, 40);
        cairo_line_to(cr, 50 + s * 24, 58);
        cairo_close_path(cr);
        Paint::setColor(cr, Color::hex(0xffe14a));
        // Keeps the path for the outline below; a plain fill would clear it.
        cairo_fill_preserve(cr);
        Paint::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      // The teeth are 10 wide and 10 apart, so they touch, from x = 32 to 72.
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 32 + i * 10, 74);
        cairo_line_to(cr, 37 + i * 10, 84);
        cairo_line_to(cr, 42 + i * 10, 74);
        Paint::fillStroke(cr, Color::hex(0xffffff), kInk, 2.5);
      }
      break;
    case Glyph::Boost:
      cairo_move_to(cr, 58, 4);
      cairo_line_to(cr, 20, 56);
      cairo_line_to(cr, 46, 56);
      cairo_line_to(cr, 38, 96);
      cairo_line_to(cr, 80, 40);
      cairo_line_to(cr, 54, 40);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xffd23f), 5));
      break;
    case Glyph::Close:
      // The cross is drawn twice, 24 wide and then 13, leaving a border of 5.5. The stroke clears
      // the path, so the lines have to be laid down again.
      cairo_set_line_width(cr, 24);
      Paint::setColor(cr, kInk);
      cairo_move_to(cr, 26, 26); cairo_line_to(cr, 74, 74);
      cairo_move_to(cr, 74, 26); cairo_line_to(cr, 26, 74);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 13);
      Paint::setColor(cr, Color::hex(0xffffff));
      cairo_move_to(cr, 26, 26); cairo_line_to(cr, 74, 74);
      cairo_move_to(cr, 74, 26); cairo_line_to(cr, 26, 74);
      cairo_stroke(cr);
      break;
    case Glyph::Sword:
      cairo_move_to(cr, 50, 4);
      cairo_line_to(cr, 60, 20);
      cairo_line_to(cr, 60, 64);
      cairo_line_to(cr, 40, 64);
      cairo_line_to(cr, 40, 20);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(Color::hex(0xdbe8ff), 4, 0.9));
      // The guard overlaps the end of the blade by 2 units, the grip starts where the guard stops
      // at y = 72, and the pommel covers the lower end of the grip.
      Paint::roundedRect(cr, 24, 62, 52, 10, 5);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 4));
      Paint::roundedRect(cr, 44, 72, 12, 18, 4);
      Paint::glossy(cr, gloss(Color::hex(0x8a5a3a), 4));
      Paint::ellipse(cr, 50, 92, 8, 6);
      Paint::glossy(cr, gloss(Color::hex(0xffc629), 3));
      break;
    case Glyph::Clock:
      Paint::ellipse(cr, 50, 54, 38, 38);
      Paint::glossy(cr, gloss(Color::hex(0xffffff), 5, 0.4));
      Paint::roundedRect(cr, 42, 6, 16, 12, 4);
      Paint::glossy(cr, gloss(Color::hex(0xff5a4a), 4));
      cairo_set_line_width(cr, 6);
      Paint::setColor(cr, kInk);
      cairo_move_to(cr, 50, 54); cairo_line_to(cr, 50, 30);
      cairo_move_to(cr, 50, 54); cairo_line_to(cr, 66, 62);
      cairo_stroke(cr);
      // Angles grow clockwise here, so the sector runs from twelve o'clock through 135 degrees. It
      // is translucent and drawn last, letting the hands show through.
      cairo_arc(cr, 50, 54, 30, -kPi / 2, kPi * 0.25);
      cairo_line_to(cr, 50, 54);
      cairo_close_path(cr);
      Paint::setColor(cr, Color::hex(0xff5a4a, 0.35));
      cairo_fill(cr);
      break;
    case Glyph::Heart:
      Paint::heart(cr, 50, 52, 80);
      Paint::glossy(cr, gloss(Color::hex(0xff4f7a), 5));
      break;
  }
}

}  // namespace Glyphs
