#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Graphic;
class Image;
class SpriteRenderer;
}  // namespace engine

// Tweens of UI values on top of the tween system; each returns the tween to configure further
// (.setEase, .setRealTime, .from, .onComplete...).
//
// Targets: moves and sizes of a rectangle are listed under its object, like the tween system's
// own transform helpers, so tweens.kill(screenObject) stops a screen's slide together with its
// scale tweens. Colours, fades and fills are listed under the component they change.
namespace engine::ui {

Tween anchorPos(RectTransform& rect, Vec2 end, float duration);
Tween anchorPosX(RectTransform& rect, float x, float duration);
Tween anchorPosY(RectTransform& rect, float y, float duration);
Tween sizeDelta(RectTransform& rect, Vec2 end, float duration);

// The colour of an image or a label; fade changes only its alpha.
Tween color(Graphic& graphic, Color end, float duration);
Tween fade(Graphic& graphic, float alpha, float duration);
Tween fillAmount(Image& image, float end, float duration);

Tween color(SpriteRenderer& sprite, Color end, float duration);
Tween fade(SpriteRenderer& sprite, float alpha, float duration);

}  // namespace engine::ui
