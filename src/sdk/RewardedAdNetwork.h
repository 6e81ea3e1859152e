#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// What the game asks of an ads network for rewarded ads. A real network's SDK replaces the local
// one by implementing these two classes.

// What an ad request carries.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// One rewarded ad of an ad unit: loaded once, shown once, then replaced by a fresh one.
class RewardedAd {
 public:
  // Every handler gets the ad itself as the sender. The earned-reward and closed events may come
  // from any thread: a handler must hand its work to the main thread before touching game state.
  std::function<void(RewardedAd& sender)> onLoaded;
  std::function<void(RewardedAd& sender, const std::string& why)> onFailedToLoad;
  std::function<void(RewardedAd& sender)> onUserEarnedReward;
  std::function<void(RewardedAd& sender)> onClosed;

  virtual ~RewardedAd() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows a loaded ad; an ad that is not loaded is not shown.
  virtual void show() = 0;
};

class RewardedAdNetwork {
 public:
  virtual ~RewardedAdNetwork() = default;
  // Once, at start; done runs when the network is ready (nothing needs to wait for it).
  virtual void initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace sdk
