/*
 * Draws the pieces of a finished layout into at most two surfaces of the full layout size, split
 * by whether a piece has its own colour. Each surface is created when the first piece needs it, so
 * a label without coloured text has no tinted one. Pieces whose font or glyphs are not available
 * are left out.
 */
#include "engine/render/TextBlock.h"

#include <SDL2/SDL_ttf.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"
#include "engine/render/PixelFormat.h"

namespace engine {

TextBlock TextBlock::rasterize(FontLibrary& fonts, const TextLayoutResult& layout, float pixelScale) {
  TextBlock block;
  block.width = layout.width;
  block.height = layout.height;
  block.pixelSize = layout.pixelSize;
  block.pixelScale = pixelScale;
  // Empty text keeps its measurements but gets no surfaces.
  if (layout.width <= 0 || layout.height <= 0) return block;

  auto target = [&](bool own) -> SDL_Surface* {
    SurfaceTexture& t = own ? block.tinted : block.plain;
    if (!t.surface()) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, kPicturePixelFormat);
      if (!s) return nullptr;
      // Zero alpha everywhere, so the gaps between pieces stay transparent.
      SDL_FillRect(s, nullptr, 0);
      t.reset(s);
    }
    return t.surface();
  };

  for (const auto& piece : layout.pieces) {
    TTF_Font* font = fonts.font(piece.pixelSize, piece.style);
    if (!font || piece.text.empty()) continue;
    SDL_Color fg = piece.color ? toSdlColor(*piece.color) : SDL_Color{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), fg);
    if (!glyphs) continue;
    if (SDL_Surface* dst = target(piece.color.has_value())) {
      // Pieces do not overlap, so a straight copy keeps the glyphs' own alpha.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      SDL_Rect at{piece.x, piece.y, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, dst, &at);
    }
    // The glyphs are only a temporary copy and are freed even when no target could be made.
    SDL_FreeSurface(glyphs);
  }
  return block;
}

}  // namespace engine
