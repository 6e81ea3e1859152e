/*
 * Runs rewarded ads on a clock that the Config supplies: an ad goes from Idle through Loading to
 * Loaded or Failed, then through Showing to Done. Callers own the ads and the network keeps plain
 * pointers, so each side must tell the other when it goes (forget and detach). The per-frame tick
 * completes loads and grants rewards, while load, show and close make the other moves. fromEngine
 * supplies clock, random draws, settings and view, and a component on a hidden object calls tick.
 */
#include "sdk/LocalAdNetwork.h"

#include <algorithm>
#include <random>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalAdView.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

LocalAdNetwork::LocalAdNetwork(Config config) : config_(std::move(config)) {
  config_.fillRate = std::clamp(config_.fillRate, 0.0, 1.0);
  config_.loadSeconds = std::max(0.0, config_.loadSeconds);
  config_.rewardSeconds = std::max(0.0, config_.rewardSeconds);
}

// Callers may hold ads longer than the network lives. After detach, load and show do nothing more
// with an ad, and its destructor skips forget.
LocalAdNetwork::~LocalAdNetwork() {
  for (LocalRewardedAd* ad : ads_) ad->detach();
}

void LocalAdNetwork::initialize(std::function<void()> done) {
  if (done) done();
}

// ads_ does not keep the ad alive: when the caller lets go of the last pointer, the destructor
// takes it off the list.
std::shared_ptr<RewardedAd> LocalAdNetwork::createRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<LocalRewardedAd>(*this, adUnitId);
  ads_.push_back(ad.get());
  return ad;
}

void LocalAdNetwork::forget(LocalRewardedAd* ad) {
  ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
  // Left set, this would make show refuse every later ad.
  if (showing_ == ad) showing_ = nullptr;
}

void LocalAdNetwork::tick() {
  const double t = now();
  // A handler may create or drop ads while we walk: walk a copy, and skip what went away.
  // (A tick reached again from a handler walks a copy of its own.)
  std::vector<LocalRewardedAd*> ads = std::move(walking_);
  // Filling the old buffer reuses its capacity. A nested tick finds walking_ moved out and fills
  // its own vector.
  ads.assign(ads_.begin(), ads_.end());
  for (LocalRewardedAd* ad : ads)
    if (std::find(ads_.begin(), ads_.end(), ad) != ads_.end()) ad->tick(t);
  walking_ = std::move(ads);
}

LocalRewardedAd::LocalRewardedAd(LocalAdNetwork& network, std::string adUnitId)
    : network_(&network), adUnitId_(std::move(adUnitId)) {}

LocalRewardedAd::~LocalRewardedAd() {
  if (onGone) onGone();
  if (network_) network_->forget(this);
}

// Failed and Done ads may be loaded again, so one object can serve many turns.
void LocalRewardedAd::load(const AdRequest& request) {
  if (!network_ || state_ == State::Showing || state_ == State::Loaded || state_ == State::Loading) return;
  request_ = request;
  state_ = State::Loading;
  const auto& c = network_->config_;
  readyAt_ = network_->now() + c.loadSeconds;
  const double draw = c.draw ? c.draw() : 0.0;
  // The outcome is settled here but announced by tick once readyAt_ is reached. At a fillRate of
  // 0.3 a draw of 0.25 finds an ad and 0.3 does not.
  willFill_ = c.fillRate >= 1.0 || draw < c.fillRate;
  // Creatives take turns over all ads of the network, counting loads that find nothing: with
  // three, loads 0, 1, 2, 3 take 0, 1, 2, 0.
  if (!c.creatives.empty()) creative_ = c.creatives[network_->loads_ % c.creatives.size()];
  ++network_->loads_;
}

void LocalRewardedAd::show() {
  if (!network_ || state_ != State::Loaded) {
    engine::log::warning("ads: " + adUnitId_ + " was asked to show without a loaded ad; nothing is shown");
    return;
  }
  // The refused ad stays Loaded, so it can be shown later.
  if (network_->showing_) {
    engine::log::warning("ads: an ad is already on the screen; " + adUnitId_ + " waits for another turn");
    return;
  }
  // The state must change before present runs, because the view closes itself when its ad is not
  // Showing.
  state_ = State::Showing;
  shownAt_ = network_->now();
  earned_ = false;
  network_->showing_ = this;
  ++network_->shown_;
  if (network_->config_.present) network_->config_.present(*this);
}

double LocalRewardedAd::secondsLeft() const {
  if (state_ != State::Showing || earned_ || !network_) return 0.0;
  return std::max(0.0, shownAt_ + network_->config_.rewardSeconds - network_->now());
}

void LocalRewardedAd::tick(double now) {
  if (state_ == State::Loading && now >= readyAt_) {
    // The state is set before the handler runs, so onLoaded may call show at once and
    // onFailedToLoad may call load again.
    state_ = willFill_ ? State::Loaded : State::Failed;
    if (willFill_) {
      if (onLoaded) onLoaded(*this);
    } else if (onFailedToLoad) {
      onFailedToLoad(*this, "no fill");
    }
  } else if (state_ == State::Showing && !earned_ && network_ && now >= shownAt_ + network_->config_.rewardSeconds) {
    // Set before the handler, so that a tick reached from it cannot grant the reward twice. The ad
    // stays Showing until close.
    earned_ = true;
    if (onUserEarnedReward) deliver([this] { onUserEarnedReward(*this); });
  }
}

void LocalRewardedAd::close() {
  if (state_ != State::Showing) return;
  state_ = State::Done;
  // The screen is released before onClosed, so its handler can already show another ad.
  if (network_ && network_->showing_ == this) network_->showing_ = nullptr;
  if (onClosed) deliver([this] { onClosed(*this); });
}

void LocalRewardedAd::deliver(const std::function<void()>& handler) {
  std::thread events(handler);
  // The calling thread is blocked until the handler returns, so a handler that waits for work on
  // that thread would hang both.
  events.join();
}

namespace {

// Ticks the network once a frame; lives on a hidden object kept across scenes.
class LocalAdTicker : public engine::Component {
 public:
  LocalAdNetwork* network = nullptr;
  void update() override {
    if (network) network->tick();
  }
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<LocalAdTicker>(*this); }
  std::string typeName() const override { return "LocalAdTicker"; }
};

class EngineAdNetwork : public LocalAdNetwork {
 public:
  EngineAdNetwork(Config config, engine::Engine& eng) : LocalAdNetwork(std::move(config)) {
    engine::Object& o = eng.persistentScene().createObject("(sdk) LocalAdNetwork");
    o.keepAcrossScenes();
    auto& ticker = o.addComponent<LocalAdTicker>();
    ticker.network = this;
    ticker_ = engine::Handle<LocalAdTicker>(&ticker);
  }
  ~EngineAdNetwork() override {
    if (LocalAdTicker* t = ticker_.get()) {
      // Cleared before destroy, so that an update still to come finds no network to tick.
      t->network = nullptr;
      if (engine::Engine::hasCurrent()) engine::Engine::current().destroy(&t->object());
    }
  }

 private:
  engine::Handle<LocalAdTicker> ticker_;
};

}  // namespace

std::unique_ptr<LocalAdNetwork> LocalAdNetwork::fromEngine(engine::Engine& eng) {
  const auto& s = eng.service<ServiceSettings>();
  Config c;
  c.clock = [&eng] { return eng.time().realTime(); };
  // A source of its own: whether an ad is found must not move the battle's random draws.
  auto fills = std::make_shared<std::mt19937_64>(eng.config().seed ^ 0xad5eedULL);
  // The generator is shared because std::function copies its target: copies of the Config then
  // continue one sequence instead of repeating it.
  c.draw = [fills] { return std::uniform_real_distribution<double>(0.0, 1.0)(*fills); };
  c.loadSeconds = s.number("ads.load_seconds", 1.0, 0.0, 600.0);
  c.fillRate = s.number("ads.fill_rate", 1.0, 0.0, 1.0);
  c.rewardSeconds = s.number("ads.reward_seconds", 5.0, 0.0, 120.0);
  const auto& creatives = s.node("ads.creatives");
  if (creatives.is_array())
    for (const auto& item : creatives) {
      if (!item.is_object()) continue;
      Creative cr;
      cr.sprite = item.value("sprite", std::string());
      cr.title = item.value("title", std::string());
      cr.text = item.value("text", std::string());
      c.creatives.push_back(std::move(cr));
    }
  c.present = [&eng](LocalRewardedAd& ad) { LocalAdView::present(eng, ad); };
  return std::make_unique<EngineAdNetwork>(std::move(c), eng);
}

}  // namespace sdk
