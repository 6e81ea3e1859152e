#include "HeroPainter.h"

#include <cmath>

#include "Paint.h"

namespace HeroPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kSkin = Color::hex(0xffe2d0);
const Color kInk = Color::hex(0x3a2140);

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

// Head gear in head units: the head is a circle of radius 100 around the origin; `front` says
// whether she faces us.
void gear(cairo_t* cr, const CostumeTheme& t, bool front) {
  switch (t.gear) {
    case HeadGear::TigerEars: {
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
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
      double x = front ? -62 : 62, y = -62;
      for (int i = 0; i < 10; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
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
      Paint::ellipse(cr, 0, 0, 100, 100);
      cairo_clip(cr);
      cairo_rectangle(cr, -110, -58, 220, 34);
      Paint::glossy(cr, gloss(t.accent, 5, 0.35));
      cairo_restore(cr);
      if (front) {
        Paint::roundedRect(cr, -26, -54, 52, 26, 6);
        Paint::glossy(cr, gloss(Color::hex(0xc9ced9), 4, 0.7));
      } else {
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
      double y = front ? -86 : -70;
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, s * 40, y - 60, s * 95, y - 40, s * 80, y + 10);
        cairo_curve_to(cr, s * 70, y + 40, s * 30, y + 20, 0, y);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(t.accent, 5));
      }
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
        double a = -kPi + kPi * (i + 0.5) / 9;
        cairo_save(cr);
        cairo_translate(cr, 96 * std::cos(a), 80 * std::sin(a) - 8);
        cairo_rotate(cr, a + kPi / 2);
        Paint::ellipse(cr, 0, -14, 12, 24);
        Paint::fillStroke(cr, Color::hex(0x5fcf5a).darker((i % 2) * 0.15), kInk, 4);
        cairo_restore(cr);
      }
      for (int i = 0; i < 3; ++i) {
        double a = -kPi + kPi * (i * 3 + 2) / 9;
        double x = 96 * std::cos(a), y = 80 * std::sin(a) - 8;
        for (int p = 0; p < 5; ++p) {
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
      Paint::ellipse(cr, 0, -92, 48, 38);
      Paint::glossy(cr, gloss(t.hair, 6, 0.4));
      cairo_set_line_width(cr, 7);
      Paint::setColor(cr, Color::hex(0xffd23f));
      cairo_move_to(cr, -60, -70); cairo_line_to(cr, 70, -120);
      cairo_stroke(cr);
      for (int k = 0; k < 3; ++k) {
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
        double a = -kPi / 2 + i * 0.3;
        double x = 92 * std::cos(a), y = 92 * std::sin(a);
        double h = i == 0 ? 58 : (std::abs(i) == 1 ? 40 : 26);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + kPi / 2);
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
      Paint::Gloss g = gloss(Color::hex(0xffc629), 6, 0.8);
      g.outline = Color::hex(0x6b3a00);
      Paint::glossy(cr, g);
      Paint::ellipse(cr, 0, -100, 12, 14);
      Paint::glossy(cr, gloss(t.dress, 4));
      break;
    }
  }
}

// Hair seen from behind, around the head centre (160, 150) of the figure.
void hairFromBehind(cairo_t* cr, const CostumeTheme& t) {
  const double cx = 160, cy = 150;
  cairo_move_to(cr, cx - 74, cy);
  cairo_curve_to(cr, cx - 74, cy - 92, cx + 74, cy - 92, cx + 74, cy);
  cairo_curve_to(cr, cx + 74, cy + 30, cx + 70, cy + 48, cx + 62, cy + 62);
  const double tips[][2] = {{46, 52}, {32, 70}, {16, 56}, {0, 74}, {-16, 56}, {-32, 70}, {-46, 52}, {-62, 62}};
  for (const auto& p : tips) cairo_line_to(cr, cx + p[0], cy + p[1]);
  cairo_curve_to(cr, cx - 70, cy + 48, cx - 74, cy + 30, cx - 74, cy);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  Paint::glossy(cr, gloss(t.hair, 5, 0.0));
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  // Strands from the crown.
  cairo_set_line_width(cr, 3);
  Paint::setColor(cr, t.hair.darker(0.35).alpha(0.6));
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
  cairo_append_path(cr, path);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_path_destroy(path);
}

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

void capeShape(cairo_t* cr, double spread, double hem, bool tattered) {
  cairo_move_to(cr, 160 - 50, 192);
  cairo_curve_to(cr, 160 - 70, 240, 160 - spread, hem - 90, 160 - spread, hem);
  if (tattered) {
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
  double mx = (rootX + tipX) / 2 + (tipX - rootX) * 0.4, my = (rootY + tipY) / 2;
  cairo_move_to(cr, rootX - width * 0.3, rootY);
  cairo_curve_to(cr, mx - width, my - 40, tipX - width * 0.6, tipY - 60, tipX, tipY);
  cairo_curve_to(cr, tipX + width * 0.5, tipY - 70, mx + width, my - 30, rootX + width * 0.5, rootY + 10);
  cairo_close_path(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  Paint::glossy(cr, gloss(t.hair.darker(0.05), 5, 0.0));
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
    cairo_scale(cr, s, 1);
    switch (t.back) {
      case BackLayer::AngelWings:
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
      Color outer = t.back == BackLayer::WitchCape ? t.dress.darker(0.45)
                  : t.back == BackLayer::KnightCape ? Color::hex(0x2f57b8)
                  : t.back == BackLayer::PirateCape ? Color::hex(0x3a1f2a)
                  : t.back == BackLayer::IceCape ? Color::hex(0x9fdcff, 0.85)
                  : Color::hex(0xc8102e);
      capeShape(cr, 108, 392, tattered);
      Paint::glossy(cr, gloss(outer, 5, 0.3));
      if (t.back == BackLayer::RoyalCape) {
        cairo_save(cr);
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
    double w = (252.0 - 68.0) / n;
    for (int i = 0; i < n; ++i) {
      double x0 = 252 - i * w;
      cairo_curve_to(cr, x0 - w * 0.1, hemY + 16, x0 - w * 0.9, hemY + 16, x0 - w, hemY);
    }
    cairo_curve_to(cr, 74, 310, 92, 280, 112, 250);
    cairo_close_path(cr);
  };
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
    Paint::roundedRect(cr, 112, 240, 96, 26, 8);
    Paint::glossy(cr, gloss(t.accent, 4, 0.3));
  }

  // Head from behind, then what she wears on it.
  hairFromBehind(cr, t);
  cairo_save(cr);
  cairo_translate(cr, 160, 150);
  cairo_scale(cr, 0.74, 0.74);
  gear(cr, t, false);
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
  if (t.code == 1011 || t.code == 1004) iris = t.accent;
  for (int s = -1; s <= 1; s += 2) {
    double x = 100 + s * 26, y = 118;
    double ry = e == Expression::Surprise ? 16 : 19, rx = e == Expression::Surprise ? 14 : 15;
    Paint::ellipse(cr, x, y, rx, ry);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    Paint::ellipse(cr, x, y + 2, rx * 0.85, ry * 0.88);
    Paint::linearSource(cr, 0, y - ry, 0, y + ry, {{0, iris.darker(0.5)}, {1, iris.lighter(0.35)}});
    cairo_fill(cr);
    Paint::ellipse(cr, x, y + 3, rx * 0.42, ry * 0.45);
    Paint::setColor(cr, Color::hex(0x1b1226));
    cairo_fill(cr);
    Paint::ellipse(cr, x - 5, y - 7, 5.5, 6.5);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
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
  const double b[][2] = {{152, 84}, {140, 100}, {126, 78}, {112, 96}, {100, 74}, {86, 96}, {72, 78}, {58, 100}, {46, 84}};
  for (const auto& p : b) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
  Paint::Gloss hg = gloss(t.hair, 5, 0.0);
  Paint::glossy(cr, hg);
  cairo_arc(cr, 100, 80, 48, -kPi * 0.85, -kPi * 0.35);
  cairo_set_line_width(cr, 7);
  Paint::setColor(cr, t.hair.lighter(0.55).alpha(0.75));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 100, 96);
  cairo_scale(cr, 0.78, 0.78);
  gear(cr, t, true);
  cairo_restore(cr);
}

Canvas face(const CostumeTheme& t, int px, Expression e) {
  Canvas c(px, px);
  cairo_t* cr = c.cr();
  double k = px / 200.0;
  cairo_scale(cr, k, k);
  // Some gear reaches above the head: shrink the whole face a little about the chin.
  cairo_translate(cr, 100, 190);
  cairo_scale(cr, 0.86, 0.86);
  cairo_translate(cr, -100, -182);
  drawFace(cr, t, e);
  return c;
}

}  // namespace HeroPainter
