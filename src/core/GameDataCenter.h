#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonBox.h"
#include "foundation/Singleton.h"
#include "tables/TeamInfo.h"

namespace game {

// What the player has collected: costumes owned, the team and each companion's level, kept as
// one JSON document under "game_data_jsonstring" so one digest guards the whole collection. The
// owned costumes' bonuses are summed into four percents.
class GameDataCenter : public Singleton<GameDataCenter> {
  // What root refers to (declared first: it is made before root is bound to it).
  engine::JsonBox document_;

 public:
  static constexpr int MAX_TEAM_SLOT = 8;
  static constexpr int FIRST_COSTUME = 1001;

  void Initialize() override;

  bool ContainCostume(int code) const;
  // Appends a costume not owned yet, stores the document and sums the bonuses again.
  void AddCostume(int code);
  bool ContainTeam(int code) const;
  int NumTeam() const;
  // The seated companions' codes, slot by slot.
  std::vector<int> TeamCodes() const;
  // Appends while the team has fewer than eight; duplicates are the caller's concern.
  void AddTeam(int code);
  // Removes the first entry equal to code (if any) and stores the document.
  void RemoveTeam(int code);
  // 1 for a companion never levelled.
  int GetTeamLevel(int code) const;
  void AddTeamLevel(int code);
  // basePower plus a tenth of it per level above 1, rounded down once over the total.
  int GetTeamPower(const TeamInfo& teamInfo) const;
  // The level that counts in a fight: the saved one, but never above the level cap (an edited save
  // or a cap lowered later gains nothing beyond it) nor below 1. The document keeps what it holds.
  int GetFightingTeamLevel(int code, int maxLevel) const;
  // The power at that level: what the companion's bullets carry and its row shows.
  int GetTeamPower(const TeamInfo& teamInfo, int maxLevel) const;
  // The same at any level.
  static int PowerOf(const TeamInfo& teamInfo, int level);
  void CalculatePlusPercents();
  // The four-line bonus summary of the costume screen.
  std::string GetAffectString() const;

  // The document: "costume" (codes in the order obtained), "team" (codes in the order joined, at
  // most 8; entry i sits in team slot i), "teamLevel" (code as text -> level).
  nlohmann::json& root;
  int normalPlusPercent = 0;
  int ruviPlusPercent = 0;
  int ruviProbabilityPlusPercent = 0;
  // Only shown; no payout uses it.
  int bonusCoinPlusPercent = 0;

  // Where a stored document that passed its digest but is not a JSON object is kept aside.
  static constexpr const char* DAMAGED_DOCUMENT_KEY = "game_data_jsonstring_damaged";

 private:
  friend class Singleton<GameDataCenter>;
  GameDataCenter();
  ~GameDataCenter() override;

  void Store();
  bool ArrayContains(const char* key, int code) const;
};

}  // namespace game
