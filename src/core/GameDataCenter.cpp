/*
 * Owns the player's collection as one JSON document and answers questions about costumes, team and
 * companion levels straight from it. Initialize() loads the document or starts a fresh one; the
 * methods that change it edit root and then call Store(), which writes the whole text back through
 * GameProperty. The readers check the type of what they find, because an edited save can hold any
 * JSON under these names. The four bonus percents are derived from the owned costumes and are not
 * saved, so they have to be summed again whenever the costumes change.
 */
#include "core/GameDataCenter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/CollectionDocument.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tables/CostumeInfoParser.h"

namespace game {

using nlohmann::json;

GameDataCenter::GameDataCenter() : root(*document_) {}
GameDataCenter::~GameDataCenter() = default;

void GameDataCenter::Initialize() {
  Singleton<GameDataCenter>::Initialize();
  std::string text = GameProperty::Instance().GameDataJsonString();
  std::optional<json> doc;
  // Empty text is what a missing entry or a failed digest reads as; both lead to a fresh
  // collection without the warning below.
  if (!text.empty()) {
    doc = CollectionDocument::Parse(text);
    if (!doc) {
      // Only an edited save can hold this; keep the text rather than lose it with the next store.
      engine::log::warning("the saved collection is not a JSON object; starting a fresh one (the old "
                           "text is kept under " + std::string(DAMAGED_DOCUMENT_KEY) + ")");
      engine::Engine::current().settings().setString(DAMAGED_DOCUMENT_KEY, text);
    }
  }
  if (doc) {
    root = std::move(*doc);
  } else {
    root = json::object();
    root["costume"] = json::array({FIRST_COSTUME});
    Store();
  }
  // Team and levels are created together, in memory only; they reach the save with the next
  // Store().
  if (!root.contains("team")) {
    root["team"] = json::array();
    root["teamLevel"] = json::object();
  }
  CalculatePlusPercents();
}

void GameDataCenter::Store() {
  // Replaces the text and its digest in the settings but does not flush; the disk copy follows
  // with a later flush, such as the one in GameCenter::Save().
  GameProperty::Instance().SetGameDataJsonString(CollectionDocument::Write(root));
}

bool GameDataCenter::ArrayContains(const char* key, int code) const {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) return false;
  // An element that is not a number gives an empty optional, which never equals code, so it is
  // passed over.
  for (const auto& e : *it)
    if (CollectionDocument::AsCode(e) == code) return true;
  return false;
}

bool GameDataCenter::ContainCostume(int code) const { return ArrayContains("costume", code); }

void GameDataCenter::AddCostume(int code) {
  if (ContainCostume(code)) return;
  // operator[] adds a null when the name is missing, so the array test below covers both a missing
  // entry and one of the wrong type.
  json& costumes = root["costume"];
  if (!costumes.is_array()) costumes = json::array();
  costumes.push_back(code);
  Store();
  CalculatePlusPercents();
}

bool GameDataCenter::ContainTeam(int code) const { return ArrayContains("team", code); }

int GameDataCenter::NumTeam() const {
  auto it = root.find("team");
  return it != root.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

std::vector<int> GameDataCenter::TeamCodes() const {
  std::vector<int> codes;
  auto it = root.find("team");
  if (it == root.end() || !it->is_array()) return codes;
  // Elements without an int value are left out, so the list can be shorter than NumTeam(), which
  // counts every element.
  for (const auto& e : *it)
    if (auto code = CollectionDocument::AsCode(e)) codes.push_back(*code);
  return codes;
}

void GameDataCenter::AddTeam(int code) {
  if (NumTeam() >= MAX_TEAM_SLOT) return;
  json& team = root["team"];
  if (!team.is_array()) team = json::array();
  team.push_back(code);
  Store();
}

void GameDataCenter::RemoveTeam(int code) {
  auto it = root.find("team");
  if (it != root.end() && it->is_array()) {
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (CollectionDocument::AsCode((*it)[i]) == code) {
        it->erase(i);
        // Stops at the first match, so a second entry with the same code keeps its place; later
        // entries move down one slot.
        break;
      }
    }
  }
  Store();
}

// Levels are looked up by the code in decimal text. A missing table, a missing entry and a value
// that is no int all read as level 1.
int GameDataCenter::GetTeamLevel(int code) const {
  auto levels = root.find("teamLevel");
  if (levels == root.end() || !levels->is_object()) return 1;
  auto entry = levels->find(std::to_string(code));
  if (entry == levels->end()) return 1;
  return CollectionDocument::AsCode(*entry).value_or(1);
}

void GameDataCenter::AddTeamLevel(int code) {
  int level = GetTeamLevel(code);
  // A companion without an entry counts as level 1, so its first raise writes 2. At INT_MAX the
  // level stays put instead of overflowing.
  int next = level < INT_MAX ? level + 1 : level;
  json& levels = root["teamLevel"];
  if (!levels.is_object()) levels = json::object();
  levels[std::to_string(code)] = next;
  Store();
}

int GameDataCenter::GetTeamPower(const TeamInfo& teamInfo) const { return PowerOf(teamInfo, GetTeamLevel(teamInfo.code)); }

int GameDataCenter::GetFightingTeamLevel(int code, int maxLevel) const {
  // The upper bound is raised to at least 1 because std::clamp needs its bounds in order. A saved
  // level of 250 under a cap of 100 fights at 100; under a cap of 0 it fights at 1.
  return std::clamp(GetTeamLevel(code), 1, std::max(1, maxLevel));
}

int GameDataCenter::GetTeamPower(const TeamInfo& teamInfo, int maxLevel) const {
  return PowerOf(teamInfo, GetFightingTeamLevel(teamInfo.code, maxLevel));
}

int GameDataCenter::PowerOf(const TeamInfo& teamInfo, int level) {
  // Wide arithmetic: the same numbers for every real level, no overflow for an edited one.
  std::int64_t levelsAbove = static_cast<std::int64_t>(level) - 1;
  // With basePower 25 at level 4 this is 25 * 3 = 75; a tenth is 7.5, cut to 7, for a power of 32.
  // Cutting at each level would give 25 + 2 + 2 + 2 = 31.
  std::int64_t raised = teamInfo.basePower * levelsAbove;
  float tenth = static_cast<float>(raised) * 0.1f;
  double power = static_cast<double>(teamInfo.basePower) + std::trunc(static_cast<double>(tenth));
  // Clamped while still a double, since casting a value beyond the int range is undefined.
  return static_cast<int>(std::clamp(power, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Sums from zero on each call, so repeated calls do not pile up. The reset comes before the early
// return so that a document without a costume list ends with no bonuses.
void GameDataCenter::CalculatePlusPercents() {
  normalPlusPercent = 0;
  ruviPlusPercent = 0;
  ruviProbabilityPlusPercent = 0;
  bonusCoinPlusPercent = 0;
  auto costumes = root.find("costume");
  if (costumes == root.end() || !costumes->is_array()) return;
  const CostumeInfoParser& table = CostumeInfoParser::Instance();
  for (const auto& element : *costumes) {
    auto code = CollectionDocument::AsCode(element);
    const CostumeInfo* info = code ? table.infos.find(*code) : nullptr;
    if (!info) {
      // A costume the current table no longer has: it brings no bonus, and the save stays intact.
      engine::log::warning("owned costume " + element.dump() + " is not in the costume table");
      continue;
    }
    // One costume can carry several effects, and those of the same type add up: 10 and 5 on ATTACK
    // make 15.
    for (const auto& [type, percent] : info->affects) {
      switch (type) {
        case CostumeInfo::ATTACK:
          normalPlusPercent += percent;
          break;
        case CostumeInfo::RUVI_ATTACK:
          ruviPlusPercent += percent;
          break;
        case CostumeInfo::RUVI_PROB:
          ruviProbabilityPlusPercent += percent;
          break;
        case CostumeInfo::BONUS_COIN:
          bonusCoinPlusPercent += percent;
          break;
        default:
          break;
      }
    }
  }
}

// Shows the sums as CalculatePlusPercents() last left them. The color tags are part of the text,
// and each line, the last included, ends in a line break.
std::string GameDataCenter::GetAffectString() const {
  std::string out;
  out += CostumeInfo::ConvertToString(CostumeInfo::ATTACK) + "<color=#6af2ebff> +" +
         std::to_string(normalPlusPercent) + "%</color>\n";
  out += CostumeInfo::ConvertToString(CostumeInfo::RUVI_ATTACK) + "<color=#6bf2ebff> +" +
         std::to_string(ruviPlusPercent) + "%</color>\n";
  out += CostumeInfo::ConvertToString(CostumeInfo::RUVI_PROB) + "<color=#6bf2ebff> +" +
         std::to_string(ruviProbabilityPlusPercent) + "%</color>\n";
  out += CostumeInfo::ConvertToString(CostumeInfo::BONUS_COIN) + "<color=#6bf2ebff> +" +
         std::to_string(bonusCoinPlusPercent) + "%</color>\n";
  return out;
}

}  // namespace game
