#pragma once

#include <string>

#include "Canvas.h"
#include "Color.h"
#include "Glyphs.h"

// The glossy interface pieces: 9-slice buttons, panels, plates and gauges, tab buttons, badges
// and title banners. Sizes are the natural ones at the 1080 x 1920 reference canvas.
namespace UiPainter {

// A candy button: rounded, lighter top, a darker lip at the bottom, white gloss on top.
Canvas button(const Color& c, int w = 240, int h = 120);
// Window frame: coloured rim with a light inner area.
Canvas window(const Color& rim, const Color& inner, int size = 240);
// A plain rounded plate, optionally with an outline.
Canvas plate(const Color& top, const Color& bottom, int w, int h, double radius, double outline);
// A ribbon banner for titles, ends folded back.
Canvas ribbon(const Color& c, int w, int h);
// Gauge frame (dark track) and fill.
Canvas gaugeFrame(int w, int h);
Canvas gaugeFill(const Color& c, int w, int h);
// A round icon button (close, options...).
Canvas roundButton(const Color& c, Glyphs::Glyph g, int px);
// Tab button: the glyph on a plate with its label; selected is bright, plain is muted.
Canvas tabButton(Glyphs::Glyph g, const std::string& label, bool selected, int px = 180);
// A glyph alone, on transparent ground.
Canvas icon(Glyphs::Glyph g, int px);
// A title word in big bold outlined gradient letters on transparent ground.
Canvas title(const std::string& text, int w, int h, const Color& top, const Color& bottom, const Color& outline);

}  // namespace UiPainter
