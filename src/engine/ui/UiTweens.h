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
// Targets: moves and sizes of a rectangle target its object, like the tween system's own
// transform helpers; colours, fades and fills target the component they change. All of them
// belong to the object, so tweens.kill(screenObject) stops a screen's slide together with its
// scale tweens and its fades, and tweens.kill(image) stops only that image's colour tweens.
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
