/*
 * Builds pictures as vector drawings on fixed-size canvases and returns them by value. Shapes go
 * down back to front, so the order of the blocks is the depth order: a later one covers an earlier
 * one. A shape helper such as Paint::ellipse leaves a path on the cairo context, which the next
 * fill, stroke, clip or glossy call works on. Scattered details come from a local Rng with a fixed
 * seed, so adding or removing one random draw shifts whatever is scattered after it. Coordinates
 * are plain pixels tied to the canvas sizes, with no mutable state shared between functions.
 */
#include "ScenePainter.h"

#include <cmath>
#include <string>

#include "CostumeTheme.h"
#include "HeroPainter.h"
#include "Paint.h"
#include "Rng.h"

namespace ScenePainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x2a1f3d);
Color hex(unsigned v, double a = 1) { return Color::hex(v, a); }

// The puffs are unit offsets and radii multiplied by s, so one table serves clouds of different
// sizes. At s = 150 the first puff sits 135 left of x with a horizontal radius of 67.5.
void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  const double puffs[][3] = {{-0.9, 0.15, 0.45}, {-0.45, -0.15, 0.6}, {0.1, -0.3, 0.7}, {0.6, -0.05, 0.55},
                             {1.0, 0.2, 0.4}, {0.0, 0.25, 0.55}};
  // Drops leftover path segments, which would otherwise be filled along with the puffs.
  cairo_new_path(cr);
  for (const auto& p : puffs) Paint::ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.85);
  // The cloud is filled with opaque colours inside a group, and alpha is applied once when the
  // finished group is painted. The cloud therefore fades as a single shape, with the gradient
  // unchanged.
  cairo_push_group(cr);
  Paint::linearSource(cr, 0, y - s * 0.8, 0, y + s * 0.7,
                      {{0, hex(0xffffff)}, {0.6, hex(0xfdf6ff)}, {1, hex(0xd8d4f8)}});
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

Canvas battleBackground() {
  Canvas c(1080, 1920);
  cairo_t* cr = c.cr();
  Rng rng(2024);
  // Sky.
  Paint::linearSource(cr, 0, 0, 0, 1400, {{0, hex(0x5fb8ff)}, {0.55, hex(0xa8dcff)}, {0.85, hex(0xffe2f0)},
                                          {1, hex(0xfff2d8)}});
  cairo_paint(cr);
  // The halo goes down before the disc, so the disc keeps a crisp edge on top of it.
  Paint::glow(cr, 820, 260, 420, hex(0xfff6c8, 0.8));
  Paint::ellipse(cr, 820, 260, 90, 90);
  Paint::setColor(cr, hex(0xfffbe6));
  cairo_fill(cr);
  // Far sparkles.
  for (int i = 0; i < 40; ++i)
    Paint::sparkle(cr, rng.range(0, 1080), rng.range(0, 900), rng.range(4, 10), hex(0xffffff, rng.range(0.4, 0.9)));
  cloud(cr, 200, 300, 150, 0.95);
  cloud(cr, 930, 620, 120, 0.9);
  cloud(cr, 150, 860, 100, 0.8);
  cloud(cr, 700, 980, 140, 0.75);
  // Far mountains.
  cairo_move_to(cr, 0, 1250);
  // Entries alternate between low points (even index) and summits (odd index), running from edge
  // to edge. The snow cap loop relies on that alternation.
  const double peaks[][2] = {{0, 1130}, {140, 1010}, {260, 1090}, {420, 960}, {560, 1080}, {700, 990},
                             {860, 1070}, {980, 980}, {1080, 1040}};
  for (const auto& p : peaks) cairo_line_to(cr, p[0], p[1]);
  // The flat base at 1300 stays hidden: the first hill is painted later and its crest lies between
  // 1150 and 1230.
  cairo_line_to(cr, 1080, 1300);
  cairo_line_to(cr, 0, 1300);
  cairo_close_path(cr);
  Paint::linearSource(cr, 0, 960, 0, 1300, {{0, hex(0xb8b0f0)}, {1, hex(0xd8d0ff)}});
  cairo_fill(cr);
  // Snow caps.
  for (int i = 1; i < 8; i += 2) {
    // With i = 1, 3, 5, 7 this picks the summits (140, 1010), (420, 960), (700, 990) and (980,
    // 980). The bound of 8 leaves out the last entry, which is the right edge.
    double x = peaks[i][0], y = peaks[i][1];
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 40, y + 40);
    cairo_line_to(cr, x + 10, y + 32);
    cairo_line_to(cr, x - 20, y + 44);
    cairo_line_to(cr, x - 40, y + 40);
    cairo_close_path(cr);
    Paint::setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
  }
  // A little castle on the far hill.
  {
    double x = 200, y = 1120;
    Color wall = hex(0xa898ec), shade = hex(0x8a7ad8);
    // Draws one tower centred on tx, from top down to the castle's base line y, with width w.
    // Roof, pole and pennant are placed relative to the roof tip at top - 1.3 * w, so they follow
    // when the width changes.
    auto tower = [&](double tx, double top, double w) {
      cairo_rectangle(cr, tx - w / 2, top, w, y - top);
      Paint::linearSource(cr, tx - w / 2, 0, tx + w / 2, 0, {{0, wall}, {1, shade}});
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i) {
        // Three battlements with gaps as wide as themselves fill the width exactly: for w = 40
        // they are 8 wide at offsets 0, 16 and 32, so the last ends at 40.
        cairo_rectangle(cr, tx - w / 2 + i * w / 2.5, top - 10, w / 5, 10);
        Paint::setColor(cr, wall);
        cairo_fill(cr);
      }
      cairo_move_to(cr, tx - w / 2 - 6, top - 8); cairo_line_to(cr, tx, top - w * 1.3);
      cairo_line_to(cr, tx + w / 2 + 6, top - 8); cairo_close_path(cr);
      Paint::linearSource(cr, tx - w / 2, 0, tx + w / 2, 0, {{0, hex(0xffa8c8)}, {1, hex(0xff7aa8)}});
      cairo_fill(cr);
      cairo_move_to(cr, tx, top - w * 1.3); cairo_line_to(cr, tx, top - w * 1.3 - 26);
      cairo_set_line_width(cr, 3);
      Paint::setColor(cr, shade.darker(0.3));
      cairo_stroke(cr);
      cairo_move_to(cr, tx, top - w * 1.3 - 26); cairo_line_to(cr, tx + 22, top - w * 1.3 - 19);
      cairo_line_to(cr, tx, top - w * 1.3 - 12); cairo_close_path(cr);
      Paint::setColor(cr, hex(0xffd23f));
      cairo_fill(cr);
      Paint::roundedRect(cr, tx - 5, top + 20, 10, 16, 5);
      Paint::setColor(cr, hex(0xfff6c8));
      cairo_fill(cr);
    };
    cairo_rectangle(cr, x - 60, y - 80, 120, 80);
    Paint::setColor(cr, wall);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      // These need no new colour because cairo_fill clears the path but keeps the source, which is
      // still the wall colour. The last block ends at 4 * 26 + 14 = 118 of the 120 pixel width.
      cairo_rectangle(cr, x - 60 + i * 26, y - 92, 14, 12);
      cairo_fill(cr);
    }
    Paint::roundedRect(cr, x - 16, y - 44, 32, 44, 16);
    Paint::setColor(cr, shade.darker(0.25));
    cairo_fill(cr);
    tower(x - 70, y - 150, 40);
    tower(x + 70, y - 150, 40);
    tower(x, y - 190, 46);
  }
  // Trees standing on the far hill, behind the near ones.
  auto tree = [&](double x, double ground, double k) {
    // Sizes scale with k around the point (x, ground). The trunk reaches 2 * k below ground, so it
    // overlaps the hill instead of ending on a visible line.
    Paint::roundedRect(cr, x - 9 * k, ground - 50 * k, 18 * k, 52 * k, 6 * k);
    Paint::setColor(cr, hex(0x8a5a3a));
    cairo_fill(cr);
    cairo_new_path(cr);
    Paint::ellipse(cr, x, ground - 92 * k, 46 * k, 42 * k);
    Paint::ellipse(cr, x - 32 * k, ground - 64 * k, 32 * k, 28 * k);
    Paint::ellipse(cr, x + 32 * k, ground - 64 * k, 32 * k, 28 * k);
    // One gradient spans the whole crown, from the top of the upper ellipse (92 + 42 = 134 above
    // ground) to the bottom of the side ones (64 - 28 = 36 above). Change these numbers together
    // with the ellipses.
    Paint::linearSource(cr, 0, ground - 134 * k, 0, ground - 36 * k, {{0, hex(0x7fe07a)}, {1, hex(0x2f9a4a)}});
    cairo_fill(cr);
    Paint::ellipse(cr, x - 14 * k, ground - 108 * k, 14 * k, 9 * k);
    Paint::setColor(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
  };
  // Rolling hills.
  auto hill = [&](double y, double amp, double phase, const Color& top, const Color& bottom) {
    cairo_move_to(cr, 0, 1920);
    // One full sine wave spans the width. The step of 20 divides 1080 evenly, so the last point
    // lands exactly on the right edge and the outline closes without a gap.
    for (int x = 0; x <= 1080; x += 20) cairo_line_to(cr, x, y + amp * std::sin(x / 1080.0 * 2 * kPi + phase));
    cairo_line_to(cr, 1080, 1920);
    cairo_close_path(cr);
    Paint::linearSource(cr, 0, y - amp, 0, 1920, {{0, top}, {1, bottom}});
    cairo_fill(cr);
  };
  hill(1190, 40, 0.5, hex(0x9ee07a), hex(0x5fb84a));
  // Repeats the crest formula of the hill above, with the same amplitude 40 and phase 0.5, to find
  // the ground under a tree. The base is 1200 + 20 instead of 1190, which plants trees 30 pixels
  // below the crest. At x = 70 the crest is near 1221 and the ground near 1251. Change both lines
  // together.
  for (double x : {70.0, 330.0, 610.0, 900.0, 1030.0}) tree(x, 1200 + 40 * std::sin(x / 1080.0 * 2 * kPi + 0.5) + 20, 0.8);
  hill(1300, 50, 2.4, hex(0x7fd65a), hex(0x3fa040));
  hill(1440, 30, 4.0, hex(0x6fcf4a), hex(0x2f9a3a));
  // Meadow stripes and flowers near the bottom, where the heroine stands.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 1460, 1080, 460);
  cairo_clip(cr);
  for (int i = 0; i < 9; ++i) {
    // The wedges fan out from a point at y = 1420, above the clip's top edge at 1460, so the tip
    // where they meet is cut away. Their feet run from -400 to 1630, past both sides of the
    // canvas.
    cairo_move_to(cr, 540, 1420);
    cairo_line_to(cr, -400 + i * 240, 1920);
    cairo_line_to(cr, -400 + i * 240 + 110, 1920);
    cairo_close_path(cr);
    Paint::setColor(cr, hex(0xffffff, 0.06));
    cairo_fill(cr);
  }
  // Removes the clip. Grass rooted at 1470 reaches up to 1446 and would lose its tips otherwise.
  cairo_restore(cr);
  const unsigned petals[] = {0xffffff, 0xffd23f, 0xff8fb8, 0xb8a8ff};
  for (int i = 0; i < 60; ++i) {
    double x = rng.range(0, 1080), y = rng.range(1480, 1900);
    // Flowers grow towards the viewer: size 6 at y = 1480, 10 at 1690 and 14 at 1900.
    double s = 6 + (y - 1480) / 420 * 8;
    // The bound passed to below must match the number of entries in petals.
    Color pc = hex(petals[rng.below(4)]);
    for (int p = 0; p < 5; ++p) {
      // 1.2566 radians is a fifth of a full turn, so five petals close the ring. The centre is
      // painted afterwards to cover where they meet.
      Paint::ellipse(cr, x + s * std::cos(p * 1.2566), y + s * std::sin(p * 1.2566), s * 0.7, s * 0.7);
      Paint::setColor(cr, pc);
      cairo_fill(cr);
    }
    Paint::ellipse(cr, x, y, s * 0.5, s * 0.5);
    Paint::setColor(cr, hex(0xffb84a));
    cairo_fill(cr);
  }
  // Grass tufts.
  cairo_set_line_width(cr, 5);
  for (int i = 0; i < 80; ++i) {
    double x = rng.range(0, 1080), y = rng.range(1470, 1920);
    Paint::setColor(cr, hex(0x2f8a34, 0.5));
    cairo_move_to(cr, x - 8, y); cairo_line_to(cr, x - 12, y - 18);
    cairo_move_to(cr, x, y); cairo_line_to(cr, x, y - 24);
    cairo_move_to(cr, x + 8, y); cairo_line_to(cr, x + 12, y - 18);
    cairo_stroke(cr);
  }
  return c;
}

Canvas introBackground() {
  Canvas c(1080, 1920);
  cairo_t* cr = c.cr();
  Rng rng(77);
  Paint::linearSource(cr, 0, 0, 0, 1920, {{0, hex(0x2a1f6a)}, {0.5, hex(0x7a4ab8)}, {0.8, hex(0xff8fb8)}, {1, hex(0xffd0a0)}});
  cairo_paint(cr);
  for (int i = 0; i < 120; ++i) {
    // Stars stop at 1300, well above the highest possible crest of the waves below, 1560 - 40 =
    // 1520.
    double y = rng.range(0, 1300);
    Paint::sparkle(cr, rng.range(0, 1080), y, rng.range(3, 12), hex(0xffffff, rng.range(0.3, 1.0)));
  }
  Paint::glow(cr, 540, 1750, 700, hex(0xffe0f0, 0.6));
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 0, 1920);
    // The three layers have base heights 1560, 1670 and 1780, with the phase shifted by 1.7 so
    // their crests do not line up. Nearer layers come later and overlap the ones behind.
    for (int x = 0; x <= 1080; x += 20)
      cairo_line_to(cr, x, 1560 + i * 110 + 40 * std::sin(x / 300.0 + i * 1.7));
    cairo_line_to(cr, 1080, 1920);
    cairo_close_path(cr);
    // The mix amount goes 0, 0.3, 0.6 to tell the layers apart, while the 0.85 alpha lets the
    // layer behind show through.
    Paint::setColor(cr, hex(0x3a2d8c).mix(hex(0x6b4ac8), i * 0.3).alpha(0.85));
    cairo_fill(cr);
  }
  return c;
}

Canvas logo() {
  Canvas c(960, 380);
  cairo_t* cr = c.cr();
  Paint::glow(cr, 480, 200, 420, hex(0xfff2a0, 0.5));
  Paint::star(cr, 820, 90, 60, 26, 5, 0.2);
  Paint::Gloss g;
  g.base = hex(0xffd23f);
  g.outlineWidth = 8;
  Paint::glossy(cr, g);
  Paint::TextStyle st;
  st.size = 170;
  st.gradient = true;
  st.fill = hex(0xfff0f8);
  st.fill2 = hex(0xff5ca8);
  st.outline = hex(0x4a1a5a);
  st.outlineWidth = 26;
  st.shadowOffset = 14;
  // Drawn after the star so the lettering lies over it where they overlap.
  Paint::text(cr, "Velorine", 480, 200, st);
  Paint::sparkle(cr, 150, 110, 26, hex(0xffffff));
  Paint::sparkle(cr, 700, 320, 18, hex(0xffffff));
  return c;
}

Canvas countNumber(int n) {
  Canvas c(420, 420);
  cairo_t* cr = c.cr();
  const unsigned colours[] = {0xff4a5a, 0xff8a1f, 0x3aa0ff};
  // Maps 1, 2, 3 to entries 0, 1, 2 and wraps for larger numbers, so 4 takes the first colour
  // again. n must be at least 1: the remainder is negative for smaller values and would index
  // before the array.
  Color col = hex(colours[(n - 1) % 3]);
  Paint::rays(cr, 210, 210, 210, 16, hex(0xffffff, 0.55));
  Paint::ellipse(cr, 210, 210, 150, 150);
  Paint::Gloss g;
  g.base = col;
  g.outlineWidth = 10;
  Paint::glossy(cr, g);
  Paint::ellipse(cr, 210, 210, 124, 124);
  Paint::setColor(cr, hex(0xffffff, 0.35));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Paint::TextStyle st;
  st.size = 230;
  st.gradient = true;
  st.fill = hex(0xffffff);
  st.fill2 = col.lighter(0.6);
  st.outline = col.darker(0.6);
  st.outlineWidth = 22;
  Paint::text(cr, std::to_string(n), 210, 214, st);
  return c;
}

Canvas countChallenge() {
  Canvas c(1000, 360);
  cairo_t* cr = c.cr();
  // Squash the burst into the picture's wide box so that it fades out before the edges.
  cairo_save(cr);
  cairo_translate(cr, 500, 180);
  // The largest radius, 495, becomes 495 * 0.36 = 178 vertically, just inside the half height of
  // 180, and stays within the half width of 500.
  cairo_scale(cr, 1.0, 0.36);
  Paint::glow(cr, 0, 0, 490, hex(0xff3b5c, 0.55));
  Paint::rays(cr, 0, 0, 495, 24, hex(0xfff2a0, 0.5));
  // Ends the squash before the text, which would otherwise be flattened too.
  cairo_restore(cr);
  Paint::TextStyle st;
  st.size = 150;
  st.gradient = true;
  st.fill = hex(0xfff6a0);
  st.fill2 = hex(0xff6a1f);
  st.outline = hex(0x5a0a1a);
  st.outlineWidth = 24;
  st.shadowOffset = 12;
  // Replaces the 150 set above. The 900 limit leaves a 50 pixel margin on both sides of the
  // canvas.
  st.size = Paint::fitSize(cr, "CHALLENGE!", 150, 900);
  Paint::text(cr, "CHALLENGE!", 500, 180, st);
  return c;
}

Canvas stageGauge() {
  Canvas c(96, 560);
  cairo_t* cr = c.cr();
  Paint::roundedRect(cr, 30, 30, 36, 510, 18);
  Paint::linearSource(cr, 0, 30, 0, 540, {{0, hex(0xffd23f)}, {0.5, hex(0xff8fb8)}, {1, hex(0x8f84ff)}});
  // Keeps the path so the outline can be stroked along the same shape.
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, hex(0xffffff, 0.8));
  for (int i = 1; i < 10; ++i) {
    // The track is 510 tall, so 51 is a tenth of it. Marks run from 489 (i = 1) up to 81 (i = 9),
    // and the two ends get none.
    double y = 540 - i * 51;
    cairo_move_to(cr, 36, y); cairo_line_to(cr, 60, y);
  }
  cairo_stroke(cr);
  // The goal flag at the top.
  cairo_move_to(cr, 48, 4); cairo_line_to(cr, 48, 40);
  cairo_set_line_width(cr, 5);
  Paint::setColor(cr, kInk);
  cairo_stroke(cr);
  cairo_move_to(cr, 50, 4); cairo_line_to(cr, 90, 14); cairo_line_to(cr, 50, 26); cairo_close_path(cr);
  Paint::fillStroke(cr, hex(0xff3b5c), kInk, 3);
  return c;
}

Canvas goalFace() {
  Canvas c(120, 120);
  cairo_t* cr = c.cr();
  Paint::ellipse(cr, 60, 60, 56, 56);
  Paint::fillStroke(cr, hex(0xffffff), kInk, 5);
  Paint::ellipse(cr, 60, 60, 48, 48);
  Paint::setColor(cr, hex(0xffd0e4));
  cairo_fill(cr);
  cairo_save(cr);
  // The fill above used up the circle's path, so it is built again to serve as the clip that keeps
  // the face inside the disc.
  Paint::ellipse(cr, 60, 60, 48, 48);
  cairo_clip(cr);
  // Translating before scaling keeps the offset in canvas pixels. A face point (100, 96) lands on
  // 10 + 50 = 60 and 12 + 48 = 60, the centre of the disc.
  cairo_translate(cr, 10, 12);
  cairo_scale(cr, 0.5, 0.5);
  HeroPainter::drawFace(cr, CostumeTheme::byCode(1001), HeroPainter::Expression::Normal);
  cairo_restore(cr);
  return c;
}

}  // namespace ScenePainter
