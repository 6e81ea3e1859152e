#include "services/BrisvaleRemoteConfig.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "sdk/LocalRemoteConfig.h"

namespace game {

namespace {

constexpr const char* kDefaultReviewTerms = "[3,6,9,12,20,30,40]";

std::unique_ptr<sdk::RemoteConfigService>& pendingService() {
  static std::unique_ptr<sdk::RemoteConfigService> service;
  return service;
}

// Stands in when there is no engine at all: defaults only, and a fetch that never comes back.
std::unique_ptr<sdk::RemoteConfigService> makeService() {
  if (pendingService()) return std::move(pendingService());
  if (engine::Engine::hasCurrent()) return sdk::LocalRemoteConfig::fromEngine(engine::Engine::current());
  engine::log::warning("remote configuration: no engine is running; only the defaults are used");
  return std::make_unique<sdk::LocalRemoteConfig>(sdk::LocalRemoteConfig::Config{});
}

void keepWithWarning(const char* key, const std::string& why, const std::string& kept) {
  engine::log::warning(std::string("remote configuration: \"") + key + "\" " + why + "; keeping " + kept);
}

// A double that float can hold; a larger one would not narrow to a number at all.
bool readFloat(sdk::RemoteConfigService& service, const char* key, float& field) {
  auto value = service.getValue(key).asDouble();
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
    keepWithWarning(key, "is not a number", std::to_string(field));
    return false;
  }
  field = static_cast<float>(*value);
  return true;
}

// The low 32 bits of a 64-bit integer, as the service hands out integers.
bool readInt(sdk::RemoteConfigService& service, const char* key, int& field) {
  auto value = service.getValue(key).asInt64();
  if (!value) {
    keepWithWarning(key, "is not a whole number", std::to_string(field));
    return false;
  }
  field = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value)));
  return true;
}

bool isArrayOfIntegers(const nlohmann::json& node) {
  if (!node.is_array()) return false;
  for (const auto& item : node)
    if (!item.is_number_integer()) return false;
  return true;
}

}  // namespace

int BrisvaleRemoteConfig::BoostDurationMinute() const {
  // BoostDuration comes from the remote values: a huge one stops at the int limits instead of
  // overflowing the conversion.
  const double minutes = std::trunc(static_cast<double>(BoostDuration) / 60.0);
  if (!(minutes > static_cast<double>(INT_MIN))) return minutes < 0 ? INT_MIN : 0;
  if (minutes >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(minutes);
}

void BrisvaleRemoteConfig::UseServiceOnCreation(std::unique_ptr<sdk::RemoteConfigService> service) {
  pendingService() = std::move(service);
}

void BrisvaleRemoteConfig::Initialize() {
  Singleton::Initialize();
  service_ = makeService();
  // Numeric defaults come from the fields, so they always match the values above.
  service_->setDefaults({
      {"boost_duration", BoostDuration},
      {"review_terms", kDefaultReviewTerms},
      {"boss_tip_term", bossTipTerm},
      {"continue_duration", continueDuration},
      {"upgrade_tip_term", upgradeTipTerm},
      {"boost_ruvy_multiplyer", boostRuvyMultiplyer},
      {"team_upgrade_max_level", teamUpgradeMaxLevel},
  });
  CacheAllValues();
}

void BrisvaleRemoteConfig::FetchAndActivate() {
  fetchPending_ = true;
  service_->fetch([this](bool ok, const std::string& error) {
    fetchPending_ = false;
    if (!ok) engine::log::debug("remote configuration: fetch failed: " + error);
    service_->activate();
    CacheAllValues();
  });
}

void BrisvaleRemoteConfig::CacheAllValues() {
  readFloat(*service_, "boost_duration", BoostDuration);
  readFloat(*service_, "continue_duration", continueDuration);

  auto terms = service_->getValue("review_terms").asString();
  auto parsed = terms ? engine::parseBoundedJson(*terms) : std::nullopt;
  if (parsed && isArrayOfIntegers(*parsed)) {
    Review_terms = std::move(*parsed);
  } else {
    // A bad value activated in an earlier run meets an empty field at start: the rating prompt
    // reads an array, so it gets the built-in stages rather than nothing.
    if (Review_terms.is_null()) Review_terms = nlohmann::json::parse(kDefaultReviewTerms);
    keepWithWarning("review_terms", "is not a JSON array of integers", Review_terms.dump());
  }

  readInt(*service_, "boss_tip_term", bossTipTerm);
  readInt(*service_, "upgrade_tip_term", upgradeTipTerm);
  readFloat(*service_, "boost_ruvy_multiplyer", boostRuvyMultiplyer);
  readInt(*service_, "team_upgrade_max_level", teamUpgradeMaxLevel);
}

}  // namespace game
