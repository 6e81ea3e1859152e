#include "core/MigrationCenter.h"

#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

void MigrationCenter::DoMigrate() {
  GameProperty& p = GameProperty::Instance();
  if (p.GetMigrationNumber() != 0) return;

  if (int lv = p.GetLvNormalShot(); lv > 1) p.SetLvNormalShot(lv * 3);
  if (int lv = p.GetLvRuviShot(); lv > 1) p.SetLvRuviShot(lv * 3);
  if (int lv = p.GetLvRuviProbability(); lv > 1) p.SetLvRuviProbability(lv * 3);

  // A boss win gave 1000 points and a stage, a normal kill one point: what is left over are the
  // normal kills, plus the starting point.
  if (int points = p.GetRankingPoint(); points > 1)
    p.SetTotalKillMob(points - 1000 * p.GetMaxLevel() + 1000);

  GameCenter::Instance().Refresh();
  p.SetMigrationNumber(CURRENT_MIGRATION_NUMBER);
  // On disk once the intro's first frame is on the screen: the disk's wait (milliseconds on a
  // first start) does not hold up that frame. Until then the migrated values are unsaved changes
  // like any other (a crash in that frame saves them with the session).
  engine::Engine& engine = engine::Engine::current();
  engine.scenes().soonAfterFirstFrame([&engine] {
    if (!engine.settings().flush()) engine::log::warning("the migrated save could not be written to disk");
  });
}

}  // namespace game
