/*
 * Sends a pooled bullet upward through its physics body and ends its flight in one of two ways:
 * contact with an object tagged Enemy, or rising above despawnHeight. Both return it through
 * SimplePool, and onEnable sets the speed again when it is next activated.
 */
#include "battle/SimpleBullet.h"

#include "battle/Enemy.h"
#include "battle/SimplePool.h"
#include "engine/core/Object.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/TriggerCollider.h"

namespace game {

void SimpleBullet::onEnable() {
  if (auto* body = object().getComponent<engine::Body2D>()) body->setVelocity({0.0f, _Speed});
}

void SimpleBullet::update() {
  if (object().position().y > despawnHeight) SimplePool::Despawn(&object());
}

void SimpleBullet::onTriggerEnter(engine::TriggerCollider& other) {
  if (!object().activeInHierarchy()) return;  // already consumed by an earlier contact this step
  engine::Object& target = other.object();
  if (target.tag() != "Enemy") return;
  if (auto* enemy = target.getComponent<Enemy>()) {
    if (bRuvi)
      enemy->OnRuvyDamage(_Power);
    else
      enemy->OnDamage(_Power);
  }
  // The bullet is used up by the tag alone, even when the target carries no Enemy component to
  // take the damage.
  SimplePool::Despawn(&object());
}

}  // namespace game
