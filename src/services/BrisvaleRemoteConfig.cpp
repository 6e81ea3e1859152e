#include "services/BrisvaleRemoteConfig.h"

#include <climits>
#include <cstdio>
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

std::string number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// What each remote value may be. Beyond these the game would misbehave: a continue of no time
// ends the challenge at once, a huge multiplier overflows the shot's power, a level cap above the
// team table's prices is never reached.
enum class Kind { Float, Int, Stages };
struct Rule {
  const char* key;
  Kind kind;
  double low, high;
  const char* unit;
};
constexpr Rule kRules[] = {
    {"boost_duration", Kind::Float, 1, 86400, " seconds"},
    {"continue_duration", Kind::Float, 1, 60, " seconds"},
    {"boost_ruvy_multiplyer", Kind::Float, 0.1, 10, ""},
    {"team_upgrade_max_level", Kind::Int, 1, 100, ""},
    {"boss_tip_term", Kind::Int, 1, 1000000, ""},
    {"upgrade_tip_term", Kind::Int, 1, 1000000, ""},
    {"review_terms", Kind::Stages, 1, 100, ""},
};
constexpr std::size_t kMaxReviewTerms = 100;

const Rule* ruleOf(const std::string& key) {
  for (const Rule& r : kRules)
    if (key == r.key) return &r;
  return nullptr;
}

std::string outside(const Rule& r) {
  return std::string("it must lie between ") + number(r.low) + " and " + number(r.high) + r.unit;
}

// The low 32 bits of a 64-bit integer, as the service hands out integers.
std::int32_t low32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The stages of a "review_terms" text, or nothing with why.
std::optional<nlohmann::json> stagesOf(const sdk::RemoteConfigValue& value, const Rule& r, std::string& why) {
  auto text = value.asString();
  auto parsed = text ? engine::parseBoundedJson(*text) : std::nullopt;
  if (!parsed || !parsed->is_array()) {
    why = "it is not a JSON array of integers";
    return std::nullopt;
  }
  if (parsed->size() > kMaxReviewTerms) {
    why = "it lists more than " + std::to_string(kMaxReviewTerms) + " stages";
    return std::nullopt;
  }
  for (const auto& item : *parsed) {
    if (!item.is_number_integer()) {
      why = "it is not a JSON array of integers";
      return std::nullopt;
    }
    const double stage = item.is_number_unsigned() ? double(item.get<std::uint64_t>()) : double(item.get<std::int64_t>());
    if (stage < r.low || stage > r.high) {
      why = "each stage " + outside(r).substr(3);
      return std::nullopt;
    }
  }
  return parsed;
}

}  // namespace

std::string BrisvaleRemoteConfig::WhyRefused(const std::string& key, const sdk::RemoteConfigValue& value) {
  const Rule* r = ruleOf(key);
  if (!r) return {};  // not one of ours: never read
  std::string why;
  switch (r->kind) {
    case Kind::Float: {
      auto d = value.asDouble();
      if (!d) return "it is not a number";
      if (!(*d >= r->low && *d <= r->high)) return outside(*r);
      return {};
    }
    case Kind::Int: {
      auto n = value.asInt64();
      if (!n) return "it is not a whole number";
      if (low32(*n) < r->low || low32(*n) > r->high) return outside(*r);
      return {};
    }
    case Kind::Stages:
      stagesOf(value, *r, why);
      return why;
  }
  return {};
}

namespace {

// A value the service hands out that the rules refuse keeps the field as it was (the service
// lets none through; one that gave no check would).
bool readFloat(sdk::RemoteConfigService& service, const char* key, float& field) {
  auto value = service.getValue(key);
  if (auto why = BrisvaleRemoteConfig::WhyRefused(key, value); !why.empty()) {
    keepWithWarning(key, "is refused: " + why, number(field));
    return false;
  }
  field = static_cast<float>(*value.asDouble());
  return true;
}

bool readInt(sdk::RemoteConfigService& service, const char* key, int& field) {
  auto value = service.getValue(key);
  if (auto why = BrisvaleRemoteConfig::WhyRefused(key, value); !why.empty()) {
    keepWithWarning(key, "is refused: " + why, std::to_string(field));
    return false;
  }
  field = low32(*value.asInt64());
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
  service_->setValueCheck(&BrisvaleRemoteConfig::WhyRefused);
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

  std::string why;
  if (auto stages = stagesOf(service_->getValue("review_terms"), *ruleOf("review_terms"), why)) {
    Review_terms = std::move(*stages);
  } else {
    // The rating prompt reads an array, so an empty field gets the built-in stages.
    if (Review_terms->is_null()) Review_terms = nlohmann::json::parse(kDefaultReviewTerms);
    keepWithWarning("review_terms", "is refused: " + why, Review_terms->dump());
  }

  readInt(*service_, "boss_tip_term", bossTipTerm);
  readInt(*service_, "upgrade_tip_term", upgradeTipTerm);
  readFloat(*service_, "boost_ruvy_multiplyer", boostRuvyMultiplyer);
  readInt(*service_, "team_upgrade_max_level", teamUpgradeMaxLevel);
}

}  // namespace game
