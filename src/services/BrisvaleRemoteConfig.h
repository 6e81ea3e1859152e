#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/JsonBox.h"
#include "foundation/Singleton.h"
#include "sdk/RemoteConfigService.h"

namespace game {

// The tunable values of the game. Other classes read the fields directly at the moment of use;
// they hold the defaults until the once-per-run fetch has been activated (or the values activated
// in an earlier run, which the service keeps).
class BrisvaleRemoteConfig : public Singleton<BrisvaleRemoteConfig> {
 public:
  // Length of one boost, in seconds; read through BoostDurationMinute.
  float BoostDuration = 300.0f;
  // Boss time a continue grants, and the run time of the continue offer's gauge.
  float continueDuration = 4.0f;
  // Factor on the Ruvi-shot power while double power is on.
  float boostRuvyMultiplyer = 1.25f;
  // Highest level a team member can be raised to.
  int teamUpgradeMaxLevel = 10;
  // Stages at which the rating prompt is offered (a JSON array of integers).
  engine::JsonBox Review_terms;
  // Ranking points at which the boss tip and the upgrade tip are shown.
  int bossTipTerm = 3;
  int upgradeTipTerm = 2;

  // BoostDuration in whole minutes, truncated toward zero (5 for 300 s, 0 for 59 s).
  int BoostDurationMinute() const;

  void Initialize() override;
  // Called at app start only so that the singleton exists with its values filled.
  void EmptyFunction() {}
  // Starts the remote fetch and returns at once; on the main thread, once it has finished
  // (whatever the outcome), activates what was fetched and refreshes the fields.
  void FetchAndActivate();
  // Copies the service's current values into the fields. A value that cannot be read as its
  // field's type keeps the field as it was and writes one warning.
  void CacheAllValues();

  // Why a remote value cannot be used for key (not a number, outside its range), empty when it
  // can. The service is handed it, so a refused value is never activated.
  static std::string WhyRefused(const std::string& key, const sdk::RemoteConfigValue& value);

  // The service behind the fields (the local stand-in unless one was handed in before first use).
  sdk::RemoteConfigService& Service() { return *service_; }
  // For tests and tools: the service the next Initialize uses instead of the local stand-in.
  static void UseServiceOnCreation(std::unique_ptr<sdk::RemoteConfigService> service);

  // True while a fetch started by FetchAndActivate has not come back.
  bool FetchPending() const { return fetchPending_; }

 private:
  std::unique_ptr<sdk::RemoteConfigService> service_;
  bool fetchPending_ = false;
};

}  // namespace game
