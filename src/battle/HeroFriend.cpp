/*
 * Fires power-1 bullets from a pool on an endless routine. start fills the pool first and then
 * starts the routine, which calls SingleShot after a random wait and then once every shotTerm
 * seconds. StopShot ends the routine and clears its handle, so that StartShot can begin a new one.
 */
#include "battle/HeroFriend.h"

#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void HeroFriend::start() {
  SimplePool::Preload(bulletTemplate.get(), PRELOAD_BULLETS);
  StartShot();
}

void HeroFriend::StartShot() {
  // Two routines at once would double the rate of fire, so a call while one is running changes
  // nothing.
  if (shotCorutine && engine().routines().running(shotCorutine)) return;
  shotCorutine = startRoutine(shotRoutine());
}

void HeroFriend::StopShot() {
  stopRoutine(shotCorutine);
  shotCorutine = {};
}

engine::Routine HeroFriend::shotRoutine() {
  // The random first wait keeps friends that start in the same frame from firing in step.
  co_await engine::WaitSeconds{engine().random().range(0.0f, 1.0f)};
  for (;;) {
    SingleShot(false);
    co_await engine::WaitSeconds{shotTerm};
  }
}

void HeroFriend::SingleShot(bool /*bCheckTerm*/) {
  engine::Object* aim = aimPoint.get();
  engine::Object* bullet = SimplePool::Spawn(bulletTemplate.get(), aim ? aim->position() : object().position(), 0.0f);
  if (!bullet) return;
  if (auto* b = bullet->getComponent<SimpleBullet>()) b->_Power = 1;
  if (engine::log::debugEnabled())
    engine::log::debug("herofriend id -->" + std::to_string(friendID) + ", bullet " + bullet->name());
}

void HeroFriend::declare(engine::Fields& f) {
  f.value("bulletTemplate", bulletTemplate);
  f.ref("aimPoint", aimPoint);
  f.value("friendID", friendID);
  f.value("friendCode", friendInfo.code);
  f.value("friendPower", friendInfo.power);
}

}  // namespace game
