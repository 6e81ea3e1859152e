#pragma once

#include <cairo.h>

// Icon pictures drawn into a 100-unit square at the current origin, in full colour with
// outlines. Shared by the stand-alone icons, the tab buttons and the tip pictures.
namespace Glyphs {

enum class Glyph { Silver, TigerOil, Ranking, Lock, Gear, SoundOn, SoundOff, Share, Rate, Leaderboard,
                   Achievement, Ad, Question, Arrow, Hand, Upgrade, Costume, Team, Book, Boss, Boost, Close,
                   Sword, Clock, Heart };

void draw(cairo_t* cr, Glyph g);

}  // namespace Glyphs
