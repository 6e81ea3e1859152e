/*
 * Runs the upgrade screen around its rows: opening moves the camera, hides the mob, slides the
 * screen in and may start the first-upgrade guide, and BackAction undoes this. The rows call back
 * into the panel after a sale for recolouring, tab marks and the flash. The guide stops game time
 * through the time scale, so whatever shows the arrow must also see it hidden through
 * ShowGuideArrow, which restores the scale.
 */
#include "ui/progression/UpgradePanel.h"

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/NewMarkCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "foundation/Extensions.h"
#include "shell/GameTipController.h"
#include "engine/ui/RectTransform.h"
#include "ui/progression/ScreenSlide.h"
#include "ui/progression/UpgradeCell.h"

namespace game {

namespace {
// The tip bits the first-upgrade guide sets: the guide itself and the upgrade tip.
constexpr int UPGRADE_TRIAL_BIT = GameTipController::UPGRADE_TRIAL;
constexpr int UPGRADE_TIP_BIT = GameTipController::UPGRADE;
}  // namespace

void UpgradePanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  Extensions::SetActive(upgradeEffect, false);
  // Switches off the parent of Ruvi's face, which takes the face along with it.
  if (GameController* gc = gameController.get())
    if (engine::RectTransform* face = gc->ruviFaceTransform.get())
      if (engine::Object* gauge = face->object().parent()) gauge->setActive(false);
  ScreenSlide::MoveCamera(mainCamera, CAMERA_Y, ScreenSlide::SLIDE_SECONDS);
  HideEnemy(true);
  PlaySound(&GameController::tabClip);
  ScreenSlide::SlideIn(object());
  ShowFirstUpgradeGuide();
}

// Brings the mob back here as well as in BackAction, so it returns even when the screen is
// switched off without being closed. The flash is hidden too, so it isn't left showing at the next
// opening.
void UpgradePanel::onDisable() {
  BackButtonSupportPanel::onDisable();
  HideEnemy(false);
  Extensions::SetActive(upgradeEffect, false);
}

// Decides once whether the player needs the guide. Tip bits in tipIndex record that the matter is
// settled.
void UpgradePanel::ShowFirstUpgradeGuide() {
  GameCenter& session = GameCenter::Instance();
  if (session.tipIndex & UPGRADE_TRIAL_BIT) return;
  const int level = GameProperty::Instance().GetLvNormalShot();
  if (level <= 1) {
    // Too little silver leaves the bits unset, so the next opening asks again.
    if (session.Coin() < UpgradeInfoParser::Instance().GetUpgradePrice(UpgradeInfoParser::NORMAL_ATTACK, level)) return;
    session.tipIndex |= UPGRADE_TRIAL_BIT | UPGRADE_TIP_BIT;
    ShowGuideArrow(true);
  } else {
    // Someone past level 1 has already upgraded, so the guide is marked as done without being
    // shown.
    session.tipIndex |= UPGRADE_TRIAL_BIT | UPGRADE_TIP_BIT;
  }
}

void UpgradePanel::BackAction() {
  // The guided tap can't be skipped by going back, and willDisable makes a second press during the
  // slide do nothing.
  if (GuideArrowVisible() || willDisable) return;
  willDisable = true;
  // Hands the hero the powers changed by purchases as the screen starts to close, not when the
  // slide ends.
  if (Hero* heroine = hero.get()) heroine->ApplyDirtyPowers();
  ScreenSlide::Close(mainCamera, object());
  Refresh();
  HideEnemy(false);
  PlaySound(&GameController::tabCloseClip);
  // The arrow is already hidden here, since the guard above returns otherwise; this call makes
  // sure that the time scale is 1 and the tab bar undimmed.
  ShowGuideArrow(false);
}

void UpgradePanel::Refresh() {
  for (const auto& cell : cells)
    if (UpgradeCell* c = cell.get()) c->RefreshPriceTextColor();
}

void UpgradePanel::CheckNewMark() {
  // The cheapest price has to be worked out anew before the tabs check their marks against it.
  NewMarkCenter::Instance().CalculateLowerUpgradeSilver();
  if (BottomTapPanel* tabs = bottomTapPanel.get()) tabs->CheckNewmMarks();
}

void UpgradePanel::ShowGuideArrow(bool bShow) {
  // At scale 0 the screen still slides in, because that tween runs on real time, while the
  // camera's tween on game time waits until the scale is 1 again.
  engine().time().setTimeScale(bShow ? 0.0f : 1.0f);
  Extensions::SetActive(guideArrowRoot, bShow);
  if (BottomTapPanel* tabs = bottomTapPanel.get()) Extensions::SetActive(tabs->dimmedLayer, bShow);
}

bool UpgradePanel::GuideArrowVisible() const {
  engine::Object* arrow = guideArrowRoot.get();
  return arrow && arrow->activeSelf();
}

// Moves the one shared effect object under the bought row's anchor. A type other than the two Ruvi
// ones uses the attack anchor, and a missing anchor leaves the effect under its present parent.
void UpgradePanel::ShowEffect(UpgradeInfoParser::UPGRADE_TYPE upType) {
  engine::Object* effect = upgradeEffect.get();
  if (!effect) return;
  const engine::Ref<engine::Object>* anchor = &attackEffectPos;
  if (upType == UpgradeInfoParser::RUVI_PROBABILITY) anchor = &probabilityEffectPos;
  if (upType == UpgradeInfoParser::RUVI_ATTACK) anchor = &ruviAttackEffectPos;
  if (engine::Object* pos = anchor->get()) effect->setParent(pos);
  // Zeroed after the change of parent, so that the effect sits on its new anchor and keeps no
  // offset from the last one.
  effect->transform().localPosition = {0.0f, 0.0f, 0.0f};
  if (auto* rect = effect->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0.0f, 0.0f});
  effect->setActive(true);
  startRoutine(EffectRoutine());
}

engine::Routine UpgradePanel::EffectRoutine() {
  co_await engine::WaitSeconds{EFFECT_SECONDS};
  Extensions::SetActive(upgradeEffect, false);
}

// Takes a pointer to the clip member rather than the clip, so callers can name a sound without
// first checking that gameController is there.
void UpgradePanel::PlaySound(const engine::AudioClipPtr GameController::*clip) {
  if (GameController* gc = gameController.get()) gc->PlaySound(gc->*clip);
}

void UpgradePanel::HideEnemy(bool bHide) {
  if (GameController* gc = gameController.get())
    if (Enemy* mob = gc->normalEnemy.get()) mob->HideForPanel(bHide);
}

void UpgradePanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("mainCamera", mainCamera);
  f.ref("hero", hero);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("gameController", gameController);
  f.ref("cells", cells);
  f.ref("upgradeEffect", upgradeEffect);
  f.ref("attackEffectPos", attackEffectPos);
  f.ref("ruviAttackEffectPos", ruviAttackEffectPos);
  f.ref("probabilityEffectPos", probabilityEffectPos);
  f.ref("guideArrowRoot", guideArrowRoot);
  f.action("Refresh", [this] { Refresh(); });
  f.action("CheckNewMark", [this] { CheckNewMark(); });
}

}  // namespace game
