#pragma once
#include "engine/core/Engine.h"
#include "sdk/LocalAdNetwork.h"
#include "sdk/LocalScreen.h"

namespace engine {
class Button;
class Label;
}

namespace sdk {



// What the player sees of a local ad: the creative's card, a countdown to the reward, a skip
// button (no reward) and, once the reward is earned, a close button. The back key skips before
// the reward and closes after it.
class LocalAdView : public LocalScreen {
 public:
  // Puts the ad on the screen (data/scenes/sdk/ad_view.json).
  static LocalAdView& present(engine::Engine& eng, LocalRewardedAd& ad);

  void update() override;
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  std::string typeName() const override { return "LocalAdView"; }

 protected:
  void onBack() override;

 private:
  void finish();
  void refresh();

  LocalRewardedAd* ad_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Object* closeButton_ = nullptr;
  engine::Object* skipButton_ = nullptr;
};

}  // namespace sdk
