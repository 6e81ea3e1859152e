/*
 * Draws one frame: black bars, the camera's background, the world in its draw order, then the
 * overlay canvases, all through a Painter made for that frame. When partial redraw applies, the
 * drawing is recorded into current_ first, compared with previous_, and replayed inside the
 * damaged rectangles. The lists and the last target's address and size carry over between frames,
 * and the comparison holds only while the target still keeps the earlier picture.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {

// fonts_ is declared before text_, so it is already built when text_ takes it; that order has to
// stay.
RenderSystem::RenderSystem(Engine& engine) : engine_(engine), text_(fonts_) {}

// Fits by width first, then falls back to the height: 1920 x 1080 at 9:16 would need 3413 rows, so
// the height becomes 1080, the width 608 and x 656.
SDL_Rect RenderSystem::letterbox(int w, int h, float aspect) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  int vw = w, vh = static_cast<int>(w / aspect + 0.5f);
  if (vh > h) {
    vh = h;
    vw = static_cast<int>(h * aspect + 0.5f);
  }
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void RenderSystem::render(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
  render(renderer, SDL_Rect{0, 0, outputWidth, outputHeight});
}

void RenderSystem::drawCanvas(CanvasPainter& cp, Canvas& canvas) {
  UiWalker::walk(canvas, [&](const Object& o, const UiNode& node) {
    bool visible = true;
    for (const auto& c : o.components()) {
      if (!c->is(Component::kGraphic) || !c->isActiveAndEnabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!cp.clipTo(node)) {
        visible = false;
        break;
      }
      g->draw(cp, node);
      ++last_.graphics;
    }
    // Nothing under an empty clip can show.
    return visible;
  });
  // Takes the last element's clip off so that it does not cut whatever is drawn next.
  cp.painter().setClip(nullptr);
}

void RenderSystem::clearBars(SDL_Renderer* renderer, const SDL_Rect& viewport) {
  // A viewport or clip left on the renderer would confine the fills, so both are lifted first.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  int w = 0, h = 0;
  // Without a known output size the bars cannot be placed, so everything is cleared.
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
    SDL_RenderClear(renderer);
    return;
  }
  const SDL_Rect bars[4] = {{0, 0, w, viewport.y},
                            {0, viewport.y + viewport.h, w, h - viewport.y - viewport.h},
                            {0, viewport.y, viewport.x, viewport.h},
                            {viewport.x + viewport.w, viewport.y, w - viewport.x - viewport.w, viewport.h}};
  // Bars with no area are passed over: a 608 x 1080 viewport at x = 656 in 1920 x 1080 leaves only
  // the left and right ones, each 656 wide.
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
}

void RenderSystem::render(SDL_Renderer* renderer, const SDL_Rect& viewport) {
  if (!renderer || viewport.w <= 0 || viewport.h <= 0) return;
  const std::int64_t rastersBefore = text_.rasterizations();
  viewport_ = viewport;

  // The world.
  auto& registry = engine_.service<DrawRegistry>();
  const Camera* camera = registry.camera();
  Camera::View view = camera ? camera->view(viewport.w, viewport.h) : Camera::defaultView(viewport.w, viewport.h);
  const auto& world = registry.worldInDrawOrder();

  // Black bars around the viewport; the viewport itself gets the camera's colour unless an opaque
  // background covers it anyway (on the software renderer each fill is a pass over the screen).
  clearBars(renderer, viewport);
  Painter painter(renderer, viewport, &bakes_);
  last_ = {};
  const bool partly = partial_ && painter.direct();
  if (partly) {
    current_.begin(viewport);
    painter.record(&current_);
  }
  // The front item is drawn first, beneath the rest, so a sprite there can stand in for the fill.
  const bool covered = !world.empty() && world.front().sprite && world.front().sprite->coversOpaquely(view);
  if (!covered) painter.fill(camera ? camera->backgroundColor() : Color{0.09f, 0.11f, 0.2f, 1.0f});
  // The font is settled before any label draws: labels remember which font drew them.
  fonts_.available();
  const Vec2 screen{static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
  for (const auto& item : world) {
    if (item.sprite) {
      item.sprite->draw(painter, view);
      ++last_.sprites;
    } else if (item.burst) {
      item.burst->draw(painter, view);
    } else {
      Canvas& canvas = *item.canvas;
      canvas.setScreenSize(screen);
      Vec2 origin = canvas.worldOrigin(), unit = canvas.worldUnit();
      CanvasPainter cp(painter, text_, fonts_, canvas.size(), view.toPixels(origin), view.pixelsPerUnit * unit.y);
      drawCanvas(cp, canvas);
    }
  }

  // The overlay UI. A copy: a label drawing for the first time may not change the list under us.
  const auto& canvases = registry.canvasesInDrawOrder();
  overlays_.assign(canvases.begin(), canvases.end());
  for (Canvas* canvas : overlays_) {
    if (canvas->renderMode() != Canvas::RenderMode::Overlay) continue;
    canvas->setScreenSize(screen);
    CanvasPainter cp(painter, text_, fonts_, canvas->size());
    drawCanvas(cp, *canvas);
  }

  lastPartial_ = false;
  if (partly) {
    painter.record(nullptr);
    SDL_Surface* target = painter.target();
    // The earlier picture can be relied on only in the same pixels: a surface may get new memory
    // or a new size while its address stays.
    const bool sameTarget = target == lastTarget_ && target->pixels == lastPixels_ && target->w == lastTargetW_ &&
                            target->h == lastTargetH_;
    if (invalid_ || !sameTarget)
      damage_.all(viewport);
    else
      damage_.compare(previous_, current_);
    // With the limit at 0.7, a change of 0.6 of the viewport redraws just those tiles and 0.75
    // redraws it all.
    if (damage_.share() > kWholeFrameShare) damage_.all(viewport);
    lastPartial_ = !invalid_ && sameTarget && damage_.share() <= kWholeFrameShare;
    painter.replay(current_, damage_.rects());
    // Swapped only after the replay, which still reads current_; this frame's list becomes the one
    // the next is compared with.
    previous_.swap(current_);
    invalid_ = false;
    lastTarget_ = target;
    lastPixels_ = target->pixels;
    lastTargetW_ = target->w;
    lastTargetH_ = target->h;
  }

  last_.drawCalls = painter.drawCalls();
  last_.directDraws = painter.directDraws();
  // The counter runs on across frames, hence the difference from its value at the start.
  last_.textRasterizations = text_.rasterizations() - rastersBefore;
  ++frames_;
  if (frames_ % 30 == 0) text_.collect(frames_);
  text_.prepareNumbers();
  bakes_.nextFrame();
  SDL_RenderSetViewport(renderer, nullptr);
}

}  // namespace engine
