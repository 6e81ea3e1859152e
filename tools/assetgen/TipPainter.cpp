/*
 * Draws the tutorial cards, the tap hints and the prologue pages. tipCard picks one draw function,
 * which first calls card for the frame and title, then places pictures in the panel and lines of
 * text below it. Characters, monsters and buttons are rendered by other painters onto canvases of
 * their own and scaled into place by paste, while icons are drawn directly through glyph. The
 * frame must come first because it fills nearly the whole canvas and would cover anything drawn
 * earlier.
 */
#include "TipPainter.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "CostumeTheme.h"
#include "Glyphs.h"
#include "HeroPainter.h"
#include "MobPainter.h"
#include "Paint.h"
#include "EffectPainter.h"
#include "UiPainter.h"

namespace TipPainter {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kInk = Color::hex(0x2a1f3d);
Color hex(unsigned v, double a = 1) { return Color::hex(v, a); }

void paste(cairo_t* cr, const Canvas& c, double cx, double cy, double scale) {
  cairo_save(cr);
  // Moves the origin to the scaled picture's top left corner so that (cx, cy) becomes its centre.
  // A 200 by 100 canvas at scale 0.5 centred on (450, 300) starts at (400, 275).
  cairo_translate(cr, cx - c.width() * scale / 2, cy - c.height() * scale / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, c.surface(), 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source and
  // again for each paste.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void glyph(cairo_t* cr, Glyphs::Glyph g, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  // Glyphs are treated as drawn in a 100 by 100 box, so size 140 means a scale of 1.4 around the
  // centre.
  cairo_scale(cr, size / 100, size / 100);
  Glyphs::draw(cr, g);
  cairo_restore(cr);
}

void lines(cairo_t* cr, std::initializer_list<const char*> text, double cx, double top, double size,
           const Color& fill, double maxWidth) {
  double y = top;
  for (const char* line : text) {
    Paint::TextStyle st;
    // Lines are fitted one by one, so a long line may come out smaller than its neighbours. The
    // step below uses the requested size, which keeps the spacing even: at 46 the lines are 59.8
    // apart.
    st.size = Paint::fitSize(cr, line, size, maxWidth);
    st.fill = fill;
    Paint::text(cr, line, cx, y, st);
    y += size * 1.3;
  }
}

// The card: a window with a title ribbon, a picture area and room for two or three lines.
void card(cairo_t* cr, const char* title, const Color& ribbon) {
  // Must match the 900 by 760 canvas made in tipCard, since the frame and the centred title are
  // measured from these values.
  const double w = 900, h = 760;
  Paint::roundedRect(cr, 10, 60, w - 20, h - 70, 70);
  Paint::linearSource(cr, 0, 60, 0, h, {{0, hex(0xa89cff)}, {1, hex(0x6a5ad8)}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  Paint::roundedRect(cr, 34, 84, w - 68, h - 118, 52);
  Paint::linearSource(cr, 0, 84, 0, h - 34, {{0, hex(0xffffff)}, {1, hex(0xf1ecff)}});
  cairo_fill(cr);
  // The picture panel covers x 54 to 846 and y 170 to 500. The draw functions place their art by
  // these fixed numbers, so moving the panel means moving the art too.
  Paint::roundedRect(cr, 54, 170, w - 108, 330, 36);
  Paint::linearSource(cr, 0, 170, 0, 500, {{0, hex(0xdff2ff)}, {1, hex(0xfff0f8)}});
  cairo_fill(cr);
  Canvas r = UiPainter::ribbon(ribbon, 620, 130);
  paste(cr, r, w / 2, 70, 1.0);
  Paint::TextStyle st;
  // Limiting the title to 440 of the ribbon's 620 keeps long titles clear of its ends.
  st.size = Paint::fitSize(cr, title, 56, 440);
  st.fill = hex(0xffffff);
  st.outline = ribbon.darker(0.55);
  st.outlineWidth = 10;
  Paint::text(cr, title, w / 2, 60, st);
}

void tapToClose(cairo_t* cr) {
  Paint::TextStyle st;
  st.size = 30;
  st.fill = hex(0x8a7ad8);
  Paint::text(cr, "tap to continue", 450, 690, st);
}

void ripple(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    // Radii are 26, 48 and 70, with rings getting thinner and fainter outwards. cairo_arc draws a
    // line from any current point, so stroking inside the loop, which empties the path, keeps the
    // rings separate.
    cairo_arc(cr, x, y, 26 + i * 22, 0, 2 * kPi);
    cairo_set_line_width(cr, 6 - i * 1.5);
    Paint::setColor(cr, hex(0xff5ca8, 0.8 - i * 0.25));
    cairo_stroke(cr);
  }
}

void drawTapScreen(cairo_t* cr) {
  card(cr, "HOW TO SHOOT", hex(0xff5ca8));
  // A phone with the battle on it and a finger tapping.
  Paint::roundedRect(cr, 330, 186, 240, 300, 34);
  Paint::fillStroke(cr, hex(0x3a2d5c), kInk, 6);
  Paint::roundedRect(cr, 346, 206, 208, 260, 20);
  Paint::linearSource(cr, 0, 206, 0, 466, {{0, hex(0x8fd0ff)}, {1, hex(0x8fe07a)}});
  cairo_fill(cr);
  Canvas mob = MobPainter::draw(MobRecipe::forLevel(1)).picture;
  paste(cr, mob, 450, 270, 0.24);
  Canvas hero = HeroPainter::front(CostumeTheme::byCode(1001));
  paste(cr, hero, 450, 410, 0.2);
  for (int i = 0; i < 3; ++i) {
    // Hearts climb from the heroine towards the monster at y = 352, 324 and 296, with the middle
    // one shifted 4 pixels for a slight sway.
    Paint::heart(cr, 456 + (i % 2) * 4, 352 - i * 28, 16);
    Paint::setColor(cr, hex(0xff4f98));
    cairo_fill(cr);
  }
  ripple(cr, 640, 380);
  glyph(cr, Glyphs::Glyph::Hand, 660, 440, 140);
  Paint::sparkle(cr, 250, 260, 20, hex(0xffd23f));
  Paint::sparkle(cr, 700, 230, 16, hex(0xff9ad0));
  lines(cr, {"Tap the screen to shoot!", "Ruvi also shoots on her own."}, 450, 560, 46, kInk, 780);
  tapToClose(cr);
}

void drawBoost(cairo_t* cr) {
  card(cr, "FULL BOOST", hex(0x3aa0ff));
  const struct { Glyphs::Glyph g; const char* label; unsigned c; } boosts[] = {
      {Glyphs::Glyph::Boost, "AUTO SHOT", 0x3fd8ff}, {Glyphs::Glyph::Sword, "POWER x2", 0xff5a4a},
      {Glyphs::Glyph::Silver, "COIN x2", 0xffc629}};
  for (int i = 0; i < 3; ++i) {
    // Columns at 210, 450 and 690 are centred on the card's middle.
    double x = 210 + i * 240;
    Paint::ellipse(cr, x, 300, 86, 86);
    Paint::Gloss g;
    g.base = hex(boosts[i].c);
    g.outlineWidth = 6;
    Paint::glossy(cr, g);
    glyph(cr, boosts[i].g, x, 296, 110);
    Paint::TextStyle st;
    st.size = 34;
    st.fill = hex(0xffffff);
    st.outline = hex(boosts[i].c).darker(0.55);
    st.outlineWidth = 8;
    Paint::text(cr, boosts[i].label, x, 432, st);
  }
  lines(cr, {"All three boosts are always on!", "Enjoy Unlimited Boost Mode."}, 450, 560, 46, kInk, 780);
}

void drawUpgrade(cairo_t* cr) {
  card(cr, "UPGRADE", hex(0x4fd65a));
  const char* rows[] = {"Beam Power", "RUVI Probability", "RUVI Beam Power"};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 222, 316 and 410. With a height of 78 the last ends at 488, just inside the
    // panel, so a fourth would not fit.
    double y = 222 + i * 94;
    Paint::roundedRect(cr, 90, y, 720, 78, 30);
    Paint::fillStroke(cr, hex(0xffffff), hex(0xb8acf0), 4);
    glyph(cr, i == 0 ? Glyphs::Glyph::Sword : (i == 1 ? Glyphs::Glyph::Rate : Glyphs::Glyph::Boost), 140, y + 39, 62);
    Paint::TextStyle st;
    st.size = 34;
    st.fill = kInk;
    Paint::text(cr, rows[i], 340, y + 39, st);
    Canvas b = UiPainter::button(hex(0x4fd65a), 200, 64);
    paste(cr, b, 700, y + 39, 1.0);
    glyph(cr, Glyphs::Glyph::Silver, 640, y + 36, 40);
    // The label's style is reused for the button text, so the label must be drawn before these
    // changes. A fresh style in the next pass keeps the outline off the next label.
    st.fill = hex(0xffffff);
    st.outline = hex(0x1f6a2a);
    st.outlineWidth = 6;
    st.size = 28;
    Paint::text(cr, "UP", 720, y + 34, st);
  }
  lines(cr, {"Spend silver to power up your beam!", "Stronger beams beat bosses faster."}, 450, 560, 44, kInk, 780);
  tapToClose(cr);
}

void drawTryChallenge(cairo_t* cr) {
  card(cr, "BOSS CHALLENGE", hex(0xff4a5a));
  Canvas boss = MobPainter::draw(MobRecipe::forLevel(10)).picture;
  Paint::glow(cr, 450, 330, 220, hex(0xff3b5c, 0.35));
  paste(cr, boss, 450, 320, 0.62);
  Paint::TextStyle st;
  st.size = 60;
  st.fill = hex(0xffd23f);
  st.outline = kInk;
  st.outlineWidth = 10;
  Paint::text(cr, "!", 190, 260, st);
  Paint::text(cr, "!", 710, 260, st);
  // Three lines instead of two, so the text starts higher and smaller: they fall at 548, 602.6 and
  // 657.2.
  lines(cr, {"A boss is waiting for you!", "Tap BOSS to challenge it and", "move on to the next stage."}, 450,
        548, 42, kInk, 780);
}

void drawChallengeRules(cairo_t* cr) {
  card(cr, "HOW BOSSES WORK", hex(0xff8a1f));
  glyph(cr, Glyphs::Glyph::Clock, 250, 320, 200);
  Paint::TextStyle st;
  st.size = 96;
  st.gradient = true;
  st.fill = hex(0xfff6a0);
  st.fill2 = hex(0xff6a1f);
  st.outline = hex(0x5a0a1a);
  st.outlineWidth = 14;
  Paint::text(cr, "10 sec", 560, 290, st);
  st.size = 36;
  // The style still carries the heading's settings, so the gradient has to be switched off for
  // this plain caption.
  st.gradient = false;
  st.fill = hex(0xffffff);
  st.outlineWidth = 8;
  st.outline = hex(0xff3b5c).darker(0.4);
  Paint::text(cr, "to empty its HP!", 560, 390, st);
  Canvas bar = UiPainter::gaugeFrame(420, 40);
  paste(cr, bar, 560, 450, 1.0);
  Canvas fill = UiPainter::gaugeFill(hex(0xff3b5c), 260, 32);
  // The fill is centred 80 left of the frame, half the difference between widths 420 and 260, so
  // both start at x = 350 and the bar looks partly drained. Changing either width means
  // recomputing this centre.
  paste(cr, fill, 480, 450, 1.0);
  lines(cr, {"Beat the boss before time runs out.", "Out of time? You get one continue."}, 450, 560, 44, kInk, 780);
  tapToClose(cr);
}

void drawCostume(cairo_t* cr) {
  card(cr, "COSTUMES", hex(0xa65cff));
  const int codes[] = {1002, 1005, 1010};
  for (int i = 0; i < 3; ++i) {
    Canvas back = HeroPainter::back(CostumeTheme::byCode(codes[i]));
    Canvas front = HeroPainter::front(CostumeTheme::byCode(codes[i]));
    double x = 230 + i * 220;
    Paint::glow(cr, x, 330, 120, hex(0xffffff, 0.8));
    // The back layer goes first and shares centre and scale with the front, so the two line up as
    // one figure.
    paste(cr, back, x, 330, 0.66);
    paste(cr, front, x, 330, 0.66);
  }
  Paint::sparkle(cr, 130, 220, 20, hex(0xffd23f));
  Paint::sparkle(cr, 780, 250, 24, hex(0xff9ad0));
  lines(cr, {"Costumes change Ruvi's look and beam", "and add bonus power!"}, 450, 560, 44, kInk, 780);
}

}  // namespace

Canvas tipCard(Tip tip) {
  Canvas c(900, 760);
  cairo_t* cr = c.cr();
  // There is no default, so a value outside the listed ones returns the canvas with nothing drawn
  // on it.
  switch (tip) {
    case Tip::TapScreen: drawTapScreen(cr); break;
    case Tip::Boost: drawBoost(cr); break;
    case Tip::Upgrade: drawUpgrade(cr); break;
    case Tip::TryChallenge: drawTryChallenge(cr); break;
    case Tip::ChallengeRules: drawChallengeRules(cr); break;
    case Tip::Costume: drawCostume(cr); break;
  }
  return c;
}

Canvas tapHint() {
  Canvas c(320, 260);
  cairo_t* cr = c.cr();
  ripple(cr, 110, 150);
  glyph(cr, Glyphs::Glyph::Hand, 130, 190, 130);
  // Speech bubble.
  Paint::roundedRect(cr, 170, 20, 140, 90, 40);
  // The tail is left open, so no outline is drawn across its mouth, while the fill closes it by
  // itself.
  cairo_move_to(cr, 190, 100); cairo_line_to(cr, 176, 140); cairo_line_to(cr, 220, 104);
  Paint::fillStroke(cr, hex(0xffffff), kInk, 5);
  // A slightly smaller white shape covers the ends of the tail's outline, which begin inside the
  // bubble at y = 100 and 104, above its lower edge at 110.
  Paint::roundedRect(cr, 172, 22, 136, 86, 38);
  Paint::setColor(cr, hex(0xffffff));
  cairo_fill(cr);
  Paint::TextStyle st;
  st.size = 50;
  st.gradient = true;
  st.fill = hex(0xff9ad0);
  st.fill2 = hex(0xff3fa4);
  st.outline = hex(0x6a0a3a);
  st.outlineWidth = 8;
  Paint::text(cr, "TAP!", 240, 64, st);
  return c;
}

Canvas tapFastHint() {
  Canvas c(380, 280);
  cairo_t* cr = c.cr();
  ripple(cr, 120, 170);
  glyph(cr, Glyphs::Glyph::Hand, 140, 210, 130);
  cairo_set_line_width(cr, 8);
  Paint::setColor(cr, hex(0xffd23f));
  for (int i = 0; i < 3; ++i) {
    // Angles -2.4, -1.9 and -1.4 point upwards because y grows downwards. The dashes run from
    // radius 70, the outermost ripple ring, to 100.
    double a = -2.4 + i * 0.5;
    cairo_move_to(cr, 120 + 70 * std::cos(a), 170 + 70 * std::sin(a));
    cairo_line_to(cr, 120 + 100 * std::cos(a), 170 + 100 * std::sin(a));
  }
  cairo_stroke(cr);
  Paint::TextStyle st;
  st.size = 58;
  st.gradient = true;
  st.fill = hex(0xfff6a0);
  st.fill2 = hex(0xff6a1f);
  st.outline = hex(0x5a0a1a);
  st.outlineWidth = 10;
  st.shadowOffset = 5;
  Paint::text(cr, "TAP", 290, 70, st);
  Paint::text(cr, "FAST!", 290, 136, st);
  return c;
}

Canvas prologuePage(int page) {
  Canvas c(960, 1500);
  cairo_t* cr = c.cr();
  Paint::roundedRect(cr, 10, 10, 940, 1480, 80);
  // The type is named in both branches because a bare braced list cannot be an operand of the
  // conditional operator.
  Paint::linearSource(cr, 0, 0, 0, 1500, page == 1 ? Paint::Stops{{0, hex(0x4a3a9a)}, {1, hex(0xff8fb8)}}
                                                    : Paint::Stops{{0, hex(0x5fb8ff)}, {1, hex(0xffe2f0)}});
  cairo_fill_preserve(cr);
  Paint::setColor(cr, kInk);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // Page 1 shows the invasion, and any other number gives the heroine's page.
  if (page == 1) {
    // Multiplying by a step and taking the remainder scatters the stars without an Rng. For i = 7,
    // x is 60 + 959 % 840 = 179, y is 60 + 1477 % 600 = 337 and the size is 13.
    for (int i = 0; i < 30; ++i)
      Paint::sparkle(cr, 60 + (i * 137) % 840, 60 + (i * 211) % 600, 6 + i % 8, hex(0xffffff, 0.8));
    // The meadow on the horizon, with the castle, about to be overrun.
    cairo_move_to(cr, 20, 900);
    for (int x = 20; x <= 940; x += 20) cairo_line_to(cr, x, 790 + 30 * std::sin(x / 150.0));
    cairo_line_to(cr, 940, 900);
    cairo_close_path(cr);
    Paint::setColor(cr, hex(0x3a2d6c, 0.8));
    cairo_fill(cr);
    // The three blocks overlap, but filling them as one path applies the 0.8 alpha once, so the
    // overlaps do not turn darker.
    cairo_rectangle(cr, 700, 700, 90, 100);
    cairo_rectangle(cr, 680, 660, 30, 140);
    cairo_rectangle(cr, 780, 660, 30, 140);
    cairo_fill(cr);
    for (double tx : {695.0, 795.0}) {
      cairo_move_to(cr, tx - 22, 660); cairo_line_to(cr, tx, 620); cairo_line_to(cr, tx + 22, 660);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    const int levels[] = {14, 37, 52, 9, 71};
    const double spots[][3] = {{220, 380, 0.55}, {500, 300, 0.6}, {780, 420, 0.5}, {300, 620, 0.5}, {560, 600, 0.5}};
    // levels and spots are parallel tables, the latter holding centre x, centre y and scale, so
    // they need the same number of entries as the loop runs.
    for (int i = 0; i < 5; ++i) paste(cr, MobPainter::draw(MobRecipe::forLevel(levels[i])).picture, spots[i][0], spots[i][1], spots[i][2]);
    lines(cr, {"Monsters are pouring", "into the Velorine meadows!"}, 480, 1000, 64, hex(0xffffff), 860);
    lines(cr, {"Who can stop them?"}, 480, 1200, 52, hex(0xfff2a0), 860);
  } else {
    // Painted first so that the burst lies behind both layers of the heroine.
    paste(cr, EffectPainter::ruviBurst(), 480, 420, 1.3);
    Canvas back = HeroPainter::back(CostumeTheme::byCode(1001));
    Canvas front = HeroPainter::front(CostumeTheme::byCode(1001));
    paste(cr, back, 480, 800, 1.2);
    paste(cr, front, 480, 800, 1.2);
    lines(cr, {"Ruvi and her tiger spirit", "take aim!"}, 480, 1140, 62, kInk, 860);
    lines(cr, {"Tap to shoot, beat the bosses,", "reach stage 100!"}, 480, 1320, 48, hex(0x6a3aa0), 860);
  }
  return c;
}

}  // namespace TipPainter
