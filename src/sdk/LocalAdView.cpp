#include "sdk/LocalAdView.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "sdk/LocalAdNetwork.h"

namespace sdk {

LocalAdView& LocalAdView::present(engine::Engine& eng, LocalRewardedAd& ad) {
  LocalAdView& view = LocalScreen::open<LocalAdView>(eng, "sdk/ad_view");
  view.ad_ = &ad;
  engine::Object& root = view.object();
  const auto& creative = ad.creative();
  if (auto* picture = root.find("adCard/adPicture")) {
    if (auto* image = picture->getComponent<engine::Image>())
      image->setSprite(eng.service<engine::SceneLibrary>().sprite(creative.sprite, "the ad's picture"));
  }
  if (auto* title = root.find("adCard/adTitle"))
    if (auto* l = title->getComponent<engine::Label>()) l->setText(creative.title);
  if (auto* text = root.find("adCard/adText"))
    if (auto* l = text->getComponent<engine::Label>()) l->setText(creative.text);
  if (auto* c = root.find("adCountdown")) view.countdown_ = c->getComponent<engine::Label>();
  view.closeButton_ = root.find("adCloseButton");
  view.skipButton_ = root.find("adSkipButton");
  // The ad may be let go while its view is up (the manager went away): the view then asks nothing
  // of it, so the buttons hold a handle to the view rather than the ad.
  engine::Handle<LocalAdView> self(&view);
  for (engine::Object* b : {view.closeButton_, view.skipButton_})
    if (auto* button = b ? b->getComponent<engine::Button>() : nullptr)
      button->onClick().addListener([self] {
        if (LocalAdView* v = self.get()) v->finish();
      });
  ad.onGone = [self] {
    if (LocalAdView* v = self.get()) v->ad_ = nullptr;
  };
  view.refresh();
  return view;
}

void LocalAdView::update() {
  LocalScreen::update();
  refresh();
}

void LocalAdView::refresh() {
  const bool earned = ad_ && ad_->rewardEarned();
  if (countdown_) {
    const int left = ad_ ? static_cast<int>(std::ceil(ad_->secondsLeft())) : 0;
    countdown_->setText(earned ? "Reward earned!" : "Reward in " + std::to_string(left));
  }
  if (closeButton_ && closeButton_->activeSelf() != earned) closeButton_->setActive(earned);
  if (skipButton_ && skipButton_->activeSelf() == earned) skipButton_->setActive(!earned);
  // The network closed or dropped the ad (its manager is gone): nothing left to show.
  if (ad_ && ad_->state() != LocalRewardedAd::State::Showing) {
    ad_->onGone = nullptr;
    ad_ = nullptr;
    closeScreen();
  }
}

void LocalAdView::onBack() { finish(); }

void LocalAdView::finish() {
  LocalRewardedAd* ad = ad_;
  ad_ = nullptr;
  if (ad) ad->onGone = nullptr;
  closeScreen();
  if (ad) ad->close();
}

}  // namespace sdk
