/*
 * Draws the numbered companions as cartoon animals from one table of species and colours. All the
 * drawing uses a square of 200 by 200 units with the middle at x = 100, and the public functions
 * only choose the transform that maps this square to pixels. A number is looked up in the table,
 * and its species then selects a branch that combines shared parts such as body, ears, head and
 * face with details of its own. Later shapes cover earlier ones, so the order of the calls decides
 * what is in front and what is hidden.
 */
#include "CompanionPainter.h"

#include <cmath>
#include <stdexcept>

#include "Paint.h"

namespace CompanionPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x3a2140);

// The order here does not number the companions: Fox comes second in this list but sixth in the
// table below.
enum class Species { Cat, Fox, Bunny, Bear, Panda, Penguin, Owl, Chick, Frog, Hamster,
                     Puppy, Robot, Dragon, Unicorn, Slime, Octopus, Bat, Turtle, Lamb, Koala };

struct Look {
  Species species;
  // The scarf colour also tints the card behind the thumbnail, the robot's knobs and the dragon's
  // wings, so it matters even for species that wear no scarf.
  Color fur, belly, scarf;
};

const Look& look(int n) {
  // The row decides the number, so row 6, the Fox, ends up as team_06, and reordering rows would
  // give existing sprite names to other animals. If kCount grew without new rows, the extra
  // entries would silently become black cats, since Cat is the enum's zero value. The table is
  // built once, on first use, even when several drawing threads ask for it together.
  static const Look looks[kCount] = {
      {Species::Cat, Color::hex(0xffb14a), Color::hex(0xfff1dc), Color::hex(0xff4f6d)},
      {Species::Bunny, Color::hex(0xfff4f8), Color::hex(0xffd6e6), Color::hex(0x4fb8ff)},
      {Species::Bear, Color::hex(0xb07a4a), Color::hex(0xf3d7b6), Color::hex(0x5fd36a)},
      {Species::Chick, Color::hex(0xffe14a), Color::hex(0xfff7c2), Color::hex(0xff7a3a)},
      {Species::Penguin, Color::hex(0x34405e), Color::hex(0xffffff), Color::hex(0xff3b5c)},
      {Species::Fox, Color::hex(0xff7a2e), Color::hex(0xffffff), Color::hex(0x3a6bff)},
      {Species::Frog, Color::hex(0x6fd65a), Color::hex(0xe9ffc9), Color::hex(0xffc629)},
      {Species::Panda, Color::hex(0xffffff), Color::hex(0xffffff), Color::hex(0x3fd1a0)},
      {Species::Hamster, Color::hex(0xf0a860), Color::hex(0xfff4e6), Color::hex(0xb35cff)},
      {Species::Owl, Color::hex(0x8a6a52), Color::hex(0xf3dcc0), Color::hex(0xff5fa8)},
      {Species::Puppy, Color::hex(0xe8c08a), Color::hex(0xfff4e0), Color::hex(0xff4040)},
      {Species::Slime, Color::hex(0x4fc8ff), Color::hex(0xc8f0ff), Color::hex(0xffe14a)},
      {Species::Robot, Color::hex(0xbfcbe0), Color::hex(0xe8eef8), Color::hex(0xff8a1f)},
      {Species::Lamb, Color::hex(0xfffdf5), Color::hex(0xf6dcc6), Color::hex(0x6f8cff)},
      {Species::Octopus, Color::hex(0xff7ab0), Color::hex(0xffd6e6), Color::hex(0x3fd1ff)},
      {Species::Koala, Color::hex(0xa8b0c0), Color::hex(0xe6e9f0), Color::hex(0xffb84a)},
      {Species::Turtle, Color::hex(0x8fdc6a), Color::hex(0xf0ffd6), Color::hex(0xd84fff)},
      {Species::Bat, Color::hex(0x7a5ab8), Color::hex(0xd8c8f5), Color::hex(0x3fffb0)},
      {Species::Unicorn, Color::hex(0xffffff), Color::hex(0xfff0fa), Color::hex(0xff6fd8)},
      {Species::Dragon, Color::hex(0xff5a4a), Color::hex(0xffe0a8), Color::hex(0xffd23f)},
  };
  // Numbers start at 1, so 0 has to be refused here before it turns into index -1 below.
  if (n < 1 || n > kCount) throw std::out_of_range("no companion " + std::to_string(n));
  return looks[n - 1];
}

// Gives the shiny parts one common ink outline and shading. Small parts such as feet and arms pass
// a width of 4 and a highlight of 0.3, so they look finer and flatter than the head and tummy.
Paint::Gloss gloss(const Color& base, double width = 5, double highlight = 0.65) {
  Paint::Gloss g;
  g.base = base;
  g.outline = kInk;
  g.outlineWidth = width;
  g.highlight = highlight;
  g.light = 0.3;
  g.dark = 0.22;
  return g;
}

// Draws a mirrored pair at 100 - dx and 100 + dx. The reflections are not mirrored: in both eyes
// the large one is at the upper left and the small one at the lower right, as if lit from one
// side. With r = 9 the large one sits 2.7 units left of and 3.6 above the centre.
void eyes(cairo_t* cr, double y, double dx, double r) {
  for (int s = -1; s <= 1; s += 2) {
    double x = 100 + s * dx;
    Paint::ellipse(cr, x, y, r, r * 1.15);
    Paint::setColor(cr, Color::hex(0x2a1830));
    cairo_fill(cr);
    Paint::ellipse(cr, x - r * 0.3, y - r * 0.4, r * 0.4, r * 0.4);
    Paint::setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    Paint::ellipse(cr, x + r * 0.3, y + r * 0.35, r * 0.17, r * 0.17);
    // The source is still white from the reflection before, because filling clears the path but
    // not the colour.
    cairo_fill(cr);
  }
}

// Two sagging curves meet in the middle at y + 0.1 w, which makes the cat-like double curve. w is
// half the width: y = 106 and w = 10 give a mouth from x = 90 to 110 that meets at y = 107.
void smile(cairo_t* cr, double y, double w) {
  cairo_move_to(cr, 100 - w, y);
  cairo_curve_to(cr, 100 - w * 0.6, y + w * 0.7, 100 - w * 0.1, y + w * 0.7, 100, y + w * 0.1);
  cairo_curve_to(cr, 100 + w * 0.1, y + w * 0.7, 100 + w * 0.6, y + w * 0.7, 100 + w, y);
  cairo_set_line_width(cr, 4);
  Paint::setColor(cr, kInk);
  cairo_stroke(cr);
}

// The blush is translucent and lets the fur show through, so it must come after the head and any
// muzzle or pouches.
void cheeks(cairo_t* cr, double y, double dx) {
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, 100 + s * dx, y, 10, 6);
    Paint::setColor(cr, Color::hex(0xff7aa8, 0.55));
    cairo_fill(cr);
  }
}

// Draws pointed ears, each in its own coordinates with the origin at the base and the tip at -h. A
// positive tilt leans both ears outward, since the sign follows the side. Call it before head(),
// which covers the flat base that reaches 10 units below the origin.
void earPair(cairo_t* cr, const Color& c, const Color& inner, double dx, double y, double w, double h,
             double tilt) {
  for (int s = -1; s <= 1; s += 2) {
    // Saving and restoring for each side keeps the second ear from inheriting the shift and
    // rotation of the first.
    cairo_save(cr);
    cairo_translate(cr, 100 + s * dx, y);
    cairo_rotate(cr, s * tilt);
    cairo_move_to(cr, -w, 10);
    cairo_curve_to(cr, -w, -h * 0.5, -w * 0.3, -h, 0, -h);
    cairo_curve_to(cr, w * 0.3, -h, w, -h * 0.5, w, 10);
    cairo_close_path(cr);
    Paint::glossy(cr, gloss(c));
    cairo_move_to(cr, -w * 0.5, 6);
    cairo_curve_to(cr, -w * 0.5, -h * 0.4, -w * 0.15, -h * 0.75, 0, -h * 0.75);
    cairo_curve_to(cr, w * 0.15, -h * 0.75, w * 0.5, -h * 0.4, w * 0.5, 6);
    cairo_close_path(cr);
    Paint::setColor(cr, inner);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Round ears for species without pointed ones. They are also meant to be drawn before the head,
// which hides their lower inner part.
void roundEars(cairo_t* cr, const Color& c, const Color& inner, double dx, double y, double r) {
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, 100 + s * dx, y, r, r);
    Paint::glossy(cr, gloss(c));
    Paint::ellipse(cr, 100 + s * dx, y + 2, r * 0.55, r * 0.55);
    Paint::setColor(cr, inner);
    cairo_fill(cr);
  }
}

// Draws a sagging band from x = 50 to 150 and then a hanging end over it on the right. At the y =
// 132 used below, the band covers the line where the head, ending at 140, overlaps the body. The
// end is darker, so it stands out from the band.
void scarf(cairo_t* cr, const Color& c, double y) {
  cairo_move_to(cr, 52, y - 6);
  cairo_curve_to(cr, 80, y + 8, 120, y + 8, 148, y - 6);
  cairo_line_to(cr, 150, y + 10);
  cairo_curve_to(cr, 120, y + 26, 80, y + 26, 50, y + 10);
  cairo_close_path(cr);
  Paint::glossy(cr, gloss(c, 4, 0.4));
  cairo_move_to(cr, 118, y + 12);
  cairo_line_to(cr, 140, y + 46);
  cairo_line_to(cr, 124, y + 50);
  cairo_line_to(cr, 108, y + 16);
  cairo_close_path(cr);
  Paint::glossy(cr, gloss(c.darker(0.12), 4, 0.3));
}

// The standard chibi body: a round tummy under a big round head.
void body(cairo_t* cr, const Look& l, bool feet = true) {
  // The feet come first so that the tummy, which reaches down to y = 190, overlaps their upper
  // part.
  if (feet) {
    for (int s = -1; s <= 1; s += 2) {
      Paint::ellipse(cr, 100 + s * 24, 182, 20, 12);
      Paint::glossy(cr, gloss(l.fur.darker(0.1), 4, 0.3));
    }
  }
  Paint::ellipse(cr, 100, 150, 50, 40);
  Paint::glossy(cr, gloss(l.fur));
  Paint::ellipse(cr, 100, 158, 30, 26);
  Paint::setColor(cr, l.belly.alpha(0.9));
  cairo_fill(cr);
  // The arms come last and sit on the tummy's edges: their centres are at x = 52 and 148, while
  // the tummy spans 50 to 150.
  for (int s = -1; s <= 1; s += 2) {
    Paint::ellipse(cr, 100 + s * 48, 148, 13, 18);
    Paint::glossy(cr, gloss(l.fur.darker(0.05), 4, 0.3));
  }
}

// The ellipse spans x 42 to 158 and y 36 to 140, and the positions of faces, ears and horns below
// are chosen to fit it. It overlaps the top of the body by 30 units, so it has to be drawn after
// the body.
void head(cairo_t* cr, const Color& c) {
  Paint::ellipse(cr, 100, 88, 58, 52);
  Paint::glossy(cr, gloss(c));
}

// Paints one companion in the 200-unit square, from the ground shadow up to the scarf. The caller
// sets the scale beforehand. Branches that shift, rotate or mirror the coordinates restore them
// before they end, so the scarf and whatever the caller draws next are not displaced.
void drawSpecies(cairo_t* cr, const Look& l) {
  Paint::shadow(cr, 100, 190, 56, 9, 0.3);
  switch (l.species) {
    case Species::Cat:
    case Species::Fox: {
      bool fox = l.species == Species::Fox;
      // Tail.
      cairo_move_to(cr, 138, 168);
      cairo_curve_to(cr, 190, 160, 190, 100, fox ? 168 : 178, 86);
      cairo_set_line_width(cr, fox ? 30 : 18);
      Paint::setColor(cr, kInk);
      // The tail is a single curve stroked twice, first wide in ink and then narrower in fur. The
      // difference in width leaves the outline: 30 and 21 give 4.5 units on each side for the fox,
      // 18 and 10 give 4 for the cat. The body drawn next hides the root.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, fox ? 21 : 10);
      Paint::setColor(cr, l.fur);
      cairo_stroke(cr);
      if (fox) { Paint::ellipse(cr, 168, 88, 12, 12); Paint::fillStroke(cr, Color::hex(0xffffff), kInk, 4); }
      body(cr, l);
      earPair(cr, l.fur, fox ? Color::hex(0x3a2140) : Color::hex(0xffb3c8), 36, 48, 22, fox ? 56 : 40, 0.3);
      head(cr, l.fur);
      if (fox) {
        // The pale mask lies inside the head's outline, and its upper edge dips to y = 120 in the
        // middle. The fur therefore runs down between two light cheeks, with the nose at y = 104
        // still on fur.
        cairo_move_to(cr, 50, 96);
        cairo_curve_to(cr, 70, 80, 90, 110, 100, 120);
        cairo_curve_to(cr, 110, 110, 130, 80, 150, 96);
        cairo_curve_to(cr, 150, 136, 50, 136, 50, 96);
        cairo_close_path(cr);
        Paint::setColor(cr, l.belly);
        cairo_fill(cr);
      } else {
        cairo_set_line_width(cr, 7);
        Paint::setColor(cr, l.fur.darker(0.25));
        // Three forehead stripes start just below the top of the head and lean slightly towards
        // each other, from 14 units apart to 12. One stroke after the loop draws them all.
        for (int i = -1; i <= 1; ++i) { cairo_move_to(cr, 100 + i * 14, 38); cairo_line_to(cr, 100 + i * 12, 54); }
        cairo_stroke(cr);
      }
      eyes(cr, 88, 22, 9);
      Paint::ellipse(cr, 100, 104, 6, 4);
      Paint::setColor(cr, Color::hex(0xff7aa8));
      cairo_fill(cr);
      smile(cr, 108, 11);
      cairo_set_line_width(cr, 3);
      Paint::setColor(cr, kInk.alpha(0.7));
      for (int s = -1; s <= 1; s += 2) {
        // The whiskers start beside the mouth and end near the edge of the head. They are gathered
        // into one path for a single stroke.
        cairo_move_to(cr, 100 + s * 34, 104); cairo_line_to(cr, 100 + s * 58, 100);
        cairo_move_to(cr, 100 + s * 34, 110); cairo_line_to(cr, 100 + s * 58, 112);
      }
      cairo_stroke(cr);
      cheeks(cr, 110, 36);
      break;
    }
    case Species::Bunny:
      body(cr, l);
      // The long ears turn around a point that lies inside the head's ellipse, so the head drawn
      // after this loop hides the joint.
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 100 + s * 22, 44);
        cairo_rotate(cr, s * 0.18);
        Paint::ellipse(cr, 0, -34, 16, 46);
        Paint::glossy(cr, gloss(l.fur));
        Paint::ellipse(cr, 0, -30, 8, 34);
        Paint::setColor(cr, l.belly.darker(0.05));
        cairo_fill(cr);
        cairo_restore(cr);
      }
      head(cr, l.fur);
      eyes(cr, 88, 22, 9);
      Paint::ellipse(cr, 100, 103, 6, 4);
      Paint::setColor(cr, Color::hex(0xff7aa8));
      cairo_fill(cr);
      smile(cr, 106, 10);
      // The mouth above dips to about y = 111, so the teeth start right below it at 112.
      cairo_rectangle(cr, 94, 112, 12, 10);
      Paint::fillStroke(cr, Color::hex(0xffffff), kInk, 3);
      cheeks(cr, 108, 36);
      break;
    case Species::Bear:
    case Species::Koala:
    case Species::Hamster:
    case Species::Puppy: {
      // Four species share one face here and differ by ear type, muzzle and pouches. The bear is
      // the plain case that sets neither flag.
      bool koala = l.species == Species::Koala, puppy = l.species == Species::Puppy;
      body(cr, l);
      if (koala) roundEars(cr, l.fur, Color::hex(0xffffff), 52, 52, 30);
      else if (!puppy) roundEars(cr, l.fur, l.belly.darker(0.1), 44, 44, l.species == Species::Hamster ? 14 : 20);
      head(cr, l.fur);
      // The puppy's ears hang over its face, so they are drawn after the head, unlike the round
      // ears above. The negative angle swings their lower ends outward.
      if (puppy) {
        for (int s = -1; s <= 1; s += 2) {
          cairo_save(cr);
          cairo_translate(cr, 100 + s * 50, 72);
          cairo_rotate(cr, s * -0.3);
          Paint::ellipse(cr, 0, 18, 17, 34);
          Paint::glossy(cr, gloss(l.fur.darker(0.3), 5, 0.3));
          cairo_restore(cr);
        }
      }
      // One ellipse serves two purposes: a wide pale muzzle, or for the koala a tall dark nose.
      // That is why the koala skips the small nose further down.
      Paint::ellipse(cr, 100, 106, koala ? 16 : 24, koala ? 20 : 17);
      if (!koala) { Paint::setColor(cr, l.belly); cairo_fill(cr); }
      else Paint::glossy(cr, gloss(Color::hex(0x4a4a5a), 4, 0.6));
      eyes(cr, 84, 24, 9);
      if (!koala) {
        Paint::ellipse(cr, 100, 100, 8, 6);
        Paint::setColor(cr, Color::hex(0x3a2140));
        cairo_fill(cr);
      }
      smile(cr, 110, 9);
      // The pouches span x 42 to 78 and 122 to 158, which leaves the mouth free. The blush is
      // painted on top of them afterwards.
      if (l.species == Species::Hamster) {
        for (int s = -1; s <= 1; s += 2) {
          Paint::ellipse(cr, 100 + s * 40, 106, 18, 15);
          Paint::setColor(cr, l.belly);
          cairo_fill(cr);
        }
      }
      cheeks(cr, 106, 38);
      break;
    }
    case Species::Panda:
      // body() takes its limb and tummy colours from the look, so a copy with dark fur gives the
      // panda dark limbs, while the head below still uses the white fur of the table.
      body(cr, Look{l.species, Color::hex(0x2f2a3a), l.belly, l.scarf});
      roundEars(cr, Color::hex(0x2f2a3a), Color::hex(0x4a4458), 44, 44, 20);
      head(cr, l.fur);
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 100 + s * 24, 90);
        cairo_rotate(cr, s * 0.5);
        Paint::ellipse(cr, 0, 0, 17, 13);
        Paint::setColor(cr, Color::hex(0x2f2a3a));
        cairo_fill(cr);
        cairo_restore(cr);
        // The eyes are plain white ovals because the dark ones of eyes() would vanish on these
        // dark patches. The rotation is undone first, so the ovals stand upright.
        Paint::ellipse(cr, 100 + s * 24, 88, 5, 6);
        Paint::setColor(cr, Color::hex(0xffffff));
        cairo_fill(cr);
      }
      Paint::ellipse(cr, 100, 104, 7, 5);
      Paint::setColor(cr, Color::hex(0x2f2a3a));
      cairo_fill(cr);
      smile(cr, 110, 9);
      cheeks(cr, 110, 38);
      break;
    case Species::Penguin:
    case Species::Owl:
    // Birds use neither body() nor head(). Their egg spans y 48 to 188, and the feet are drawn
    // before it so that it overlaps their upper edge.
    case Species::Chick: {
      bool penguin = l.species == Species::Penguin, owl = l.species == Species::Owl;
      Color beak = Color::hex(0xffa21f);
      for (int s = -1; s <= 1; s += 2) {
        Paint::ellipse(cr, 100 + s * 22, 184, 16, 8);
        Paint::fillStroke(cr, beak, kInk, 4);
      }
      // One round egg of a body.
      Paint::ellipse(cr, 100, 118, 62, 70);
      Paint::glossy(cr, gloss(l.fur));
      // The penguin's light area reaches up to y = 68 and includes the face, whereas the other two
      // birds get only an oval on the tummy.
      if (penguin) {
        cairo_move_to(cr, 100, 68);
        cairo_curve_to(cr, 60, 60, 52, 110, 62, 130);
        cairo_curve_to(cr, 70, 180, 130, 180, 138, 130);
        cairo_curve_to(cr, 148, 110, 140, 60, 100, 68);
        cairo_close_path(cr);
        Paint::setColor(cr, l.belly);
        cairo_fill(cr);
      } else {
        Paint::ellipse(cr, 100, 146, 38, 36);
        Paint::setColor(cr, l.belly);
        cairo_fill(cr);
      }
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 100 + s * 60, 128);
        cairo_rotate(cr, s * 0.4);
        Paint::ellipse(cr, 0, 0, 12, 28);
        Paint::glossy(cr, gloss(l.fur.darker(0.1), 4, 0.3));
        cairo_restore(cr);
      }
      if (owl) {
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, 100 + s * 30, 56);
          cairo_line_to(cr, 100 + s * 56, 30);
          cairo_line_to(cr, 100 + s * 54, 66);
          cairo_close_path(cr);
          Paint::fillStroke(cr, l.fur.darker(0.15), kInk, 4);
          // The pale discs share the horizontal offset of 24 with the eyes drawn later, and their
          // radius of 22 leaves a wide ring around the owl's eyes of radius 11.
          Paint::ellipse(cr, 100 + s * 24, 92, 22, 22);
          Paint::fillStroke(cr, Color::hex(0xfff6e0), kInk, 4);
        }
      }
      // The tuft's path is left open: a fill closes it by itself, but a stroke draws no line
      // across its base, so it seems to grow out of the head.
      if (l.species == Species::Chick) {
        cairo_move_to(cr, 98, 50);
        cairo_curve_to(cr, 90, 30, 104, 26, 102, 44);
        cairo_curve_to(cr, 110, 30, 122, 36, 104, 52);
        Paint::fillStroke(cr, l.fur, kInk, 4);
      }
      eyes(cr, 90, 24, owl ? 11 : 8);
      cairo_move_to(cr, 90, 104);
      cairo_line_to(cr, 110, 104);
      cairo_line_to(cr, 100, 118);
      cairo_close_path(cr);
      Paint::fillStroke(cr, beak, kInk, 4);
      cheeks(cr, 108, 38);
      break;
    }
    case Species::Frog:
      body(cr, l);
      head(cr, l.fur);
      // These bumps are added after the head and stand on its upper edge. The call to eyes()
      // repeats their height of 46 and offset of 30, so the two must be changed together.
      for (int s = -1; s <= 1; s += 2) {
        Paint::ellipse(cr, 100 + s * 30, 46, 22, 22);
        Paint::glossy(cr, gloss(l.fur));
      }
      eyes(cr, 46, 30, 10);
      cairo_move_to(cr, 64, 96);
      cairo_curve_to(cr, 80, 124, 120, 124, 136, 96);
      cairo_set_line_width(cr, 5);
      Paint::setColor(cr, kInk);
      cairo_stroke(cr);
      cheeks(cr, 100, 44);
      break;
    case Species::Lamb:
      body(cr, l);
      for (int i = 0; i < 10; ++i) {
        // Ten puffs need nine steps to go from -pi to 0, which is the upper half because y points
        // down. The first lies at (42, 90) and the last at (158, 90), with the others arching over
        // the top.
        double a = -kPi + i * kPi / 9;
        Paint::ellipse(cr, 100 + 58 * std::cos(a), 90 + 48 * std::sin(a), 20, 20);
        Paint::glossy(cr, gloss(l.fur, 4, 0.4));
      }
      // The face covers the inner part of the wool ring, so only the outer curls show. The lamb's
      // belly colour serves as skin for the face and ears.
      Paint::ellipse(cr, 100, 98, 42, 38);
      Paint::glossy(cr, gloss(l.belly, 4, 0.4));
      for (int s = -1; s <= 1; s += 2) {
        Paint::ellipse(cr, 100 + s * 50, 84, 16, 9);
        Paint::glossy(cr, gloss(l.belly.darker(0.1), 4, 0.3));
      }
      eyes(cr, 94, 18, 7);
      smile(cr, 112, 8);
      cheeks(cr, 110, 28);
      break;
    case Species::Robot:
      body(cr, l);
      // The mast ends at y = 36, the upper edge of the head case drawn after it. The robot builds
      // its own head and screen face and does not use head(), eyes() or smile().
      cairo_move_to(cr, 100, 36); cairo_line_to(cr, 100, 14);
      cairo_set_line_width(cr, 5);
      Paint::setColor(cr, kInk);
      cairo_stroke(cr);
      Paint::ellipse(cr, 100, 12, 9, 9);
      Paint::glossy(cr, gloss(l.scarf, 4));
      Paint::roundedRect(cr, 44, 36, 112, 96, 26);
      Paint::glossy(cr, gloss(l.fur, 5, 0.8));
      Paint::roundedRect(cr, 58, 56, 84, 52, 16);
      Paint::setColor(cr, Color::hex(0x1e2440));
      cairo_fill(cr);
      for (int s = -1; s <= 1; s += 2) {
        // Subtracting 8, half the width, centres each lit eye on its offset, so the pair spans 72
        // to 88 and 112 to 128.
        Paint::roundedRect(cr, 100 + s * 20 - 8, 70, 16, 20, 6);
        Paint::setColor(cr, Color::hex(0x3fffe0));
        cairo_fill(cr);
      }
      cairo_move_to(cr, 90, 98);
      cairo_curve_to(cr, 95, 104, 105, 104, 110, 98);
      cairo_set_line_width(cr, 4);
      Paint::setColor(cr, Color::hex(0x3fffe0));
      cairo_stroke(cr);
      for (int s = -1; s <= 1; s += 2) {
        // The side caps are centred at x = 42 and 158, just outside the case edges at 44 and 156,
        // and are drawn last so that they lie over its outline.
        Paint::ellipse(cr, 100 + s * 58, 84, 8, 16);
        Paint::glossy(cr, gloss(l.scarf, 4));
      }
      break;
    case Species::Slime:
      // The slime is a single drop with a face: it has no limbs, ears or neck, and only the shared
      // face parts are placed on it.
      Paint::teardrop(cr, 100, 128, 62, 110);
      Paint::glossy(cr, gloss(l.fur.alpha(0.95), 5, 0.9));
      eyes(cr, 122, 22, 10);
      smile(cr, 142, 10);
      cheeks(cr, 140, 40);
      break;
    case Species::Octopus:
      // Five arms start 22 units apart, from x = 56 to 144, and are outlined by the same double
      // stroke as the cat's tail, with 4.5 units of ink on each side. The head drawn next covers
      // their upper ends.
      for (int i = 0; i < 5; ++i) {
        double x = 56 + i * 22;
        cairo_move_to(cr, x, 130);
        cairo_curve_to(cr, x - 6, 160, x + 14, 170, x + 4, 188);
        cairo_set_line_width(cr, 22);
        Paint::setColor(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 13);
        Paint::setColor(cr, l.fur.darker(0.05));
        cairo_stroke(cr);
      }
      Paint::ellipse(cr, 100, 96, 60, 62);
      Paint::glossy(cr, gloss(l.fur));
      for (int i = 0; i < 3; ++i) {
        // i % 2 lowers only the middle spot, giving heights of 56, 64 and 56.
        Paint::ellipse(cr, 76 + i * 24, 56 + (i % 2) * 8, 7, 7);
        Paint::setColor(cr, l.belly);
        cairo_fill(cr);
      }
      eyes(cr, 102, 22, 9);
      Paint::ellipse(cr, 100, 124, 8, 7);
      Paint::fillStroke(cr, l.fur.darker(0.2), kInk, 4);
      cheeks(cr, 118, 38);
      break;
    case Species::Turtle:
      // The turtle replaces body() with feet and a shell, drawn in this order so that the shell
      // covers the tops of the feet and the head then covers the top of the shell.
      for (int s = -1; s <= 1; s += 2) {
        Paint::ellipse(cr, 100 + s * 40, 176, 18, 12);
        Paint::glossy(cr, gloss(l.fur, 4, 0.3));
      }
      Paint::ellipse(cr, 100, 150, 62, 38);
      Paint::glossy(cr, gloss(Color::hex(0xc88a3a), 5, 0.5));
      cairo_set_line_width(cr, 4);
      Paint::setColor(cr, kInk.alpha(0.5));
      // The two radii, 26 and 22, are so close that the star reads as a shell plate. It is only
      // stroked, so the shell shows through.
      Paint::star(cr, 100, 146, 26, 22, 6);
      cairo_stroke(cr);
      head(cr, l.fur);
      eyes(cr, 88, 22, 9);
      smile(cr, 106, 10);
      cheeks(cr, 106, 38);
      break;
    case Species::Bat:
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 100 + s * 40, 130);
        // Scaling by s = -1 flips the x axis, so one outline gives both wings. They come before
        // the body, which hides their roots.
        cairo_scale(cr, s, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 20, -40, 50, -50, 60, -40);
        cairo_curve_to(cr, 60, -20, 56, 0, 50, 14);
        cairo_curve_to(cr, 40, 6, 32, 8, 28, 18);
        cairo_curve_to(cr, 20, 10, 10, 12, 6, 20);
        cairo_close_path(cr);
        Paint::glossy(cr, gloss(l.fur.darker(0.25), 4, 0.4));
        cairo_restore(cr);
      }
      body(cr, l);
      earPair(cr, l.fur, l.belly, 34, 46, 20, 46, 0.35);
      head(cr, l.fur);
      eyes(cr, 88, 22, 9);
      smile(cr, 106, 10);
      // The fangs lean outward because their outer corner follows s as well, and like the chick's
      // tuft they are left open along the top.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 100 + s * 6, 110);
        cairo_line_to(cr, 100 + s * 6, 118);
        cairo_line_to(cr, 100 + s * 10, 110);
        Paint::fillStroke(cr, Color::hex(0xffffff), kInk, 2);
      }
      cheeks(cr, 108, 38);
      break;
    case Species::Unicorn:
    case Species::Dragon: {
      bool dragon = l.species == Species::Dragon;
      // The wings belong behind the dragon, so they are drawn before body(), with the same
      // mirroring as the bat's.
      if (dragon) {
        for (int s = -1; s <= 1; s += 2) {
          cairo_save(cr);
          cairo_translate(cr, 100 + s * 44, 120);
          cairo_scale(cr, s, 1);
          cairo_move_to(cr, 0, 0);
          cairo_curve_to(cr, 20, -30, 46, -44, 56, -40);
          cairo_curve_to(cr, 54, -20, 50, 0, 40, 12);
          cairo_curve_to(cr, 26, 6, 12, 10, 4, 18);
          cairo_close_path(cr);
          Paint::glossy(cr, gloss(l.scarf, 4, 0.4));
          cairo_restore(cr);
        }
      }
      body(cr, l);
      if (!dragon) {
        // Pastel mane.
        const Color mane[] = {Color::hex(0xff9ed8), Color::hex(0x9ed8ff), Color::hex(0xd8b0ff)};
        // The mane runs down the right side only. It lies between body and head in the order, so
        // the head covers most of each puff and leaves a coloured rim.
        for (int i = 0; i < 3; ++i) {
          Paint::ellipse(cr, 132 + i * 8, 54 + i * 24, 18, 18);
          Paint::glossy(cr, gloss(mane[i], 4, 0.4));
        }
      }
      earPair(cr, l.fur, l.belly.darker(0.05), 40, 46, 14, 30, 0.4);
      head(cr, l.fur);
      // The horn's base at y = 40 lies just inside the head, whose top is at 36, so it has to
      // follow head() to look attached.
      cairo_move_to(cr, 90, 40);
      cairo_line_to(cr, 100, dragon ? 20 : -4);
      cairo_line_to(cr, 110, 40);
      cairo_close_path(cr);
      Paint::glossy(cr, gloss(dragon ? Color::hex(0xfff1d6) : Color::hex(0xffd23f), 4, 0.6));
      if (dragon) {
        // The dragon's side horns join the short middle one and rise higher, to y = 14 against 20.
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, 100 + s * 30, 44);
          cairo_line_to(cr, 100 + s * 44, 14);
          cairo_line_to(cr, 100 + s * 46, 46);
          cairo_close_path(cr);
          Paint::glossy(cr, gloss(Color::hex(0xfff1d6), 4, 0.5));
        }
      }
      eyes(cr, 88, 22, 9);
      smile(cr, 106, 10);
      cheeks(cr, 108, 38);
      break;
    }
  }
  // The scarf goes on last, over head and body. The five species listed here have no neck at y =
  // 132, and a new species without the standard body has to be added or it will wear a scarf too.
  if (l.species != Species::Slime && l.species != Species::Octopus && l.species != Species::Penguin &&
      l.species != Species::Owl && l.species != Species::Chick)
    scarf(cr, l.scarf, 132);
}

Canvas drawAt(int n, int px) {
  Canvas c(px, px);
  // Maps the 200 units to the canvas: 300 px gives k = 1.5 and 150 px gives 0.75. Line widths
  // scale along, so the 4-unit mouth is 6 px wide in the large sprite and 3 px in the small
  // figure.
  double k = px / 200.0;
  cairo_scale(c.cr(), k, k);
  // An unknown number throws here, and the canvas is then freed by its destructor.
  drawSpecies(c.cr(), look(n));
  return c;
}

}  // namespace

Canvas full(int n) { return drawAt(n, 300); }
Canvas figure(int n) { return drawAt(n, 150); }

// Draws the companion on a rounded card tinted with its scarf colour. The lookup comes first, so a
// wrong number throws before a canvas is created.
Canvas thumb(int n) {
  const Look& l = look(n);
  Canvas c(160, 160);
  cairo_t* cr = c.cr();
  Paint::roundedRect(cr, 6, 6, 148, 148, 28);
  Paint::linearSource(cr, 0, 6, 0, 154, {{0, l.scarf.lighter(0.55)}, {1, l.scarf.lighter(0.1)}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_save(cr);
  // Clips to an area just within the card's border, so neither the glow nor the animal can spill
  // over the rounded corners. The clip lasts until the restore below.
  Paint::roundedRect(cr, 8, 8, 144, 144, 26);
  cairo_clip(cr);
  Paint::glow(cr, 80, 70, 80, Color{1, 1, 1, 0.7});
  // The shift comes before the scaling and is therefore in pixels. At 0.72 the 200 units take 144
  // px, from x = 8 to 152, which is exactly the clip's width, and the middle at 100 lands on 80.
  // Downwards the drawing would end at 156, so the clip cuts off what lies below about 194 units.
  cairo_translate(cr, 8, 12);
  cairo_scale(cr, 0.72, 0.72);
  drawSpecies(cr, l);
  cairo_restore(cr);
  return c;
}

}  // namespace CompanionPainter
