/*
 * Links the enemy's animation states back to the game. Enemy raises the damage and death flags,
 * the animator changes state, and the callbacks here lower the flag and carry out what belongs to
 * that moment. State and parameter names are matched as plain text, so they must stay equal to
 * those in the animator's data.
 */
#include "battle/EnemyStateMachineBehaviour.h"

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleBurst.h"

namespace game {

void EnemyStateMachineBehaviour::onStateEnter(engine::Animator& animator, const std::string& state) {
  if (state == "mob_s_damage") {
    animator.setBool("bDamage", false);
  } else if (state == "mob_s_damage_ruvi") {
    animator.setBool("bRuvyDamage", false);
  } else if (state == "mob_appear") {
    animator.setBool("bAppear", false);
    if (auto* enemy = animator.object().getComponent<Enemy>()) {
      // The refill comes before the gauge is shown, so that it appears full.
      enemy->RefillHp();
      if (engine::Object* root = enemy->hpGaugeRoot.get()) root->setActive(true);
    }
  } else if (state == "mob_boom") {
    animator.setBool("bDead", false);
    if (auto* enemy = animator.object().getComponent<Enemy>())
      if (engine::Object* root = enemy->hpGaugeRoot.get()) root->setActive(false);
  }
}

void EnemyStateMachineBehaviour::onStateExit(engine::Animator& animator, const std::string& state) {
  if (state != "mob_boom") return;
  auto* enemy = animator.object().getComponent<Enemy>();
  GameController* controller = enemy ? enemy->gameController.get() : nullptr;
  // PlayDeadParticle switched this object on at the kill; switching it off lets the next kill
  // activate it anew.
  if (controller)
    if (auto* particle = controller->deadParticle.get()) particle->object().setActive(false);
}

}  // namespace game
