#include "shell/InformText.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {
constexpr float kRise = 100.0f;
constexpr float kRiseSeconds = 1.0f;
constexpr float kLingerSeconds = 1.0f;

engine::Object* risingObject(const engine::Ref<engine::Label>& text) {
  engine::Label* label = text.get();
  return label ? label->object().parent() : nullptr;
}
}  // namespace

void InformText::awake() { object().setActive(false); }

// The rising object is a UI element when it has a rectangle (its anchored y moves), otherwise a
// plain object (its local y moves).
float InformText::riseY() const {
  engine::Object* o = risingObject(textObject);
  if (!o) return 0.0f;
  if (auto* rect = o->getComponent<engine::RectTransform>()) return rect->anchoredPosition().y;
  return o->transform().localPosition.y;
}

void InformText::setRiseY(float y) {
  engine::Object* o = risingObject(textObject);
  if (!o) return;
  if (auto* rect = o->getComponent<engine::RectTransform>()) {
    rect->setAnchoredPosition({rect->anchoredPosition().x, y});
  } else {
    o->transform().localPosition.y = y;
  }
}

void InformText::start() {
  auto& tweens = engine().service<engine::TweenSystem>();
  m_sequence = tweens.sequence(*this);
  m_sequence.setRealTime(true).setAutoKill(false);
  m_sequence.append(tweens.to(*this, [this] { return riseY(); }, [this](float y) { setRiseY(y); }, kRise, kRiseSeconds)
                        .from(0.0f));
  m_sequence.appendInterval(kLingerSeconds);
  m_sequence.appendCallback([this] { object().setActive(false); });
}

void InformText::ShowText(const std::string& text) {
  object().setActive(true);
  // Shown for the first time, the object wakes up now and its awake hides it again: show it once more.
  if (!object().activeSelf()) object().setActive(true);
  if (auto* label = textObject.get()) label->setText(text);
  // Before the first start there is no sequence yet; start builds it and it plays from there.
  if (m_sequence.isActive()) m_sequence.restart(true);
}


void InformText::declare(engine::Fields& f) {
  f.ref("textObject", textObject);
}

}  // namespace game
