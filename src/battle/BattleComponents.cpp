/*
 * Ties the battle's component types to the text names under which the registry knows them, in one
 * pass over a registry that the caller owns. The boost panel and its gauges are registered
 * separately, by RegisterBoostComponents.
 */
#include "battle/BattleComponents.h"

#include "battle/AnimationEndEvent.h"
#include "battle/DeadEffectHolder.h"
#include "battle/EmptyNormalBullet.h"
#include "battle/Enemy.h"
#include "battle/EnemyStateMachineBehaviour.h"
#include "battle/GameController.h"
#include "battle/GaugeController.h"
#include "battle/Hero.h"
#include "battle/RuviStateMachineBehaviour.h"
#include "battle/ScrollableSprite.h"
#include "battle/SimpleBullet.h"
#include "battle/TestSprite.h"
#include "battle/TweenDamage.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// The strings are part of the data format: renaming a class must leave its string as it is, or a
// scene that uses the old name no longer finds it.
void RegisterBattleComponents(engine::ComponentRegistry& registry) {
  registry.add<GameController>("GameController");
  registry.add<Hero>("Hero");
  registry.add<Enemy>("Enemy");
  registry.add<EnemyStateMachineBehaviour>("EnemyStateMachineBehaviour");
  registry.add<RuviStateMachineBehaviour>("RuviStateMachineBehaviour");
  registry.add<SimpleBullet>("SimpleBullet");
  registry.add<EmptyNormalBullet>("EmptyNormalBullet");
  registry.add<TweenDamage>("TweenDamage");
  registry.add<GaugeController>("GaugeController");
  registry.add<ScrollableSprite>("ScrollableSprite");
  registry.add<AnimationEndEvent>("AnimationEndEvent");
  registry.add<TestSprite>("TestSprite");
  registry.add<DeadEffectHolder>("DeadEffectHolder");
}

}  // namespace game
