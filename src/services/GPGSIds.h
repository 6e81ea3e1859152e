#pragma once
#include <string>

namespace game {

// The game's entries on the games service. Their identifiers are settings
// (services.games_service.ids in settings.json); an entry the settings lack is its own name.
struct GPGSIds {
  static std::string ById(const std::string& name);

  static std::string leaderboard_best_score() { return ById("leaderboard_best_score"); }
  static std::string achievement_ruvi_ruvi() { return ById("achievement_ruvi_ruvi"); }
  static std::string achievement_become_a_monster_killer() { return ById("achievement_become_a_monster_killer"); }
  static std::string achievement_become_an_elite_killer() { return ById("achievement_become_an_elite_killer"); }
  static std::string achievement_become_god_of_tab_skill() { return ById("achievement_become_god_of_tab_skill"); }
  static std::string achievement_finally_kill_the_bald_blue_dragon() {
    return ById("achievement_finally_kill_the_bald_blue_dragon");
  }
  static std::string achievement_awakening_to_fashion() { return ById("achievement_awakening_to_fashion"); }
  static std::string achievement_indomitable_will_power() { return ById("achievement_indomitable_will_power"); }
  static std::string achievement_tigers_roaring() { return ById("achievement_tigers_roaring"); }
};

}  // namespace game
