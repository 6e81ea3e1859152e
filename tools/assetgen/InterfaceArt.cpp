/*
 * Draws the game's interface pictures (buttons, panels, gauges, icons, tabs, titles and the ad
 * card) and hands each one to the AssetSink under its asset name. ArtJobs::interface at the end
 * registers one job per group. A job calls its group function, which paints on canvases of its
 * own, so the groups share only the sink and may run in any order. A sliced layout goes with
 * pictures whose middle may stretch while their borders keep their shape; the others are stored
 * with a plain layout. Asset names must stay unique across the groups, which matters most for the
 * iconN names, as two functions produce them.
 */
#include <string>
#include <vector>

#include "ArtJobs.h"
#include "Paint.h"
#include "UiPainter.h"

using Glyphs::Glyph;

namespace {

Color hex(unsigned v, double a = 1) { return Color::hex(v, a); }

void buttons(AssetSink& sink) {
  const std::pair<const char*, unsigned> colours[] = {
      {"btn_green", 0x4fd65a}, {"btn_blue", 0x3aa0ff}, {"btn_yellow", 0xffc629}, {"btn_red", 0xff4a5a},
      {"btn_purple", 0xa65cff}, {"btn_orange", 0xff8a1f}, {"btn_pink", 0xff5ca8}, {"btn_gray", 0xa0a4b8}};
  // All eight colours share one slicing because they come from the same button shape and differ
  // only in base colour.
  for (const auto& [name, c] : colours) sink.addSprite(name, UiPainter::button(hex(c)), SpriteLayout::sliced(48, 50, 48, 40));
  sink.addSprite("btn_close", UiPainter::roundButton(hex(0xff4a5a), Glyph::Close, 96));
  sink.addSprite("btn_option", UiPainter::roundButton(hex(0xa65cff), Glyph::Gear, 96));
  // The on and off pictures have the same size, so one can replace the other without a shift in
  // the layout.
  sink.addSprite("btn_sound_on", UiPainter::roundButton(hex(0x4fd65a), Glyph::SoundOn, 120));
  sink.addSprite("btn_sound_off", UiPainter::roundButton(hex(0xa0a4b8), Glyph::SoundOff, 120));
  sink.addSprite("btn_leaderboard", UiPainter::roundButton(hex(0x3aa0ff), Glyph::Leaderboard, 96));
  sink.addSprite("btn_achievement", UiPainter::roundButton(hex(0xff8a1f), Glyph::Achievement, 96));
  sink.addSprite("btn_share", UiPainter::roundButton(hex(0x4fd6a0), Glyph::Share, 96));
  sink.addSprite("btn_rate", UiPainter::roundButton(hex(0xffc629), Glyph::Rate, 96));
  sink.addSprite("btn_ad", UiPainter::roundButton(hex(0x7a6cf0), Glyph::Ad, 120));
}

// Buttons with their words drawn in: the fever button and the boost buttons of the result panel.
void wordButtons(AssetSink& sink) {
  // Sizes follow the height h, so icon and word keep their proportions when w changes. With w 300
  // and h 120 the 100-unit glyph is scaled by 0.792 and covers x 14 to about 93. The word may be
  // 300 - 108 = 192 wide and is centred at 150 + 36 = 186, so at its widest it spans 90 to 282. A
  // wider button gives the extra room to the word alone.
  auto worded = [&](const char* name, unsigned colour, Glyph g, const char* word, int w, int h) {
    Canvas c = UiPainter::button(hex(colour), w, h);
    cairo_t* cr = c.cr();
    // The save and restore pair confines the icon's translation and scale to the glyph; without it
    // the word below would be moved and scaled too.
    cairo_save(cr);
    cairo_translate(cr, 14, h * 0.12);
    cairo_scale(cr, h * 0.0066, h * 0.0066);
    Glyphs::draw(cr, g);
    cairo_restore(cr);
    Paint::TextStyle st;
    st.size = Paint::fitSize(cr, word, h * 0.36, w - h * 0.9);
    st.fill = hex(0xffffff);
    st.outline = hex(colour).darker(0.55);
    st.outlineWidth = 7;
    Paint::text(cr, word, w / 2.0 + h * 0.3, h * 0.42, st);
    sink.addSprite(name, c);
  };
  worded("boost_btn", 0x3aa0ff, Glyph::Boost, "BOOST", 300, 120);
  // The boost tip's copy of the boost button looks like it.
  worded("icon0", 0x3aa0ff, Glyph::Boost, "BOOST", 300, 120);
  worded("super_boost_btn", 0xff5ca8, Glyph::Boost, "SUPER BOOST", 340, 120);
  worded("btn_retry", 0x4fd65a, Glyph::Sword, "RETRY", 300, 120);

  Canvas fever(240, 240);
  cairo_t* cr = fever.cr();
  Paint::glow(cr, 120, 120, 120, hex(0xff6ad8, 0.8));
  // Painted from back to front: glow, twelve-pointed star, then a disc of radius 70 that carries
  // the words. Each shape's path has to be set before the glossy call that paints it. The disc
  // reuses g and changes only its base colour, so it keeps the outline width of 6.
  Paint::star(cr, 120, 122, 110, 80, 12);
  Paint::Gloss g;
  g.base = hex(0xff3fa4);
  g.outlineWidth = 6;
  Paint::glossy(cr, g);
  Paint::ellipse(cr, 120, 122, 70, 70);
  g.base = hex(0xffd23f);
  Paint::glossy(cr, g);
  Paint::TextStyle st;
  st.size = 44;
  st.fill = hex(0xffffff);
  st.outline = hex(0xa0200a);
  st.outlineWidth = 9;
  Paint::text(cr, "FEVER", 120, 114, st);
  st.size = 30;
  Paint::text(cr, "TAP!", 120, 152, st);
  sink.addSprite("btn_fever", fever);
}

// A slice border has to stay below half the picture's size, or no middle is left to stretch. The
// 240 pixel windows with borders of 80 keep 80 pixels; panel_dark is the tightest, as 80 - 2 * 38
// leaves just 4 rows. Check this sum when changing a size or a border.
void panels(AssetSink& sink) {
  sink.addSprite("panel_window", UiPainter::window(hex(0x7a6cf0), hex(0xfff8ff)), SpriteLayout::sliced(80));
  sink.addSprite("panel_alert", UiPainter::window(hex(0xff7ab0), hex(0xfffafc)), SpriteLayout::sliced(80));
  sink.addSprite("panel_screen", UiPainter::plate(hex(0xf3efff), hex(0xd9d0ff), 240, 240, 60, 6), SpriteLayout::sliced(80));
  sink.addSprite("panel_inner", UiPainter::plate(hex(0xe9e4ff), hex(0xd9d0ff), 120, 120, 28, 3), SpriteLayout::sliced(40));
  sink.addSprite("panel_cell", UiPainter::plate(hex(0xffffff), hex(0xf0ecff), 200, 120, 30, 4), SpriteLayout::sliced(44));
  sink.addSprite("panel_dark", UiPainter::plate(hex(0x1e1530, 0.6), hex(0x1e1530, 0.6), 160, 80, 38, 0), SpriteLayout::sliced(38));
  sink.addSprite("panel_tabbar", UiPainter::plate(hex(0x8a7af0), hex(0x3a2d8c), 240, 200, 50, 5), SpriteLayout::sliced(70));
  // Zero top and bottom borders mean the ribbon is sliced only across its width: 480 - 2 * 110
  // leaves 260 columns to stretch between the two ends.
  sink.addSprite("panel_header", UiPainter::ribbon(hex(0xff5ca8), 480, 120), SpriteLayout::sliced(110, 0, 110, 0));
  // One flat translucent colour with no corners or outline, so a 16 pixel picture can be stretched
  // to any size without slices.
  sink.addSprite("panel_dim", UiPainter::plate(hex(0x000000, 0.6), hex(0x000000, 0.6), 16, 16, 0, 0));
  sink.addSprite("book_cell_locked", UiPainter::plate(hex(0x8f84c8), hex(0x5a4ea0), 180, 180, 34, 5), SpriteLayout::sliced(50));
  sink.addSprite("book_cell_unlocked", UiPainter::plate(hex(0xfff6d0), hex(0xffc94a), 180, 180, 34, 5), SpriteLayout::sliced(50));
}

// Row plates of the costume list.
void costumePlates(AssetSink& sink) {
  // Both sparkles lie inside corners that slicing does not stretch. With borders of 52 the right
  // corner starts at x 248, and the first sparkle covers 252 to 280; the lower corner starts at y
  // 98, and the second covers 109 to 127. Moved towards the middle they would be distorted on
  // wider or taller rows.
  Canvas equipped = UiPainter::plate(hex(0xfff2b0), hex(0xffd14a), 300, 150, 36, 5);
  Paint::sparkle(equipped.cr(), 266, 30, 14, hex(0xffffff));
  Paint::sparkle(equipped.cr(), 34, 118, 9, hex(0xffffff));
  sink.addSprite("cos_equipped", equipped, SpriteLayout::sliced(52));
  sink.addSprite("cos_equip", UiPainter::plate(hex(0xffffff), hex(0xe9e4ff), 300, 150, 36, 5), SpriteLayout::sliced(52));
  sink.addSprite("cos_blue_name", UiPainter::plate(hex(0x6fc0ff), hex(0x2f7ad8), 260, 64, 26, 4), SpriteLayout::sliced(30));
  sink.addSprite("cos_yell_name", UiPainter::plate(hex(0xffe35a), hex(0xffa81f), 260, 64, 26, 4), SpriteLayout::sliced(30));
  sink.addSprite("cos_blue_btn", UiPainter::button(hex(0x3aa0ff), 220, 96), SpriteLayout::sliced(40));
  // Amber rather than the title plate's yellow: its words are white, as on the other buttons.
  sink.addSprite("cos_yell_btn", UiPainter::button(hex(0xf0900c), 220, 96), SpriteLayout::sliced(40));
}

// Frames are centred; fills grow from their left end, because the game shrinks them by their
// horizontal scale.
void gauges(AssetSink& sink) {
  // Pivot x 0 puts the anchor on the left edge: a 392 pixel fill at half scale covers its first
  // 196 pixels, where a centred one would shrink from both sides. The borders of 22 are only a
  // start value, replaced for each fill below.
  const SpriteLayout leftEnd{0.0, 0.5, 22, 0, 22, 0};
  auto frame = [&](const char* name, int w, int h) {
    sink.addSprite(name, UiPainter::gaugeFrame(w, h), SpriteLayout::sliced(h / 2, 0, h / 2, 0));
  };
  auto fill = [&](const char* name, unsigned c, int w, int h) {
    SpriteLayout l = leftEnd;
    // Half the height on each side keeps the end caps out of the stretched middle; a height of 46
    // gives 23.
    l.left = l.right = h / 2;
    sink.addSprite(name, UiPainter::gaugeFill(hex(c), w, h), l);
  };
  frame("gauge_frame", 400, 48);
  // A fill is 8 or 10 pixels smaller than its frame in both directions, which leaves an even rim
  // of 4 or 5 pixels when the two are centred on each other. Change a frame and its fills
  // together.
  fill("gauge_fill", 0xf4f0ff, 392, 40);
  frame("gauge_hp_frame", 600, 56);
  fill("gauge_hp_fill", 0xff3b5c, 590, 46);
  // Same size as gauge_hp_fill, so the two bars line up when laid over each other in the one
  // frame.
  fill("gauge_hp_inter", 0xffc08a, 590, 46);
  frame("gauge_boost_frame", 300, 40);
  fill("gauge_boost_auto", 0x3fd8ff, 292, 32);
  fill("gauge_boost_power", 0xff5a4a, 292, 32);
  fill("gauge_boost_coin", 0xffc629, 292, 32);
  frame("gauge_time_frame", 700, 56);
  fill("gauge_time_fill", 0xffe14a, 690, 46);
  frame("gauge_fever_frame", 540, 40);
  fill("gauge_fever_fill", 0xd85cff, 532, 32);
  frame("gauge_progress_frame", 500, 40);
  fill("gauge_progress_fill", 0x5fdc6a, 492, 32);
  frame("gauge_continue_frame", 600, 48);
  fill("gauge_continue_fill", 0xff8a1f, 592, 40);

  Canvas hi(80, 80);
  Paint::glow(hi.cr(), 40, 40, 40, hex(0xffffff, 0.9));
  Paint::sparkle(hi.cr(), 40, 40, 34, hex(0xffffff));
  sink.addSprite("gauge_fever_highlight", hi);
}

void icons(AssetSink& sink) {
  const std::pair<const char*, Glyph> list[] = {
      {"icon_silver", Glyph::Silver}, {"icon_tiger_oil", Glyph::TigerOil}, {"icon_ranking", Glyph::Ranking},
      {"icon_lock", Glyph::Lock}, {"icon_option", Glyph::Gear}, {"icon_sound_on", Glyph::SoundOn},
      {"icon_sound_off", Glyph::SoundOff}, {"icon_share", Glyph::Share}, {"icon_rate", Glyph::Rate},
      {"icon_leaderboard", Glyph::Leaderboard}, {"icon_achievement", Glyph::Achievement}, {"icon_ad", Glyph::Ad},
      {"icon_question", Glyph::Question}, {"icon_arrow", Glyph::Arrow}, {"icon_hand", Glyph::Hand},
      {"icon_clock", Glyph::Clock}, {"icon_power", Glyph::Sword}, {"icon_heart", Glyph::Heart},
      {"tab_upgrade", Glyph::Upgrade}, {"tab_costume", Glyph::Costume}, {"tab_team", Glyph::Team},
      {"tab_mobbook", Glyph::Book}, {"tab_boss", Glyph::Boss}, {"tab_boost", Glyph::Boost}};
  for (const auto& [name, g] : list) sink.addSprite(name, UiPainter::icon(g, 128));
  // The pointing hand of the tips points from below: its fingertip is its anchor.
}

// The tab buttons: icon0b boost (icon0, the boost tip's copy, is the boost button's own look, drawn
// with the worded buttons), icon1 costume (the costume tip's copy), then upgrade, team, mob book and
// boss; iconN is the selected look and iconNb the plain one.
void tabs(AssetSink& sink) {
  const std::pair<Glyph, const char*> list[] = {{Glyph::Boost, "BOOST"}, {Glyph::Costume, "COSTUME"},
                                                {Glyph::Upgrade, "UPGRADE"}, {Glyph::Team, "TEAM"},
                                                {Glyph::Book, "MOB BOOK"}, {Glyph::Boss, "BOSS"}};
  // The position in the list decides the asset number, so reordering the entries would put
  // different pictures behind the same names. The bound 6 has to match the length of the list.
  for (int i = 0; i < 6; ++i) {
    std::string n = "icon" + std::to_string(i);
    // Index 0 skips the selected look because wordButtons already adds icon0; adding it here as
    // well would give two pictures one name.
    if (i > 0) sink.addSprite(n, UiPainter::tabButton(list[i].first, list[i].second, true));
    sink.addSprite(n + "b", UiPainter::tabButton(list[i].first, list[i].second, false));
  }
}

void badges(AssetSink& sink) {
  Canvas mark(120, 72);
  {
    cairo_t* cr = mark.cr();
    // The radius of 30 is half the height of 60, which makes the ends full half circles. The plate
    // covers y 4 to 64, so its middle is 34, the height at which the word is placed.
    Paint::roundedRect(cr, 4, 4, 112, 60, 30);
    Paint::Gloss g;
    g.base = hex(0xff3b5c);
    g.outlineWidth = 5;
    Paint::glossy(cr, g);
    Paint::TextStyle st;
    st.size = 34;
    st.fill = hex(0xffffff);
    st.outline = hex(0x8a0a20);
    st.outlineWidth = 6;
    Paint::text(cr, "NEW", 60, 34, st);
  }
  sink.addSprite("new_mark", mark, SpriteLayout::pivot(0.5, 0.0));
  Canvas badge(96, 96);
  // The outer radius of 44 around 48 leaves 4 pixels to each edge of the canvas, enough for the
  // half of the 5 pixel outline that falls outside the shape.
  Paint::star(badge.cr(), 48, 48, 44, 36, 12);
  Paint::Gloss g;
  g.base = hex(0xff8a1f);
  g.outlineWidth = 5;
  Paint::glossy(badge.cr(), g);
  sink.addSprite("level_badge", badge);
  sink.addSprite("boss_tab_title", UiPainter::title("BOSS", 220, 80, hex(0xffffff), hex(0xffd0d8), hex(0x8a0a20)));
  sink.addSprite("title_stage_clear", UiPainter::title("STAGE CLEAR!", 760, 170, hex(0xfff6a0), hex(0xffa81f), hex(0x7a2a00)));
  sink.addSprite("title_time_over", UiPainter::title("TIME OVER", 760, 170, hex(0xd8e8ff), hex(0x7a8cff), hex(0x1e1a5a)));
  sink.addSprite("title_continue", UiPainter::title("CONTINUE?", 760, 170, hex(0xffe0f0), hex(0xff5ca8), hex(0x6a0a3a)));
  sink.addSprite("title_next_boss", UiPainter::title("NEXT BOSS", 600, 130, hex(0xffd0d0), hex(0xff3b5c), hex(0x5a0a1a)));
  sink.addSprite("title_loading", UiPainter::title("LOADING", 500, 110, hex(0xffffff), hex(0xd0c8ff), hex(0x3a2d8c)));
}

// The local ad network's own card: a frame with a golden glowing rim, a spotlight with rays for the
// advertised picture, a title ribbon and a "REWARD" badge, so that the ad looks like one the game made.
void adCard(AssetSink& sink) {
  {
    const int size = 300, m = 34;  // the glow spills m pixels outside the rim
    Canvas card(size, size);
    cairo_t* cr = card.cr();
    // Six translucent layers, from the largest to the smallest, build the glow. The first has d
    // 34, fills the whole 300 pixel canvas and has alpha 0.07; the last has d 9, starts at 25 and
    // has alpha 0.22. They overlap towards the rim, where together they reach an alpha of about
    // 0.61, so the light fades outwards. The corner radius grows with d to keep the layers roughly
    // parallel.
    for (int i = 0; i < 6; ++i) {
      const double d = m - i * 5.0;
      Paint::roundedRect(cr, m - d, m - d, size - 2 * (m - d), size - 2 * (m - d), 60 + d);
      Paint::setColor(cr, hex(0xffd86a, 0.07 + i * 0.03));
      cairo_fill(cr);
    }
    Paint::roundedRect(cr, m, m, size - 2 * m, size - 2 * m, 56);
    Paint::linearSource(cr, 0, m, 0, size - m, {{0, hex(0xffe98a)}, {0.5, hex(0xff9ad0)}, {1, hex(0xa67cff)}});
    // Filling with preserve keeps the path for the stroke that follows; a plain cairo_fill would
    // clear it and the outline would not be drawn.
    cairo_fill_preserve(cr);
    Paint::setColor(cr, hex(0x2a1f3d));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The inner plate starts at 34 + 18 = 52, which leaves an 18 pixel band of the gradient
    // visible as the rim.
    const double in = m + 18;
    Paint::roundedRect(cr, in, in, size - 2 * in, size - 2 * in, 40);
    Paint::linearSource(cr, 0, in, 0, size - in, {{0, hex(0xfffaff)}, {1, hex(0xf1e8ff)}});
    cairo_fill_preserve(cr);
    Paint::setColor(cr, hex(0x2a1f3d, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A thin highlight on the upper band: it covers y 40 to 48, within the band's 34 to 52.
    Paint::roundedRect(cr, m + 30, m + 6, size - 2 * m - 60, 8, 4);
    Paint::setColor(cr, Color{1, 1, 1, 0.6});
    cairo_fill(cr);
    // Borders of 110 take in the rounded corners, which end at 34 + 56 = 90 on the rim and 52 + 40
    // = 92 on the inner plate. Only straight edges are stretched.
    sink.addSprite("ad_card_frame", card, SpriteLayout::sliced(110));
  }
  {
    Canvas spot(360, 360);
    cairo_t* cr = spot.cr();
    Paint::glow(cr, 180, 180, 180, hex(0xffe7a0, 0.95));
    Paint::rays(cr, 180, 180, 178, 14, hex(0xffd86a, 0.55));
    // The smaller white glow comes last so that it covers the centre, where the rays meet.
    Paint::glow(cr, 180, 180, 110, hex(0xffffff, 0.9));
    sink.addSprite("ad_spotlight", spot);
  }
  sink.addSprite("ad_title_ribbon", UiPainter::ribbon(hex(0xa65cff), 520, 130), SpriteLayout::sliced(120, 0, 120, 0));
  {
    Canvas badge(200, 200);
    cairo_t* cr = badge.cr();
    Paint::glow(cr, 100, 100, 100, hex(0xfff2a0, 0.8));
    Paint::star(cr, 100, 100, 88, 72, 16, 0.2);
    Paint::Gloss g;
    g.base = hex(0xff3b7a);
    g.outlineWidth = 5;
    Paint::glossy(cr, g);
    Paint::ellipse(cr, 100, 100, 60, 60);
    g.base = hex(0xffc629);
    g.outlineWidth = 4;
    Paint::glossy(cr, g);
    Paint::TextStyle st;
    // The limit of 108 keeps the word inside the disc of radius 60: at y 92, 8 above the centre,
    // the disc is about 119 wide, which also leaves room for the outline.
    st.size = Paint::fitSize(cr, "REWARD", 30, 108);
    st.fill = hex(0xffffff);
    st.outline = hex(0x8a2a00);
    st.outlineWidth = 6;
    Paint::text(cr, "REWARD", 100, 92, st);
    Paint::star(cr, 100, 124, 15, 7, 5);
    Paint::fillStroke(cr, hex(0xffffff), hex(0x8a2a00), 3);
    sink.addSprite("ad_reward_badge", badge);
  }
}

}  // namespace

// This only queues the work; the drawing happens when the JobRunner runs. The jobs hold a
// reference to the sink, so it has to outlive that run, and since jobs may run on several threads,
// addSprite can be called from more than one at a time.
void ArtJobs::interface(JobRunner& jobs, AssetSink& sink) {
  jobs.add("buttons", [&sink] { buttons(sink); });
  jobs.add("word buttons", [&sink] { wordButtons(sink); });
  jobs.add("panels", [&sink] { panels(sink); });
  jobs.add("costume plates", [&sink] { costumePlates(sink); });
  jobs.add("gauges", [&sink] { gauges(sink); });
  jobs.add("icons", [&sink] { icons(sink); });
  jobs.add("tabs", [&sink] { tabs(sink); });
  jobs.add("badges", [&sink] { badges(sink); });
  jobs.add("ad card", [&sink] { adCard(sink); });
}
