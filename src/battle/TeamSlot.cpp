/*
 * Runs one team member's shooting as a routine that fires, waits and repeats. Filling the slot
 * stores the table row, works out the power, enables the component and starts the routine;
 * emptying it undoes this. Each shot takes a bullet from the shared pool and stamps the current
 * power on it.
 */
#include "battle/TeamSlot.h"

#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
#include "core/GameDataCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/TeamInfo.h"

namespace game {

void TeamSlot::start() {
  SimplePool::Preload(bulletTemplate.get(), PRELOAD_BULLETS);
  StartShot();
}

// The handle stays set after its routine has ended by other means than StopShot, so the engine is
// asked as well.
bool TeamSlot::shooting() const { return shotCorutine && engine().routines().running(shotCorutine); }

void TeamSlot::StartShot() {
  if (shooting()) return;
  shotCorutine = startRoutine(shotRoutine());
}

void TeamSlot::StopShot() {
  if (!shotCorutine) return;
  stopRoutine(shotCorutine);
  shotCorutine = {};
}

engine::Routine TeamSlot::shotRoutine() {
  // A random first wait, so that slots filled in the same frame do not fire in step.
  co_await engine::WaitSeconds{engine().random().range(0.0f, 1.0f)};
  // The loop has no exit of its own; it runs until the routine is stopped from outside.
  for (;;) {
    SingleShot(false);
    co_await engine::WaitSeconds{shotTerm};
  }
}

void TeamSlot::SingleShot(bool /*bCheckTerm*/) {
  engine::Object* aim = aimPoint.get();
  // Without an aim point the bullet starts at the slot itself.
  engine::Vec3 at = aim ? aim->position() : object().position();
  engine::Object* bullet = SimplePool::Spawn(bulletTemplate.get(), at, 0.0f);
  if (!bullet) return;
  // A pooled bullet keeps the power of its last shot, so it is written on each spawn.
  if (auto* b = bullet->getComponent<SimpleBullet>()) b->_Power = power;
}

void TeamSlot::SetTeamInfo(const TeamInfo* info) {
  if (info) {
    teamInfo = info;
    // Done before the shooting starts, so the first bullet has the right power. If the slot is
    // already firing, the routine goes on and its next bullet carries the new value.
    CalculatePower();
    // Enabled first: a disabled component cannot start routines.
    setEnabled(true);
    StartShot();
    if (auto* sr = spriteRenderer.get())
      sr->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(info->fullSpriteName + "_f"));
  } else {
    teamInfo = nullptr;
    if (auto* sr = spriteRenderer.get()) sr->setSprite(nullptr);
    setEnabled(false);
    StopShot();
  }
}

// The result is stored, so a later change of level counts only after another call. An empty slot
// keeps its last power.
void TeamSlot::CalculatePower() {
  if (teamInfo)
    power = GameDataCenter::Instance().GetTeamPower(*teamInfo, BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel);
}

void TeamSlot::declare(engine::Fields& f) {
  f.ref("spriteRenderer", spriteRenderer);
  f.ref("aimPoint", aimPoint);
  f.value("bulletTemplate", bulletTemplate);
  f.value("power", power);
}

}  // namespace game
