/*
 * Keeps a primary and a secondary rewarded ad loaded, shows one on request and pays the reward it
 * earns. The ads call the two handlers, which post to the engine; the posted steps compare the
 * sender with shown_ to decide whether the event counts. Closing the shown ad puts a freshly
 * loaded one in its slot. Settings, network and ads are set up in start, so nothing can be shown
 * before it has run.
 */
#include "services/AdsManager.h"

#include "core/Hooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalAdNetwork.h"
#include "sdk/ServiceSettings.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"

namespace game {
using Brisvale::GACenter;

namespace {
// A function-local static is built on first use, so a network can be handed in before any manager
// exists.
std::unique_ptr<sdk::RewardedAdNetwork>& pendingNetwork() {
  static std::unique_ptr<sdk::RewardedAdNetwork> network;
  return network;
}
// With four retired ads held, retiring a fifth releases the oldest.
constexpr std::size_t kRetiredKept = 4;
}  // namespace

void AdsManager::UseNetworkOnCreation(std::unique_ptr<sdk::RewardedAdNetwork> network) {
  pendingNetwork() = std::move(network);
}

std::string AdsManager::GetRewardString(REWARD_TYPE type) {
  switch (type) {
    case BOOST_AUTO_ATTACK: return "autoshot";
    case BOOST_DOUBLE_POWER: return "powerup";
    case BOOST_DOUBLE_COIN: return "boostCoin";
    case SUPER_BOOST: return "superboost";
    case CONTINUE: return "continue";
    default: return "undefined";
  }
}

// Unit names and test devices are read first because the two loads at the end use them. A missing
// or non-array device entry leaves the request without test devices.
void AdsManager::start() {
  auto& settings = engine().service<sdk::ServiceSettings>();
  primaryUnit_ = settings.text("ads.primary_ad_unit", "local-rewarded-primary");
  secondaryUnit_ = settings.text("ads.secondary_ad_unit", "local-rewarded-secondary");
  request_ = {};
  if (const auto& devices = settings.node("ads.test_devices"); devices.is_array())
    for (const auto& d : devices)
      if (d.is_string()) request_.testDevices.push_back(d.get<std::string>());
  // Moving the handed-in network out empties the holder, so a later start falls back to the local
  // one unless another is supplied.
  network_ = pendingNetwork() ? std::move(pendingNetwork()) : sdk::LocalAdNetwork::fromEngine(engine());
  network_->initialize([] {});
  CreateAndLoadRewardedAd(true, true);
  CreateAndLoadRewardedAd(true, false);
}

void AdsManager::onDestroy() {
  // The ads go before the network that made them.
  rewardedAd.reset();
  secondaryRewardAd.reset();
  retired_.clear();
  network_.reset();
}

// With bCreate false an existing ad object is asked to load again and keeps its handlers; an empty
// slot gets a new ad either way.
void AdsManager::CreateAndLoadRewardedAd(bool bCreate, bool bPrimary) {
  if (!network_) return;
  std::shared_ptr<sdk::RewardedAd>& slot = bPrimary ? rewardedAd : secondaryRewardAd;
  if (!slot || bCreate) {
    if (slot) {
      // While the old ad is held, its address cannot be reused, so a late event of it cannot be
      // mistaken for one of its replacement.
      retired_.push_back(std::move(slot));
      if (retired_.size() > kRetiredKept) retired_.erase(retired_.begin());
    }
    slot = network_->createRewardedAd(bPrimary ? primaryUnit_ : secondaryUnit_);
    slot->onUserEarnedReward = [this](sdk::RewardedAd& sender) { HandleUserEarnedReward(sender); };
    slot->onClosed = [this](sdk::RewardedAd& sender) { HandleRewardedAdClosed(sender); };
  }
  slot->load(request_);
  ++loadsAsked_;
}

// loadsAsked counts requests, not successes: 2 after start, 3 once a shown ad has closed and been
// replaced.
void AdsManager::describe(nlohmann::json& out) const {
  out["rewardType"] = static_cast<int>(rewardType);
  out["primaryLoaded"] = rewardedAd && rewardedAd->isLoaded();
  out["secondaryLoaded"] = secondaryRewardAd && secondaryRewardAd->isLoaded();
  out["loadsAsked"] = loadsAsked_;
  out["rewardsPaid"] = rewardsPaid_;
}

// The primary ad wins when both are loaded. With neither ready, the player is told so and loading
// is asked for again on the existing objects.
void AdsManager::Show(REWARD_TYPE type) {
  rewardType = type;
  sdk::RewardedAd* chosen = nullptr;
  if (rewardedAd && rewardedAd->isLoaded())
    chosen = rewardedAd.get();
  else if (secondaryRewardAd && secondaryRewardAd->isLoaded())
    chosen = secondaryRewardAd.get();
  if (chosen) {
    GACenter::Instance().LogEvent(GACenter::ADS, "show");
    // Set before show(), so that an event raised during the call already finds its ad recorded
    // here.
    shown_ = chosen;
    shownPaid_ = false;
    chosen->show();
    return;
  }
  GACenter::Instance().LogEvent(GACenter::ADS, "ReqRewardAds");
  Hooks::Instance().informText->ShowText("Ad not ready yet...");
  if (!rewardedAd || !rewardedAd->isLoaded()) CreateAndLoadRewardedAd(false, true);
  if (secondaryRewardAd && secondaryRewardAd->isLoaded()) return;
  CreateAndLoadRewardedAd(false, false);
}

// Both handlers may run off the main thread: they only read what they need and post the rest.
void AdsManager::HandleUserEarnedReward(sdk::RewardedAd& sender) {
  // Copied now because another Show could change rewardType before the posted step runs.
  const REWARD_TYPE pending = rewardType;
  sdk::RewardedAd* ad = &sender;
  engine::Handle<AdsManager> self(this);
  engine().post([self, ad, pending] {
    if (AdsManager* m = self.get()) m->payOnMainThread(ad, pending);
  });
}

void AdsManager::HandleRewardedAdClosed(sdk::RewardedAd& sender) {
  sdk::RewardedAd* ad = &sender;
  engine::Handle<AdsManager> self(this);
  engine().post([self, ad] {
    if (AdsManager* m = self.get()) m->closedOnMainThread(ad);
  });
}

void AdsManager::payOnMainThread(sdk::RewardedAd* sender, REWARD_TYPE pending) {
  // shown_ is null after closing, so a reward handled after its ad's closing is not paid either.
  if (sender != shown_ || shownPaid_) {
    engine::log::warning("ads: a reward of " + GetRewardString(pending) +
                         (sender != shown_ ? " came from an ad that is not on the screen" : " came twice for one ad") +
                         "; nothing more is paid");
    return;
  }
  shownPaid_ = true;
  ++rewardsPaid_;
  Hooks::Instance().gameController->ForwardBoostRewardedAction(pending);
  const std::string text = GetRewardString(pending);
  GACenter::Instance().LogEventWithString(GACenter::ADS, "rewarded", "rewardType", text);
  // With BoostDuration at 300 and BOOST_DOUBLE_POWER this logs ADS_rewarded_5min_powerup.
  GACenter::Instance().LogEvent(
      GACenter::ADS,
      "rewarded_" + std::to_string(BrisvaleRemoteConfig::Instance().BoostDurationMinute()) + "min_" + text);
}

void AdsManager::closedOnMainThread(sdk::RewardedAd* sender) {
  if (sender != shown_) {
    engine::log::warning("ads: an ad that is not on the screen reported its closing; ignored");
    return;
  }
  // Cleared before the refill, so a repeated closing of the same ad fails the check above and
  // cannot replace the slot twice.
  shown_ = nullptr;
  if (sender == rewardedAd.get())
    CreateAndLoadRewardedAd(true, true);
  else if (sender == secondaryRewardAd.get())
    CreateAndLoadRewardedAd(true, false);
}

}  // namespace game
