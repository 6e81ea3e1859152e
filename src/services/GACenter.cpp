/*
 * Turns category and action pairs into named analytics events and passes them to the service.
 * CheckDependency opens the gate: its answer counts the session, sets passDependency, sends the
 * session-start events and starts the remote configuration fetch. The log calls return early while
 * passDependency is false, whereas user properties and flushes go straight to the service.
 * Initialize must run first, since it creates the service the other calls use.
 */
#include "services/GACenter.h"

#include <nlohmann/json.hpp>

#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalAnalytics.h"
#include "services/BrisvaleRemoteConfig.h"

namespace game {

namespace Brisvale {
namespace {

std::unique_ptr<sdk::AnalyticsService>& pendingService() {
  static std::unique_ptr<sdk::AnalyticsService> service;
  return service;
}

// A handed-in service is used once, as the move leaves the holder empty. Without an engine, a
// local service with a default configuration keeps service_ non-null.
std::unique_ptr<sdk::AnalyticsService> makeService() {
  if (pendingService()) return std::move(pendingService());
  if (engine::Engine::hasCurrent()) return sdk::LocalAnalytics::fromEngine(engine::Engine::current());
  engine::log::warning("analytics: no engine is running; analytics stays silent");
  return std::make_unique<sdk::LocalAnalytics>(sdk::LocalAnalytics::Config{});
}

}  // namespace

void GACenter::UseServiceOnCreation(std::unique_ptr<sdk::AnalyticsService> service) {
  pendingService() = std::move(service);
}

// The listeners capture this, so the singleton has to stay alive as long as the app can call them.
// Without an engine none are registered, and flushing depends on direct calls to OnFocusLost or
// OnQuit.
void GACenter::Initialize() {
  Singleton::Initialize();
  service_ = makeService();
  if (engine::Engine::hasCurrent()) {
    auto& app = engine::Engine::current().app();
    // The batch goes out when the app loses focus or quits, as the session state is saved then.
    app.addFocusListener([this](bool focused) {
      if (!focused) OnFocusLost();
    });
    app.addQuitListener([this] { OnQuit(); });
  }
}

// The enumerators skip 3, so a cast value of 3 falls through the switch to the empty name, and
// EventName would then give "_" plus the action.
std::string GACenter::CategoryName(CATEGORY category) {
  switch (category) {
    case UI: return "UI";
    case ADS: return "ADS";
    case GAME: return "GAME";
    case ITEM: return "ITEM";
    case SESSION: return "SESSION";
    case SYSTEM: return "SYSTEM";
    case PROGRESS: return "PROGRESS";
    case FIRST: return "FIRST";
    case RATE: return "RATE";
    case TEAM: return "TEAM";
    case PROLOGUE: return "PROLOGUE";
    case GPG: return "GPG";
  }
  return {};
}

std::string GACenter::EventName(CATEGORY category, const std::string& action) {
  return CategoryName(category) + "_" + action;
}

void GACenter::CheckDependency() {
  if (passDependency || checkPending_) return;
  // Set before the call, because an answer given during the call clears it; setting it afterwards
  // would leave it stuck and block later checks.
  checkPending_ = true;
  service_->checkAndFixDependencies([this](sdk::AnalyticsService::DependencyStatus status,
                                           const std::string& detail) { OnDependencyAnswer(status, detail); });
}

// The order matters on success. The session is counted first because the start log reads that
// count, and passDependency is set before SendStartSessionLog, which would otherwise return
// without sending.
void GACenter::OnDependencyAnswer(sdk::AnalyticsService::DependencyStatus status, const std::string& detail) {
  checkPending_ = false;
  if (status != sdk::AnalyticsService::DependencyStatus::Available) {
    passDependency = false;
    engine::log::error("analytics: dependencies not available (" + detail + "); no events this run");
    return;
  }
  GameProperty::Instance().AddSessionCount();
  service_->initializeApp();
  passDependency = true;
  SendStartSessionLog();
  BrisvaleRemoteConfig::Instance().FetchAndActivate();
}

// Sends at most once per instance, guarded by bSendStartSessionLog. A session count of 1 produces
// only SESSION_FIRST_START; later sessions send SESSION_START with the player's progress.
void GACenter::SendStartSessionLog() {
  if (!passDependency || bSendStartSessionLog) return;
  auto& property = GameProperty::Instance();
  const int maxLevel = property.GetMaxLevel();
  service_->setUserProperty("LV", std::to_string(maxLevel));
  const int n = property.GetSessionCount();
  if (n == 1) {
    service_->logEvent(EventName(SESSION, "FIRST_START"));
  } else {
    const std::int64_t tigerOil = property.GetRuviOil();
    const std::int64_t rankingPoint = property.GetRankingPoint();
    service_->logEvent(EventName(SESSION, "START"), {Parameter("session", std::int64_t{n}),
                                                     Parameter("level_s", std::to_string(maxLevel)),
                                                     Parameter("tigerOil", tigerOil),
                                                     Parameter("rankingPoint", rankingPoint)});
    // Sessions 2 to 9 get an additional event with the number in its name: session 3 sends
    // SESSION_3_DETAIL, session 10 sends only SESSION_START. The level goes out as an integer
    // here, but as text in level_s above.
    if (n <= 9)
      service_->logEvent(EventName(SESSION, std::to_string(n) + "_DETAIL"),
                         {Parameter("maxStage", std::int64_t{maxLevel}), Parameter("tigerOil", tigerOil),
                          Parameter("rankingPoint", rankingPoint)});
  }
  bSendStartSessionLog = true;
}

void GACenter::LogEvent(CATEGORY category, const std::string& action) {
  if (!passDependency) return;
  service_->logEvent(EventName(category, action));
}

void GACenter::LogEventWithValue(CATEGORY category, const std::string& action, const std::string& param,
                                 int value) {
  // The cast fixes the parameter's type at 32 bits for the service call.
  if (!passDependency) return;
  service_->logEvent(EventName(category, action), param, static_cast<std::int32_t>(value));
}

void GACenter::LogEventWithString(CATEGORY category, const std::string& action, const std::string& param,
                                  const std::string& value) {
  if (!passDependency) return;
  service_->logEvent(EventName(category, action), param, value);
}

void GACenter::LogEventWithParams(CATEGORY category, const std::string& action,
                                  const std::vector<Parameter>& parames) {
  if (!passDependency) return;
  service_->logEvent(EventName(category, action), parames);
}

// The name skips EventName and gets no category prefix, but the dependency gate still applies.
void GACenter::LogEmbededEvent(const std::string& name) {
  if (!passDependency) return;
  service_->logEvent(name);
}

void GACenter::LogUnlockAchivementEvent(const std::string& achivementID) {
  if (!passDependency) return;
  // The event name is fixed, while the parameter name comes from the service in use.
  service_->logEvent("unlock_achievement", service_->achievementIdParameterName(), achivementID);
}

// Not gated by passDependency, so a property set before the check has passed still reaches the
// service.
void GACenter::SetUserProperty(const std::string& name, const std::string& value) {
  service_->setUserProperty(name, value);
}

void GACenter::OnFocusLost() { service_->flush(); }

void GACenter::OnQuit() { service_->flush(); }

// Only the local service offers a readable record. With another implementation, or before a
// service exists, the cast yields null and the result is an empty array.
nlohmann::json GACenter::LoggedEvents() const {
  if (auto* local = dynamic_cast<const sdk::LocalAnalytics*>(service_.get())) return local->loggedEvents();
  return nlohmann::json::array();
}

}  // namespace Brisvale

}  // namespace game
