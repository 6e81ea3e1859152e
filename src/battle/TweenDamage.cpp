/*
 * Plays a damage number as one reusable tween sequence that hides the object when it completes.
 * SetDamage activates the object, updates the text and restarts the sequence, which is rebuilt on
 * each later activation.
 */
#include "battle/TweenDamage.h"

#include "battle/BattleText.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

namespace game {

void TweenDamage::SetDamage(float damage) {
  object().setActive(true);
  BattleText::Damage(damage, text_);
  if (engine::Label* label = damageLabel.get())
    if (label->text() != text_) label->setText(text_);
  // Covers a hit that arrives before start has built the sequence.
  if (!m_sequence.isActive()) BuildSequence();
  m_sequence.restart();
}

void TweenDamage::start() {
  started_ = true;
  BuildSequence();
}

void TweenDamage::onEnable() {
  // The first activation builds at start; every later one builds anew.
  if (started_) BuildSequence();
}

void TweenDamage::onDisable() { m_sequence.pause(); }

// The completion callback holds this component's pointer, so the sequence must not outlive it.
void TweenDamage::onDestroy() { m_sequence.kill(); }

void TweenDamage::declare(engine::Fields& f) {
  f.ref("damageLabel", damageLabel);
  f.value("increaseScale", increaseScale);
}

void TweenDamage::BuildSequence() {
  m_sequence.kill();
  auto& tweens = engine().service<engine::TweenSystem>();
  engine::Object& self = object();
  m_sequence = tweens.sequence(*this);
  // The pop takes the first 0.2 s of this 0.55 s, the rest is the hold, and fade and shrink share
  // the next 0.5 s: 1.05 s in all.
  m_sequence.appendInterval(0.55f);
  m_sequence.join(tweens.scale(self, increaseScale, 0.2f).from(0.5f).setEase(engine::Ease::OutQuint));
  if (engine::Label* label = damageLabel.get())
    m_sequence.append(engine::ui::fade(*label, 0.0f, 0.5f).from(1.0f).setEase(engine::Ease::OutQuint));
  else
    m_sequence.appendInterval(0.5f);
  m_sequence.join(tweens.scale(self, 0.3f, 0.5f));
  m_sequence.onComplete([this] { object().setActive(false); });
  // Without this the finished sequence would be gone and could not be restarted.
  m_sequence.setAutoKill(false);
  m_sequence.setLooksOnly();
}

}  // namespace game
