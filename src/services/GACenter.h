#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "sdk/AnalyticsParameter.h"
#include "sdk/AnalyticsService.h"

namespace game {

namespace Brisvale {

// The one door through which the game reports analytics events. Nothing is sent until the
// service's dependency check has passed; events asked for before that are dropped, not queued.
class GACenter : public Singleton<GACenter> {
 public:
  // Event category; the event name is the enumerator's name, "_" and the action text.
  enum CATEGORY : int {
    UI = 0,
    ADS = 1,
    GAME = 2,
    ITEM = 4,
    SESSION = 5,
    SYSTEM = 6,
    PROGRESS = 7,
    FIRST = 8,
    RATE = 9,
    TEAM = 10,
    PROLOGUE = 11,
    GPG = 12,
  };
  using Parameter = sdk::AnalyticsParameter;

  // False until the service reported its dependencies available; every log call does nothing then.
  bool passDependency = false;

  void Initialize() override;

  // Run when the battle scene starts; a no-op once passed. On success: counts the session, sends
  // the session-start events and starts the remote configuration fetch, once per run.
  void CheckDependency();
  void SendStartSessionLog();

  void LogEvent(CATEGORY category, const std::string& action);
  void LogEventWithValue(CATEGORY category, const std::string& action, const std::string& param, int value);
  void LogEventWithString(CATEGORY category, const std::string& action, const std::string& param,
                          const std::string& value);
  void LogEventWithParams(CATEGORY category, const std::string& action, const std::vector<Parameter>& parames);
  // An event named exactly name, without category ("tutorial_complete").
  void LogEmbededEvent(const std::string& name);
  void LogUnlockAchivementEvent(const std::string& achivementID);

  // The user property "LV" after a boss win goes straight to the service, as at session start.
  void SetUserProperty(const std::string& name, const std::string& value);

  // Writes the batched lines out; the engine's focus-loss and quit notices call these too.
  void OnFocusLost();
  void OnQuit();

  // "UI" for UI and so on; empty for a value that is not a category.
  static std::string CategoryName(CATEGORY category);
  // CategoryName + "_" + action (GAME, "kill_mob" -> GAME_kill_mob).
  static std::string EventName(CATEGORY category, const std::string& action);

  // Events logged so far in this run, with parameters, for the automation dump.
  nlohmann::json LoggedEvents() const;

  sdk::AnalyticsService& Service() { return *service_; }
  // For tests and tools: the service the next Initialize uses instead of the local stand-in.
  static void UseServiceOnCreation(std::unique_ptr<sdk::AnalyticsService> service);

 private:
  void OnDependencyAnswer(sdk::AnalyticsService::DependencyStatus status, const std::string& detail);

  bool bSendStartSessionLog = false;
  // A check is on its way; asking again before it answers would count the session twice.
  bool checkPending_ = false;
  std::unique_ptr<sdk::AnalyticsService> service_;
};

}  // namespace Brisvale

}  // namespace game
