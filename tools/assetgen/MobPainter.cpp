#include "MobPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "MobParts.h"
#include "Paint.h"

namespace MobPainter {

using namespace MobParts;

namespace {

struct Box {
  int x0, y0, x1, y1;
};

// What was drawn, plus a margin: the sprite's size is then the creature's size and its centre
// pivot the creature's centre, whatever horns, wings or tentacles it has.
Box contentBox(const Canvas& src, int margin) {
  cairo_surface_flush(src.surface());
  const unsigned char* d = cairo_image_surface_get_data(src.surface());
  int stride = cairo_image_surface_get_stride(src.surface());
  int w = src.width(), h = src.height(), x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(d + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) > 4) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return {0, 0, 2 * margin - 1, 2 * margin - 1};
  return {x0 - margin, y0 - margin, x1 + margin, y1 + margin};
}

Canvas crop(const Canvas& src, const Box& b) {
  Canvas out(b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
  cairo_set_source_surface(out.cr(), src.surface(), -b.x0, -b.y0);
  cairo_paint(out.cr());
  return out;
}

// solid: only what has a body (no aura, sparkles or ground shadow), for the silhouette.
Canvas drawSpace(const MobRecipe& m, bool solid) {
  // The creature is drawn at 1.3 times the recipe's nominal size, in a drawing space with room
  // on every side so that wings and horns are never cut; cropping then trims the space.
  const double scaleUp = 1.3, room = 1.4;
  const double side = m.size * scaleUp;
  Canvas c(static_cast<int>(side * room), static_cast<int>(side * room));
  cairo_t* cr = c.cr();
  cairo_translate(cr, side * (room - 1) / 2, side * (room - 1) / 2);
  double s = side / 1000.0;
  cairo_scale(cr, s, s);
  // Everything is drawn in 1000 units; shrink a little about the feet to leave room for horns,
  // wings and the crown.
  cairo_translate(cr, 500, 920);
  cairo_scale(cr, 0.86 * m.bodyScale, 0.86 * m.bodyScale);
  cairo_translate(cr, -500, -920);
  Geom g = geometry(m);

  if (m.aura && !solid) drawAura(cr, m, g);
  if (!solid) Paint::shadow(cr, g.cx, g.bottom() + (m.tentacles ? 175 : 25), g.rx * 0.95, 48, 0.35);
  if (m.wings != MobWings::None) drawWings(cr, m, g);
  if (m.tail) drawTail(cr, m, g);
  if (m.body == MobBody::Spiky) drawBackSpikes(cr, m, g, 11, 1.3);
  if (m.backSpikes) drawBackSpikes(cr, m, g, m.backSpikes, 1.22);
  if (m.horns != MobHorns::None) drawHorns(cr, m, g);
  if (m.ears != MobEars::None) drawEars(cr, m, g);
  if (m.antenna) drawAntenna(cr, m, g);
  if (m.crest) drawCrest(cr, m, g);
  if (m.tentacles) drawTentacles(cr, m, g);
  if (m.body != MobBody::Jelly) drawFeet(cr, m, g);

  bodyPath(cr, m, g);
  Paint::glossy(cr, skinGloss(m, m.body == MobBody::Mushroom ? m.belly.mix(m.skin, 0.25) : m.skin, 17));
  drawPattern(cr, m, g);
  // Re-stroke the outline over the pattern so that edges stay crisp.
  bodyPath(cr, m, g);
  Paint::setColor(cr, m.outline);
  cairo_set_line_width(cr, 17);
  cairo_stroke(cr);
  if (m.body == MobBody::Blob) {
    // Slime drips.
    for (auto [x, r] : {std::pair{g.cx - 150.0, 26.0}, std::pair{g.cx + 190.0, 20.0}}) {
      Paint::teardrop(cr, x, g.bottom() + 40, r, 60);
      Paint::glossy(cr, skinGloss(m, m.skin, 10));
    }
  }

  if (m.body == MobBody::Mushroom) drawMushroomCap(cr, m, g);
  if (m.arms) drawArms(cr, m, g);
  if (m.blush) drawBlush(cr, m, g);
  drawEyes(cr, m, g);
  drawMouth(cr, m, g);
  if (m.tusks) drawTusks(cr, m, g);
  if (m.crown) drawCrown(cr, m, g);
  return c;
}

}  // namespace

Pictures draw(const MobRecipe& m) {
  Canvas full = drawSpace(m, false);
  Box box = contentBox(full, 6);
  Canvas solid = crop(drawSpace(m, true), box);
  Canvas dark(solid.width(), solid.height());
  cairo_set_source_rgba(dark.cr(), 0x20 / 255.0, 0x20 / 255.0, 0x30 / 255.0, 0.9);
  cairo_mask_surface(dark.cr(), solid.surface(), 0, 0);
  return {crop(full, box), std::move(dark)};
}

Canvas thumbnail(const Canvas& mob, int px) {
  Canvas c(px, px);
  cairo_t* cr = c.cr();
  double k = px / static_cast<double>(std::max(mob.width(), mob.height()));
  cairo_translate(cr, (px - mob.width() * k) / 2, (px - mob.height() * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, mob.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return c;
}

}  // namespace MobPainter
