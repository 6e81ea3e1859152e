#include "shell/GameTipController.h"

#include <iterator>

#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/Extensions.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetBundleCenter.h"
#include "services/GACenter.h"
#include "shell/TipTargets.h"

namespace game {

using Brisvale::GACenter;

namespace {
// The six pictures in the order their moments come in a first game: the tap at the start, the
// boosts after the first kill, the upgrades and the boss invitation after the next ones, the
// challenge as it begins, the costumes after the first boss win.
constexpr const char* kReplayPictures[] = {"ui_popup_tip01", "ui_popup_tip02", "ui_popup_tip03",
                                           "ui_popup_tip04", "ui_popup_tip04_1", "ui_popup_tip05"};
constexpr int kReplayPages = static_cast<int>(std::size(kReplayPictures));
}  // namespace

// The overlay pauses the battle while it is up; it never joins the back-button stack. A replay
// gives back the time scale it found (the options may be open over a standing battle).
void GameTipController::onEnable() {
  if (IsReplaying()) replayTimeScale = engine().time().timeScale();
  engine().time().setTimeScale(0.0f);
}

void GameTipController::onDisable() {
  engine().time().setTimeScale(IsReplaying() ? replayTimeScale : 1.0f);
  replayPage = -1;
}

void GameTipController::ReplayTips() {
  if (IsShowing()) return;  // a tip of its moment is up: it goes first
  replayPage = 0;
  ShowReplayPage();
  ShowOverlay();
}

void GameTipController::ShowReplayPage() {
  SetPicture(kReplayPictures[replayPage]);
  // Every page closes on a tap anywhere: no tab copy, no pointer, no boss button.
  ShowTapImages(false);
  Extensions::SetActive(bossRootButton, false);
}

bool GameTipController::IsShowing() const { return object().activeInHierarchy(); }

bool GameTipController::Unseen(int bits) { return (GameCenter::Instance().tipIndex & bits) == 0; }

void GameTipController::MarkSeen(int bits, bool flush) {
  GameCenter& session = GameCenter::Instance();
  session.tipIndex |= bits;
  GameProperty::Instance().SetTipIndex(session.tipIndex);
  if (flush && !engine::Engine::current().settings().flush())
    engine::log::warning("the seen tips could not be written to disk; they stay in memory");
}

TipTargets* GameTipController::Targets() const {
  engine::Object* o = tabBar.get();
  return o ? o->getComponent<TipTargets>() : nullptr;
}

void GameTipController::SetPicture(const std::string& sprite) {
  if (engine::Image* image = tipImage.get()) {
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(sprite));
    image->setNativeSize();
  }
}

void GameTipController::ShowOverlay() { object().setActive(true); }

void GameTipController::ShowTapImages(bool bShow) {
  if (engine::Button* button = mainButton.get()) button->setInteractable(!bShow);
  Extensions::SetActive(tapRoot, bShow);
  if (engine::Image* image = tapButtonImage.get()) image->object().setActive(bShow);
}

void GameTipController::PointAt(engine::Object& target) {
  auto* marker = tapRoot.get() ? tapRoot->getComponent<engine::RectTransform>() : nullptr;
  auto* at = target.getComponent<engine::RectTransform>();
  if (!marker || !at) return;
  // Both sit on the full-screen overlay: the pointer stands over the target's middle, its tip on the
  // target's top edge, so that it points at it and hides nothing beside it.
  const engine::Rect r = at->canvasRect();
  const engine::Rect m = marker->canvasRect();
  marker->setAnchoredPosition({marker->anchoredPosition().x + (r.x + r.w * 0.5f) - (m.x + m.w * 0.5f),
                               marker->anchoredPosition().y + (r.y + r.h) - m.y});
}

void GameTipController::PlaceOn(engine::Object* button) {
  engine::Image* image = tapButtonImage.get();
  auto* copy = image ? image->object().getComponent<engine::RectTransform>() : nullptr;
  auto* real = button ? button->getComponent<engine::RectTransform>() : nullptr;
  if (!copy || !real) return;
  const engine::Rect r = real->canvasRect();
  // The copy takes the button's size, so that it covers it whole.
  const engine::Rect before = copy->canvasRect();
  if (before.w > 0 && before.h > 0)
    copy->setSizeDelta({copy->sizeDelta().x * r.w / before.w, copy->sizeDelta().y * r.h / before.h});
  const engine::Rect c = copy->canvasRect();
  copy->setAnchoredPosition(copy->anchoredPosition() +
                            engine::Vec2{(r.x + r.w * 0.5f) - (c.x + c.w * 0.5f), (r.y + r.h * 0.5f) - (c.y + c.h * 0.5f)});
  PointAt(copy->object());
}

void GameTipController::ShowClickTip() {
  if (!Unseen(TAP_SCREEN)) return;
  tipType = TAP_SCREEN;
  SetPicture("ui_popup_tip01");
  ShowOverlay();
  ShowTapImages(false);
  GACenter::Instance().LogEvent(GACenter::UI, "tip_click");
}

void GameTipController::ShowBoostTip() {
  if (!Unseen(BOOST)) return;
  MarkSeen(BOOST, true);
  ShowTapImages(true);
  tipType = BOOST;
  SetPicture("ui_popup_tip02");
  ShowOverlay();
  if (engine::Image* image = tapButtonImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>("icon" + std::to_string(0)));
  if (TipTargets* t = Targets()) PlaceOn(t->BoostButtonObject());
  GACenter::Instance().LogEvent(GACenter::UI, "tip_boost");
}

void GameTipController::ShowTryChallengeTip() {
  if (!Unseen(TRY_CHALLENGE) || !Unseen(CHALLENGE_DESC)) return;
  MarkSeen(TRY_CHALLENGE, true);
  tipType = TRY_CHALLENGE;
  SetPicture("ui_popup_tip04");
  ShowOverlay();
  ShowTapImages(true);
  if (engine::Image* image = tapButtonImage.get()) image->object().setActive(false);
  // The highlighted boss button is the way out of this tip (the overlay itself does not close it).
  Extensions::SetActive(bossRootButton, true);
  if (engine::Object* boss = bossRootButton.get()) PointAt(*boss);
  GACenter::Instance().LogEvent(GACenter::UI, "tip_boss");
}

void GameTipController::ShowUpgradeTip() {
  if (!Unseen(UPGRADE)) return;
  MarkSeen(UPGRADE, true);
  ShowTapImages(true);
  tipType = UPGRADE;
  SetPicture("ui_popup_tip03");
  ShowOverlay();
  // The tab copy shows the upgrade tab itself (not the boost tab a tip before may have left).
  if (engine::Image* image = tapButtonImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>("icon" + std::to_string(2)));
  TipTargets* t = Targets();
  if (t) t->HideUpgradePanel();
  if (t) PlaceOn(t->UpgradeButtonObject());
  GACenter::Instance().LogEvent(GACenter::UI, "tip_upgrade");
}

bool GameTipController::ShowChallengeDescriptionTip() {
  if (!Unseen(CHALLENGE_DESC)) return false;
  tipType = CHALLENGE_DESC;
  SetPicture("ui_popup_tip04_1");
  ShowOverlay();
  ShowTapImages(false);
  GACenter::Instance().LogEvent(GACenter::UI, "tip_boss_desc");
  return true;
}

void GameTipController::ShowCostumeTip() {
  if (!Unseen(COSTUME)) return;
  ShowTapImages(true);
  tipType = COSTUME;
  MarkSeen(COSTUME, false);
  SetPicture("ui_popup_tip05");
  ShowOverlay();
  if (engine::Image* image = tapButtonImage.get())
    image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>("icon" + std::to_string(1)));
  if (TipTargets* t = Targets()) PlaceOn(t->CostumeButtonObject());
  GACenter::Instance().LogEvent(GACenter::UI, "tip_costume");
}

void GameTipController::ClickAction() {
  // A second tap in the same frame finds the overlay closed already.
  if (!IsShowing()) return;
  if (IsReplaying()) {
    if (++replayPage < kReplayPages) ShowReplayPage();
    else object().setActive(false);
    return;
  }
  object().setActive(false);
  MarkSeen(tipType, true);
  TipTargets* t = Targets();
  if (t) t->RefreshButtonsInteractable();
  if (!t) return;
  switch (tipType) {
    case BOOST:
      t->ShowBoostPanelFromTip();
      break;
    case CHALLENGE_DESC:
      t->StartBossCountdown();
      break;
    case TRY_CHALLENGE:
      t->ShowBossPanel();
      Extensions::SetActive(bossRootButton, false);
      break;
    case COSTUME:
      t->ShowFirstCostumePanel();
      break;
    case UPGRADE:
      t->ShowFirstUpgradePanel();
      break;
    default:
      break;
  }
}

void GameTipController::declare(engine::Fields& f) {
  f.ref("tipImage", tipImage);
  f.ref("tapButtonImage", tapButtonImage);
  f.ref("tapRoot", tapRoot);
  f.ref("mainButton", mainButton);
  f.ref("bossRootButton", bossRootButton);
  f.ref("tabBar", tabBar);
  f.action("ClickAction", [this] { ClickAction(); });
  f.action("ReplayTips", [this] { ReplayTips(); });
}

}  // namespace game
