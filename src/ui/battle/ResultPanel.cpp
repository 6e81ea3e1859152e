/*
 * Runs the panel at the end of a boss fight, from payout or power comparison to the return to
 * play. ShowSuccess and ShowFail fill their view and activate the object, and onEnable then
 * freezes game time and stops the battle music. BackAction undoes the freeze, and CloseFromSuccess
 * adds the rating check after it. GameCenter holds the running session, while GameProperty
 * receives the totals to be saved, so the session is updated first. Sharing runs as a coroutine
 * that cuts a strip out of the rendered frame.
 */
#include "ui/battle/ResultPanel.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/Hooks.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/NewMarkCenter.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AssetBundleCenter.h"
#include "foundation/Util.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

using Brisvale::GACenter;

namespace {

void setActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->setActive(active);
}

void setText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->setText(text);
}

// Pads the stage to three digits: 7 gives "mob_007", and 1234 keeps all four. The 16 bytes hold
// even the longest int: 4 letters, 11 characters and the terminator.
std::string mobSpriteName(int stage) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "mob_%03d", stage);
  return buf;
}

// The shared strip: 1080 x 485 pixels of a 1080-wide screen.
constexpr float kShareWidth = 1080.0f;
constexpr float kShareHeight = 485.0f;

}  // namespace

// The cap is reached at stage 8 (8 x 500 + 1000 = 5000). ShowSuccess passes the stage already
// raised, so a win at stage 1 pays 2000.
int ResultPanel::SuccessReward(int stage) { return std::min(5000, stage * 500 + 1000); }

// Maps progress linearly onto the bar from -372 to 235, a span of 607: 0.5 lands at -68.5. Values
// outside 0..1 stop at the ends.
float ResultPanel::FaceTargetX(float progress) {
  float p = std::clamp(progress, 0.0f, 1.0f);
  return -372.0f + (235.0f - -372.0f) * p;
}

// Searched for at each call and possibly null, so callers test the result.
GameController* ResultPanel::controller() const {
  return engine::Engine::current().findObjectOfType<GameController>(true);
}

void ResultPanel::start() {
  if (engine::Label* desc = mobDescText.get()) desc->setBestFit(true);
}

void ResultPanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  if (engine::Image* boost = boostupImage.get())
    if (auto* button = boost->object().getComponent<engine::Button>()) button->setInteractable(true);
  bClearFirstBoss = false;
  // With game time at 0, anything that must move on this panel has to run on real time. BackAction
  // sets the scale back to 1.
  engine().time().setTimeScale(0.0f);
  if (Hero* h = hero.get()) h->ResetFrontRuviAnimation();
  if (GameController* gc = controller()) {
    gc->PlaySound(gc->tabCloseClip);
    if (engine::AudioSource* bgm = gc->ingameBgmAudioSource.get()) bgm->stop();
  }
  // On a win this runs before ShowSuccess raises the stage. The literal is split after \xB2
  // because a hex escape swallows all hex digits that follow, and would take in the "1000".
  setText(rankingPointText, std::to_string(GameCenter::Instance().RankingPoint()) +
                                "<color=red><size=40> (\xE2\x96\xB2" "1000)</size></color>");
}

void ResultPanel::show(bool success) {
  object().setActive(true);
  setActive(successObject, success);
  setActive(failObject, !success);
}

void ResultPanel::ShowSuccess() {
  GameCenter& session = GameCenter::Instance();
  session.bHuntBossMob = true;
  session.retryBossCount = 0;
  if (Hero* h = hero.get()) h->SetSupriseFrontRuvi(true);
  show(true);
  // Needs the stage just beaten, so it stays ahead of SetStage. From the next line on, the stage
  // is the new one, and the boss texts, the reward and the logged level all use it.
  Hooks::Instance().gamesService->CheckAchivementForKill(session.Stage());
  session.SetStage(session.Stage() + 1);
  const int stage = session.Stage();
  GACenter::Instance().SetUserProperty("LV", std::to_string(GameProperty::Instance().GetMaxLevel()));
  if (BottomTapPanel* tab = bottomTapPanel.get()) tab->RefreshChallengeMobThumbnail();
  // Set only after show(true), since the activation runs onEnable, which clears this flag.
  bClearFirstBoss = stage == 2;
  // Assigned on every win, so it also clears: reaching stage 5 or 10 sets the mark, reaching 6
  // removes it.
  NewMarkCenter::Instance().isNewMarkTeam = stage % 5 == 0;
  GameController* gc = controller();
  if (gc) gc->RefreshGoalFaceGauge();
  GACenter::Instance().LogEventWithString(GACenter::GAME, "clear", "level_s", std::to_string(stage));

  const EnemyInfo& next = EnemyInfoParser::Instance().GetEnemyInfo(stage);
  setText(mobNameText, next.name_en);
  setText(mobDescText, next.desc_en);
  if (engine::Image* thumb = mobThumbnailImage.get()) {
    thumb->setPreserveAspect(true);
    thumb->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(mobSpriteName(stage)));
  }
  const int reward = SuccessReward(stage);
  setText(silverText, std::to_string(reward));
  // The session totals grow first, because the two saves below copy them. The tiger oil comes from
  // the entry of the next boss, not of the one just beaten.
  session.AddCoin(reward);
  session.SetTigerOil(session.TigerOil() + next.tigerOil);
  GameProperty::Instance().SetRuviOil(session.TigerOil());
  GameProperty::Instance().SetSilver(session.Coin());
  Hooks::Instance().gamesService->RecordScore(session.RankingPoint());
}

void ResultPanel::ShowFail() {
  // Restoring the plain boost picture also decides what the button does: ShowBoostAction compares
  // the sprite to choose between the boost panel and an ad.
  if (engine::Image* boost = boostupImage.get()) {
    boost->setSprite(boostupSprite);
    boost->setNativeSize();
  }
  const int stage = GameCenter::Instance().Stage();
  int power = 0;
  if (Hero* h = hero.get()) power = h->AttackPower();
  setText(currentBeamPowerText, Util::ToFormattedThousands(power));
  setText(recommendPowerText,
          Util::ToFormattedThousands(UpgradeInfoParser::Instance().GetUpgradeInfo(stage).damgePerShot));
  if (Hero* h = hero.get()) h->SetAngryFrontRuvi(true);
  show(false);
  MoveFaceByRewardProgress();
  GACenter::Instance().LogEventWithString(GACenter::GAME, "fail", "level_s", std::to_string(stage));
}

// Hides the fail buttons, slides the face to the current progress and brings the buttons back on
// arrival.
void ResultPanel::MoveFaceByRewardProgress() {
  setActive(failButtonRoot, false);
  const int stage = GameCenter::Instance().Stage();
  const TeamInfoParser& team = TeamInfoParser::Instance();
  if (!team.infos.empty()) {
    // One companion per five stages: stage 12 gives 12 / 5 = 2, the third entry in the table's
    // order. Past the end of the table the last entry stays in use.
    const int k = std::min(stage / 5, static_cast<int>(team.infos.size()) - 1);
    auto it = team.infos.begin();
    std::advance(it, k);
    if (engine::Image* goal = goalTeamImage.get())
      goal->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(it->second.fullSpriteName + "_th"));
  }
  // The gauge's x scale is the share of health left, so a scale of 0.25 counts as 0.75 taken.
  // Without a controller, boss or gauge it stays 0.
  float taken = 0.0f;
  if (GameController* gc = controller())
    if (Enemy* boss = gc->bossEnemy.get())
      if (engine::Object* gauge = boss->hpGauge.get()) taken = 1.0f - gauge->transform().localScale.x;
  RewardProgress progress = team.GetCurrentRewardProgress(stage, taken);
  setText(progressMinLevelText, std::to_string(progress.lower));
  setText(progressMaxLevelText, std::to_string(progress.upper));

  engine::Object* face = faceRoot.get();
  auto* rect = face ? face->getComponent<engine::RectTransform>() : nullptr;
  // With no face to move, no completion callback would come, so the buttons return right away.
  if (!rect) {
    setActive(failButtonRoot, true);
    return;
  }
  engine::Vec2 at = rect->anchoredPosition();
  // Starts 40 units left of the lowest target, -372, so the face visibly moves even at progress 0.
  rect->setAnchoredPosition({-412.0f, at.y});
  engine::Handle<engine::Object> buttons = failButtonRoot.handle();
  // Real time is essential here: onEnable has stopped game time, and a tween on that clock would
  // never finish and never show the buttons. The callback holds only a handle to them, not this
  // panel.
  engine::ui::anchorPosX(*rect, FaceTargetX(progress.progress), 2.5f)
      .setDelay(0.6f)
      .setRealTime()
      .onComplete([buttons] {
        if (engine::Object* o = buttons.get()) o->setActive(true);
      });
}

void ResultPanel::BackAction() {
  BackButtonSupportPanel::BackAction();
  if (GameController* gc = controller()) gc->ApplyNormalGame();
  engine().time().setTimeScale(1.0f);
  // The tip comes last, after normal play and game speed are restored.
  if (bClearFirstBoss)
    Hooks::Instance().tips->ShowCostumeTip();
}

// The rating check belongs to this path alone; a close that goes straight to BackAction skips it.
// Running it after BackAction lets the prompt open once normal play is back.
void ResultPanel::CloseFromSuccess() {
  BackAction();
  engine::log::debug("Close From Success -->" + std::to_string(GameCenter::Instance().Stage()));
  rateCheck();
}

void ResultPanel::rateCheck() {
  // Holds one stage per prompt, indexed by how often the player has put the prompt off. With a
  // list of [3, 8] and a count of 1, the prompt appears on closing at stage 8.
  const nlohmann::json& terms = *BrisvaleRemoteConfig::Instance().Review_terms;
  const int seen = GameProperty::Instance().GetViewedRateCount();
  // The range check must precede the indexing, which is undefined for a const JSON array read past
  // its end.
  if (!terms.is_array() || seen < 0 || seen >= static_cast<int>(terms.size())) return;
  const nlohmann::json& term = terms[seen];
  // The type test comes first because get<int> throws on an entry such as a string.
  if (!term.is_number_integer() || term.get<int>() != GameCenter::Instance().Stage()) return;
  setActive(ratePanel, true);
  Hooks::Instance().ratePanel->ShowRatePanel();
  GACenter::Instance().LogEvent(GACenter::RATE, "show");
}

void ResultPanel::RetryAction() {
  if (GameController* gc = controller()) {
    gc->bBossMode = false;
    gc->ApplyBossGame();
    // Refilled after ApplyBossGame, so the boss that call leaves in place starts at full health.
    // The panel then hides without BackAction, which would switch to normal play.
    if (Enemy* boss = gc->bossEnemy.get()) boss->hp = boss->maxHp;
  }
  object().setActive(false);
  GACenter::Instance().LogEvent(GACenter::UI, "gameover_retry");
}

void ResultPanel::ShowBoostAction() {
  engine::Image* boost = boostupImage.get();
  // Any picture other than the plain one leads to the ad. A missing image falls through to the
  // boost panel.
  if (boost && boost->sprite() != boostupSprite) {
    Hooks::Instance().ads->Show(SUPER_BOOST);
    return;
  }
  if (BottomTapPanel* tab = bottomTapPanel.get()) tab->ShowBoostPanel();
  GACenter::Instance().LogEvent(GACenter::UI, "gameover_boost");
}

void ResultPanel::ShowLeaderboard() {
  Hooks::Instance().gamesService->ShowLeaderboard();
  GACenter::Instance().LogEvent(GACenter::UI, "result_leaderboard");
}

void ResultPanel::Share() { startRoutine(shareRoutine()); }

engine::Routine ResultPanel::shareRoutine() {
  // Waits until the frame is fully drawn, so the capture holds the finished picture.
  co_await engine::EndOfFrame{};
  engine::Engine& eng = engine::Engine::current();
  auto picture = eng.service<engine::ScreenCapture>().capture();
  if (!picture || picture->width <= 0) {
    engine::log::warning("Share: the screen could not be read");
    co_return;
  }
  // The strip is measured on a 1080-wide screen; a smaller window keeps its proportions.
  const float scale = static_cast<float>(picture->width) / kShareWidth;
  // Default when there is no boss picture: the strip ends at the bottom row of the capture.
  int bottom = picture->height;
  if (engine::Image* thumb = mobThumbnailImage.get()) {
    if (auto* rect = thumb->rectTransform()) {
      engine::Rect r = rect->canvasRect();
      float canvasHeight = 1920.0f;
      if (auto* canvas = thumb->object().getComponentInParent<engine::Canvas>()) canvasHeight = canvas->size().y;
      // The picture's position is its pivot. Canvas y runs up from the bottom; picture rows run
      // down from the top.
      const float pivotY = r.y + r.h * rect->pivot().y;
      // Flips the axis and scales to pixels. On a canvas 1920 high with the pivot at 800 and a
      // capture 960 high, the row is (1920 - 800) x 960 / 1920 = 560.
      bottom = static_cast<int>((canvasHeight - pivotY) * static_cast<float>(picture->height) / canvasHeight);
    }
  }
  const int height = static_cast<int>(kShareHeight * scale);
  // The strip lies above that row. A capture 540 wide has scale 0.5 and height 242 (242.5 cut
  // down), so with bottom at 560 it begins at row 318.
  engine::CapturedImage strip = picture->crop(0, bottom - height, picture->width, height);
  const std::filesystem::path path = eng.app().temporaryCachePath() / "shared_img.png";
  // A failed write ends the routine, so the share hook is never handed a path to a picture that
  // was not saved.
  if (!strip.savePng(path)) co_return;
  if (ShareHook* share = Hooks::Instance().share.get()) {
    GameController* gc = controller();
    share->Share(path.string(), gc ? gc->storeUrl : std::string(),
          [](const std::string& result, const std::string& target) {
            engine::log::debug("Share result: " + result + ", selected app: " + target);
          });
  }
}

void ResultPanel::declare(engine::Fields& f) {
  DialogPanel::declare(f);  // "BackAction", reaching this panel's own
  f.ref("successObject", successObject);
  f.ref("failObject", failObject);
  f.ref("mobNameText", mobNameText);
  f.ref("mobDescText", mobDescText);
  f.ref("silverText", silverText);
  f.ref("rankingPointText", rankingPointText);
  f.ref("mobThumbnailImage", mobThumbnailImage);
  f.ref("hero", hero);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("boostupImage", boostupImage);
  f.value("boostupSprite", boostupSprite);
  f.value("superBoostupSprite", superBoostupSprite);
  f.ref("currentBeamPowerText", currentBeamPowerText);
  f.ref("recommendPowerText", recommendPowerText);
  f.ref("ratePanel", ratePanel);
  f.ref("failButtonRoot", failButtonRoot);
  f.ref("faceRoot", faceRoot);
  f.ref("progressMinLevelText", progressMinLevelText);
  f.ref("progressMaxLevelText", progressMaxLevelText);
  f.ref("goalTeamImage", goalTeamImage);
  f.action("ShowSuccess", [this] { ShowSuccess(); });
  f.action("ShowFail", [this] { ShowFail(); });
  f.action("CloseFromSuccess", [this] { CloseFromSuccess(); });
  f.action("RetryAction", [this] { RetryAction(); });
  f.action("ShowBoostAction", [this] { ShowBoostAction(); });
  f.action("ShowLeaderboard", [this] { ShowLeaderboard(); });
  f.action("Share", [this] { Share(); });
}

}  // namespace game
