#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "battle/TweenDamage.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Object.h"
#include "tables/UpgradeInfo.h"

namespace engine {
class Animator;
}

namespace game {

class GameController;
class Hero;

// The target of every shot: the normal mob, or (with bBoss) the boss of a challenge. Takes normal
// and Ruvi hits, pays silver in proportion to the damage, and on death settles the kill. The life
// of a normal mob (appear, die, explode, appear again) is driven by its animator through
// EnemyStateMachineBehaviour.
class Enemy : public engine::Cloneable<Enemy> {
 public:
  static constexpr const char* ENEMY_TAG = "Enemy";

  // The mob picture; the sprite renderer on this object.
  engine::SpriteRenderer* avatorSR = nullptr;
  // Boss only: the silhouette drawn under the boss (scene).
  engine::Ref<engine::SpriteRenderer> silhouetteSR;
  // Front bar of the hit-point gauge (x scale = remaining fraction) and its trailing bar (scene).
  engine::Ref<engine::Object> hpGauge;
  engine::Ref<engine::Object> hpGaugeInter;
  // Boss time gauge: only its tweens are stopped when normal play resumes (scene).
  engine::Ref<engine::Object> timeGauge;
  // Container of the gauge, shown while the mob is alive (scene).
  engine::Ref<engine::Object> hpGaugeRoot;
  bool bBoss = false;
  int maxHp = 100;
  // May go below 0.
  int hp = 0;
  int enemyLevel = 1;
  // Floating numbers of normal and Ruvi hits (scene).
  engine::Ref<TweenDamage> damageTween;
  engine::Ref<TweenDamage> ruviDamageTween;
  // The upgrade row of the stage, taken each time the enemy becomes active.
  UpgradeInfo upgradeInfo;
  // Boss only: a mask that grows as the boss loses hit points (scene).
  engine::Ref<engine::Object> bossMaskSprite;
  // The battle controller (scene).
  engine::Ref<GameController> gameController;
  // While set, hits show no floating number (a panel covers the enemy).
  bool notShowDamgeTween = false;

  void awake() override;
  void onEnable() override;

  void OnDamage(int damage);
  void OnRuvyDamage(int damage);
  // Restores a mob; the animator calls it when the mob appears.
  void RefillHp();
  // A new mob: a random level among the five up to the stage.
  void ChangeRandomAvator();
  // The level from the stage alone (the boss of stage s shows mob s + 1).
  void ChangeAvator();
  // A full-screen panel covers (true) or uncovers the battle.
  void HideForPanel(bool bHide);

  engine::Animator* animatorComponent() const { return animator; }
  void declare(engine::Fields& f) override;
  void describe(nlohmann::json& out) const override;
  std::string typeName() const override { return "Enemy"; }

 private:
  void Hit(int damage, bool ruvi);
  void OnDead();
  void ShowPicture();
  // Has the pictures of the mobs that can come next decoded ahead, so that none costs a frame.
  void PrefetchNextPictures() const;

  engine::Animator* animator = nullptr;
  int idDamage = -1;
  int idRuvyDamage = -1;
  engine::Handle<Hero> hero;
  // The names asked for, kept from kill to kill so that asking again allocates nothing.
  mutable std::vector<std::string> nextPictureNames;
};

}  // namespace game
