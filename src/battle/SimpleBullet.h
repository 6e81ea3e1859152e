#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Body2D;
}

namespace game {

// A bullet: flies straight up from where it was spawned and hits the enemy's trigger collider.
// On contact with an object tagged "Enemy" it deals its power (a Ruvi hit when bRuvi is set) and
// goes back to its pool; other contacts do nothing. A bullet that leaves the top of the battle
// field without touching anything also goes back, so the pools stay small.
class SimpleBullet : public engine::Cloneable<SimpleBullet> {
 public:
  // Damage of this bullet; the shooter sets it on every spawn.
  int _Power = 1;
  // A Ruvi bullet: Ruvi hit instead of a normal hit.
  bool bRuvi = false;
  // Upward speed, world units per second.
  float _Speed = 10.0f;
  // World height above which the bullet is out of sight and returns to its pool (the screen's top
  // edge is at 9.6 when the camera rests at the origin).
  float despawnHeight = 10.5f;

  void declare(engine::Fields& f) override {
    f.value("_Power", _Power);
    f.value("bRuvi", bRuvi);
    f.value("_Speed", _Speed);
    f.value("despawnHeight", despawnHeight);
  }
  void onEnable() override;
  void update() override;
  void onTriggerEnter(engine::TriggerCollider& other) override;
  std::string typeName() const override { return "SimpleBullet"; }
};

}  // namespace game
