#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/RewardType.h"
#include "engine/core/Component.h"
#include "foundation/SceneSingleton.h"
#include "sdk/RewardedAdNetwork.h"

namespace game {

// Keeps two rewarded ads loaded (a primary and a secondary ad unit of the settings), shows
// whichever is ready when a reward is asked for, refills an ad after it was shown, and hands an
// earned reward to the battle controller, which forwards it to the reward dispatch.
//
// The network's earned-reward and closed events may come from another thread: the kind asked for
// is captured at once, the rest runs on the main thread. One show pays at most one reward; an
// event of an ad that is no longer shown, or a second one, is reported and ignored.
class AdsManager : public SceneSingleton<AdsManager> {
 public:
  using REWARD_TYPE = game::REWARD_TYPE;

  // The kind asked for by the latest Show.
  REWARD_TYPE rewardType = NONE;

  void Show(REWARD_TYPE type);
  void CreateAndLoadRewardedAd(bool bCreate, bool bPrimary);
  void HandleUserEarnedReward(sdk::RewardedAd& sender);
  void HandleRewardedAdClosed(sdk::RewardedAd& sender);
  static std::string GetRewardString(REWARD_TYPE type);

  void start() override;
  void onDestroy() override;
  // For the dump: which ads are ready, how many loads were asked for, the rewards paid.
  void describe(nlohmann::json& out) const override;
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  std::string typeName() const override { return "AdsManager"; }

  // For tests and tools: the network the next ads manager uses instead of the local one.
  static void UseNetworkOnCreation(std::unique_ptr<sdk::RewardedAdNetwork> network);
  sdk::RewardedAdNetwork* Network() const { return network_.get(); }
  sdk::RewardedAd* PrimaryAd() const { return rewardedAd.get(); }
  sdk::RewardedAd* SecondaryAd() const { return secondaryRewardAd.get(); }
  // Rewards paid so far (the dump shows them).
  std::uint64_t RewardsPaid() const { return rewardsPaid_; }

 private:
  void payOnMainThread(sdk::RewardedAd* sender, REWARD_TYPE pending);
  void closedOnMainThread(sdk::RewardedAd* sender);

  std::unique_ptr<sdk::RewardedAdNetwork> network_;
  std::shared_ptr<sdk::RewardedAd> rewardedAd;
  std::shared_ptr<sdk::RewardedAd> secondaryRewardAd;
  std::string primaryUnit_, secondaryUnit_;
  sdk::AdRequest request_;
  // The ad on screen, and whether it has paid.
  sdk::RewardedAd* shown_ = nullptr;
  bool shownPaid_ = false;
  std::uint64_t rewardsPaid_ = 0;
  std::uint64_t loadsAsked_ = 0;
  // Ads replaced while an event of theirs may still be on its way stay alive until it lands.
  std::vector<std::shared_ptr<sdk::RewardedAd>> retired_;
};

}  // namespace game
