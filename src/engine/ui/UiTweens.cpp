/*
 * Builds tweens by giving TweenSystem a target, a getter, a setter, an end value and a duration,
 * so each one reads and writes the live property. Rectangle tweens are registered on the object
 * and reach the component through a handle that may go null. The others are registered on the
 * component itself and capture a plain pointer to it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Finds the tween system through the component's own engine, not through a global one.
TweenSystem& tweensOf(const Component& c) { return c.engine().service<TweenSystem>(); }
}  // namespace

// The rectangle is reached through a weak handle: the tween lives by its object, and the
// rectangle component could in principle go first.
Tween anchorPos(RectTransform& rect, Vec2 end, float duration) {
  // Captured by value in both lambdas, so it outlives this call; once the rectangle is gone the
  // getter gives zero and the setter does nothing.
  Handle<RectTransform> h(rect);
  return tweensOf(rect).to(
      rect.object(), [h] { return h ? h->anchoredPosition() : Vec2{}; },
      [h](Vec2 v) {
        if (h) h->setAnchoredPosition(v);
      },
      end, duration);
}

Tween anchorPosX(RectTransform& rect, float x, float duration) {
  Handle<RectTransform> h(rect);
  return tweensOf(rect).to(
      rect.object(), [h] { return h ? h->anchoredPosition().x : 0.0f; },
      [h](float v) {
        // Reads y afresh at each step, so anchorPosY() can run on the same rectangle at the same
        // time without either undoing the other. anchorPos() writes both axes and would compete
        // with them.
        if (h) h->setAnchoredPosition({v, h->anchoredPosition().y});
      },
      x, duration);
}

Tween anchorPosY(RectTransform& rect, float y, float duration) {
  Handle<RectTransform> h(rect);
  return tweensOf(rect).to(
      rect.object(), [h] { return h ? h->anchoredPosition().y : 0.0f; },
      [h](float v) {
        if (h) h->setAnchoredPosition({h->anchoredPosition().x, v});
      },
      y, duration);
}

Tween sizeDelta(RectTransform& rect, Vec2 end, float duration) {
  Handle<RectTransform> h(rect);
  return tweensOf(rect).to(
      rect.object(), [h] { return h ? h->sizeDelta() : Vec2{}; },
      [h](Vec2 v) {
        if (h) h->setSizeDelta(v);
      },
      end, duration);
}

Tween color(Graphic& graphic, Color end, float duration) {
  // A plain pointer, so the tween must not run on after the graphic is destroyed; registering it
  // on that component ties the two together.
  Graphic* g = &graphic;
  return tweensOf(graphic).to(
      graphic, [g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration);
}

Tween fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return tweensOf(graphic).to(
      graphic, [g] { return g->color().a; },
      [g](float a) {
        // Only alpha is replaced in the current colour, so a red, green or blue set during the
        // fade is kept. A color() tween running alongside also writes alpha, and the two would
        // compete for it.
        Color c = g->color();
        c.a = a;
        g->setColor(c);
      },
      alpha, duration);
}

Tween fillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return tweensOf(image).to(
      image, [i] { return i->fillAmount(); }, [i](float v) { i->setFillAmount(v); }, end, duration);
}

Tween color(SpriteRenderer& sprite, Color end, float duration) {
  SpriteRenderer* s = &sprite;
  return tweensOf(sprite).to(
      sprite, [s] { return s->color(); }, [s](Color c) { s->setColor(c); }, end, duration);
}

Tween fade(SpriteRenderer& sprite, float alpha, float duration) {
  SpriteRenderer* s = &sprite;
  return tweensOf(sprite).to(
      sprite, [s] { return s->color().a; },
      [s](float a) {
        // Same read and write back as for a graphic: the sprite's other channels keep whatever
        // value they have at this step.
        Color c = s->color();
        c.a = a;
        s->setColor(c);
      },
      alpha, duration);
}

}  // namespace engine::ui
