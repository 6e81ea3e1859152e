/*
 * Plays the refusal sound and shakes the tapped element sideways. A refused tap on the button, or
 * a direct call through On, leads to Refuse, which records the resting x and starts a tween.
 * settle puts the element back when the tween completes, when a new refusal interrupts it, or when
 * the element is hidden.
 */
#include "ui/battle/RefusedTap.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FlashSettings.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetBundleCenter.h"

namespace game {

RefusedTap& RefusedTap::On(engine::Object& target) {
  if (auto* existing = target.getComponent<RefusedTap>()) return *existing;
  return target.addComponent<RefusedTap>();
}

void RefusedTap::awake() {
  // A second listener on the same button would answer each refused tap twice.
  if (listening) return;
  if (auto* button = object().getComponent<engine::Button>()) {
    button->onRefused().addListener(*this, [](RefusedTap& self) { self.Refuse(); });
    listening = true;
  }
}

bool RefusedTap::IsShaking() const { return shake.isActive() && shake.isPlaying(); }

void RefusedTap::settle() {
  if (!shaken) return;
  // The flag drops before the tween is killed, so a nested call to settle returns at once. Only x
  // is restored; y stays wherever layout or other code has put it.
  shaken = false;
  if (shake.isActive()) shake.kill();
  if (auto* rt = object().getComponent<engine::RectTransform>())
    rt->setAnchoredPosition({restX, rt->anchoredPosition().y});
}

void RefusedTap::Refuse() {
  // The sound comes before the visibility check, so a hidden element is still heard but does not
  // shake.
  if (auto clip = AssetBundleCenter::Instance().LoadAsset<engine::AudioClip>(CLIP_NAME))
    engine().service<engine::AudioSystem>().play(*clip, 1.0f, false);
  auto* rt = object().getComponent<engine::RectTransform>();
  if (!rt || !object().activeInHierarchy()) return;
  // Must come before restX is read: taken in the middle of a swing, the position would become the
  // new resting place and the element would drift with repeated taps.
  settle();
  restX = rt->anchoredPosition().x;
  shaken = true;
  // One value runs 0 to 1; the element swings about its resting x, less at every swing.
  auto phase = std::make_shared<float>(0.0f);
  const float rest = restX;
  // Calmer with the reduced-flashes option.
  const float units = SHAKE_UNITS * engine().service<engine::FlashSettings>().swing();
  shake = engine()
              .service<engine::TweenSystem>()
              .to(
                  object(), [phase] { return *phase; },
                  [phase, rt, rest, units](float t) {
                    *phase = t;
                    // Four full sine waves under a straight fade. With 18 units the first peak, at
                    // t = 1/16, is 18 x 0.9375, about 16.9; the last one to the right, at t =
                    // 13/16, is about 3.4, and t = 1 ends at rest.
                    const float swing = std::sin(t * SHAKE_SWINGS * 2.0f * 3.14159265f) * (1.0f - t);
                    rt->setAnchoredPosition({rest + units * swing, rt->anchoredPosition().y});
                  },
                  1.0f, SHAKE_SECONDS)
              .setEase(engine::Ease::Linear)
              .setRealTime(true)
              .onComplete([h = engine::Handle<RefusedTap>(this)] {
                // The handle is tested because the component may be gone by the time the tween
                // completes.
                if (h) h->settle();
              });
}

void RefusedTap::onDisable() { settle(); }

}  // namespace game
