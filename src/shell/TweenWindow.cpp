/*
 * Builds one slide for the window in start and plays that same slide again from its beginning
 * whenever the window is enabled later. Without a rectangle no slide is built, and enabling the
 * window then moves nothing.
 */
#include "shell/TweenWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kAboveTheScreen = 1920.0f;
constexpr float kSlideSeconds = 0.7f;
}  // namespace

void TweenWindow::start() {
  rectTransform = object().getComponent<engine::RectTransform>();
  if (!rectTransform) return;
  auto& tweens = engine().service<engine::TweenSystem>();
  engine::RectTransform* rect = rectTransform;
  sequence = tweens.sequence(*this);
  // Auto-kill is off so that the finished slide stays available for onEnable to restart.
  sequence.setRealTime(true).setAutoKill(false);
  // The wait is a part of the sequence itself, so a restart goes through it again.
  if (slideDelay() > 0.0f) sequence.appendInterval(slideDelay());
  sequence.append(tweens
                      .to(
                          *rect, [rect] { return rect->anchoredPosition().y; },
                          [rect](float y) { rect->setAnchoredPosition({rect->anchoredPosition().x, y}); }, offsetY,
                          kSlideSeconds)
                      .from(kAboveTheScreen));
}

void TweenWindow::onEnable() {
  // Before the first start there is no slide yet; start builds it and it plays from there.
  if (sequence.isActive()) sequence.restart(true);
}

void TweenWindow::declare(engine::Fields& f) { f.value("offsetY", offsetY); }

}  // namespace game
