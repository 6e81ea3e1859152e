#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/RewardedAdNetwork.h"

namespace engine {
class Engine;
}

namespace sdk {

class LocalAdView;

// The ads network on this machine. An ad loads after loadSeconds and is found with the chance
// fillRate; shown, it takes the screen with one of the creatives (LocalAdView) and earns its
// reward after rewardSeconds; closing it before that earns nothing. Every second is one of the
// clock given (the engine's real time), so a headless run never waits on the wall clock.
//
// The earned-reward and closed events come from a thread of the network's own, as a real SDK's
// do; the network waits for the handler to return, so a run stays repeatable.
class LocalAdNetwork : public RewardedAdNetwork {
 public:
  struct Creative {
    std::string sprite;  // a picture of the asset archive
    std::string title;
    std::string text;
  };
  struct Config {
    std::function<double()> clock;
    // A draw in [0, 1) for each load: below fillRate finds an ad.
    std::function<double()> draw;
    double loadSeconds = 1.0;
    double fillRate = 1.0;
    double rewardSeconds = 5.0;
    std::vector<Creative> creatives;
    // Puts a shown ad on the screen; empty in tests, which drive the ad through LocalRewardedAd.
    std::function<void(class LocalRewardedAd& ad)> present;
  };

  explicit LocalAdNetwork(Config config);
  ~LocalAdNetwork() override;

  // From the "ads" service settings, with the engine's real-time clock and random source; shown
  // ads are drawn by LocalAdView on the screen. The network is ticked every frame.
  static std::unique_ptr<LocalAdNetwork> fromEngine(engine::Engine& eng);

  void initialize(std::function<void()> done) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;

  // Completes the loads whose time has come and runs the shown ad's clock; once a frame.
  void tick();

  const Config& config() const { return config_; }
  Config& config() { return config_; }
  double now() const { return config_.clock ? config_.clock() : 0.0; }
  // The ad on screen, or null.
  LocalRewardedAd* showing() const { return showing_; }
  std::uint64_t adsShown() const { return shown_; }

 private:
  friend class LocalRewardedAd;
  void forget(LocalRewardedAd* ad);

  Config config_;
  std::vector<LocalRewardedAd*> ads_;
  // The copy tick walks, kept between frames so that a frame's tick allocates nothing.
  std::vector<LocalRewardedAd*> walking_;
  LocalRewardedAd* showing_ = nullptr;
  std::uint64_t shown_ = 0;
  std::uint64_t loads_ = 0;
};

// An ad of the local network.
class LocalRewardedAd : public RewardedAd {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

  LocalRewardedAd(LocalAdNetwork& network, std::string adUnitId);
  ~LocalRewardedAd() override;

  const std::string& adUnitId() const override { return adUnitId_; }
  void load(const AdRequest& request) override;
  bool isLoaded() const override { return state_ == State::Loaded; }
  void show() override;

  State state() const { return state_; }
  // While showing: seconds until the reward is earned (0 once it is).
  double secondsLeft() const;
  bool rewardEarned() const { return earned_; }
  const LocalAdNetwork::Creative& creative() const { return creative_; }
  const AdRequest& request() const { return request_; }
  // The player closes the ad: before the reward it earns nothing.
  void close();

  // Used by the network's tick.
  void tick(double now);
  void detach() { network_ = nullptr; }
  // Told when the ad goes away, so that a view still showing it lets it go.
  std::function<void()> onGone;

 private:
  // Runs a handler from the network's event thread and waits for it.
  void deliver(const std::function<void()>& handler);

  LocalAdNetwork* network_;
  std::string adUnitId_;
  State state_ = State::Idle;
  AdRequest request_;
  double readyAt_ = 0.0;
  bool willFill_ = false;
  double shownAt_ = 0.0;
  bool earned_ = false;
  LocalAdNetwork::Creative creative_;
};

}  // namespace sdk
