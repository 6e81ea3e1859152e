/*
 * Compares the saved team and the saved companion levels with the team table and the remote level
 * cap. Findings from both passes gather in one string, and a single warning is logged at the end
 * if there are any. The save document is only read.
 */
#include "battle/SavedTeam.h"

#include <string>

#include "core/CollectionDocument.h"
#include "core/GameDataCenter.h"
#include "engine/core/Log.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/TeamInfoParser.h"

namespace game::SavedTeam {

void WarnIfEdited() {
  const nlohmann::json& root = GameDataCenter::Instance().root;
  const auto& table = TeamInfoParser::Instance().infos;
  std::string problems;
  auto add = [&problems](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
  auto team = root.find("team");
  if (team != root.end() && team->is_array()) {
    if (team->size() > static_cast<std::size_t>(GameDataCenter::MAX_TEAM_SLOT))
      add(std::to_string(team->size()) + " members where at most " + std::to_string(GameDataCenter::MAX_TEAM_SLOT) +
          " fight (the first ones do)");
    // Entries past the slot limit are checked too. An entry that gives no code is reported just
    // like a code the table lacks.
    for (const auto& entry : *team) {
      auto code = CollectionDocument::AsCode(entry);
      if (!code || !table.contains(*code)) add("member " + entry.dump() + " is not in the team table");
    }
  }
  auto levels = root.find("teamLevel");
  const int cap = BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel;
  if (levels != root.end() && levels->is_object()) {
    for (const auto& [key, value] : levels->items()) {
      auto level = CollectionDocument::AsCode(value);
      bool known = false;
      // The saved keys are text, so each table code is compared in its decimal form: code 7
      // matches "7" but not "07".
      for (const auto& [code, info] : table) known = known || std::to_string(code) == key;
      // An unknown companion gets this one finding and its level is not judged. For known ones
      // with a cap of 50, level 50 passes while 51 and 0 are reported.
      if (!known)
        add("level of companion \"" + key + "\", who is not in the team table");
      else if (!level || *level > cap)
        add("companion " + key + " at level " + value.dump() + " above the cap " + std::to_string(cap));
      else if (*level < 1)
        add("companion " + key + " at level " + value.dump() + " below 1");
    }
  }
  if (!problems.empty())
    engine::log::warning("the saved team is not one the game makes, shown as far as it goes and kept as it is: " +
                         problems);
}

}  // namespace game::SavedTeam
