#pragma once
#include "foundation/Singleton.h"

namespace game {

// Converts a save written by an earlier version (upgrade levels on a third of today's scale, no
// kill counter) once per install. The intro scene runs it at start.
class MigrationCenter : public Singleton<MigrationCenter> {
 public:
  static constexpr int CURRENT_MIGRATION_NUMBER = 1;

  // Does nothing once the save records a migration; otherwise converts, reloads the session,
  // records the migration and flushes.
  void DoMigrate();

 private:
  friend class Singleton<MigrationCenter>;
  MigrationCenter() = default;
};

}  // namespace game
