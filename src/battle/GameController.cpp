/*
 * Switches the battle between normal play and the timed boss challenge, and runs the clock,
 * sounds, hints and periodic reports around them. A challenge goes from ApplyBossGame through the
 * count-in of do_Count to StartTimer, whose tween ends in OnTimeOut; the first timeout offers a
 * continue, the next one shows the failure. ApplyNormalGame returns from a challenge and also sets
 * up the scene at start. bBossMode guards against entering twice and selects the shot sound, while
 * the session's bDeadEnemy is cleared at each switch so that the enemy now in play can be hit.
 */
#include "battle/GameController.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "battle/BattleText.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"

namespace game {

namespace {
// An empty reference is ignored, so callers need no check of their own.
void SetActive(const engine::Ref<engine::Object>& handle, bool active) {
  if (engine::Object* o = handle.get()) o->setActive(active);
}
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// ---- lifecycle ----

void GameController::awake() {
  // The burst stays hidden until PlayDeadParticle activates it.
  if (engine::ParticleBurst* particle = deadParticle.get()) particle->object().setActive(false);
  if (auto* gauges = boostGaugePanel.get()) gauges->OnUnlimitedBoostMode();
}

void GameController::ShowStage(int stage) {
  if (engine::Label* label = levelText.get()) label->setText(std::to_string(stage));
}

void GameController::onEnable() { RefreshGoalFaceGauge(); }

void GameController::start() {
  Brisvale::GACenter::Instance().CheckDependency();
  Hooks::Instance().ads->EnsureAdsManager();
  // Fragment 1 lands at index 0, the order in which PlayBulletSound steps through them. A shot
  // fired before this point finds the list empty and leaves the index where it is.
  audioClips.clear();
  audioClips.reserve(TUNE_FRAGMENTS);
  auto& assets = AssetBundleCenter::Instance();
  for (int n = 1; n <= TUNE_FRAGMENTS; ++n)
    audioClips.push_back(assets.LoadAsset<engine::AudioClip>(BattleText::TuneClipName(n)));
  ApplyNormalGame();
  if (engine::Animator* animator = normalAnimator.get()) animator->setBool("bAppear", true);
  startRoutine(RecordRoutine());
  Hooks::Instance().gamesService->Authenticate(false);
  if (engine::Label* label = levelText.get()) label->setText(std::to_string(GameCenter::Instance().Stage()));
  // Records whether a review client was present at start; ReviewRoutine runs later and looks at
  // the hook again.
  reviewManager = static_cast<bool>(Hooks::Instance().review);
}

void GameController::onApplicationFocus(bool focused) {
  // On a phone, losing focus can be the last chance to save, since an app in the background may be
  // ended without a quit call.
  if (!focused) GameCenter::Instance().Save();
}

void GameController::onApplicationQuit() { GameCenter::Instance().Save(); }

// ---- normal play and the challenge ----

void GameController::ApplyNormalGame() {
  if (engine::AudioSource* music = ingameBgmAudioSource.get()) {
    music->setClip(mainClip);
    music->setVolume(0.52f);
    music->play();
  }
  // A boss clock still running would otherwise reach OnTimeOut during normal play.
  StopTimer();
  RefreshTapInfoObject();
  if (Hero* heroine = hero.get()) heroine->transform().localPosition = {0.0f, -6.88f, 0.0f};
  Hooks::Instance().ingamePanel->ShowNormalGame();
  bBossMode = false;
  SetActive(propertyRoot, true);
  SetActive(mainPanel, true);
  // The parents are switched, not the enemies themselves. An enemy that becomes active this way
  // takes its hit points from the current stage again in onEnable.
  if (Enemy* boss = bossEnemy.get())
    if (engine::Object* parent = boss->object().parent()) parent->setActive(false);
  if (Enemy* mob = normalEnemy.get())
    if (engine::Object* parent = mob->object().parent()) parent->setActive(true);
  if (Enemy* boss = bossEnemy.get())
    if (engine::Object* gauge = boss->timeGauge.get()) engine().service<engine::TweenSystem>().kill(*gauge);
  GameCenter::Instance().bDeadEnemy = false;
}

void GameController::ApplyBossGame() {
  // A second call would count another retry and start a second count-in over the first.
  if (bBossMode) return;
  // Each challenge gets one continue of its own.
  bUseContinue = false;
  GameCenter& session = GameCenter::Instance();
  // In a challenge the hint pulses only on stage 1, while normal play shows it up to stage 3.
  if (engine::Object* hint = taptapObject.get()) {
    if (session.Stage() > 1)
      hint->setActive(false);
    else
      PulseTapHint("tap_02", 0.8f, 0.1f);
  }
  if (engine::RectTransform* face = ruviFaceTransform.get())
    if (engine::Object* gauge = face->object().parent()) gauge->setActive(false);
  if (Hero* heroine = hero.get()) heroine->transform().localPosition = {0.0f, -9.0f, 0.0f};
  Hooks::Instance().ingamePanel->ShowBossGame();
  session.retryBossCount += 1;
  // The counter is raised first, so a 9 becomes 10 and reports; later entries report again.
  if (session.retryBossCount > 9)
    Hooks::Instance().gamesService->AchivementReportProgress("achievement_indomitable_will_power");
  if (engine::Camera* camera = mainCamera.get())
    engine().service<engine::TweenSystem>().moveY(camera->object(), 0.0f, 0.01f);
  if (Enemy* boss = bossEnemy.get())
    if (engine::Object* gauge = boss->hpGauge.get()) gauge->transform().localScale.x = 1.0f;
  // Closing the tip starts the count-in, so starting it here as well would run two at once.
  bool tipShowing = Hooks::Instance().tips->ShowChallengeDescriptionTip();
  if (!tipShowing) CorutineCount();
  SetActive(propertyRoot, false);
  bBossMode = true;
  SetActive(mainPanel, false);
  if (Enemy* boss = bossEnemy.get()) {
    if (engine::Object* parent = boss->object().parent()) parent->setActive(true);
    // ShowPicture skips the body picture while avatorSR is null, and the enemy's awake is what
    // fills it, so the parent goes active first.
    boss->ChangeAvator();
  }
  if (Enemy* mob = normalEnemy.get())
    if (engine::Object* parent = mob->object().parent()) parent->setActive(false);
  // If the mob had just died the flag would still be set, and Hit would ignore every shot at the
  // boss.
  session.bDeadEnemy = false;
}

// Asked for again at each use and may be null; callers then do without the text.
engine::Label* GameController::TimeText() const {
  return Hooks::Instance().ingamePanel->TimeText();
}

// The clock is nothing but a tween, so removing the tweens of its target ends the countdown and
// its timeout together. The target depends on whether StartTimer found a label, so both are
// cleared.
void GameController::StopTimer() {
  auto& tweens = engine().service<engine::TweenSystem>();
  if (engine::Label* label = TimeText()) tweens.kill(*label);
  // Without a HUD the timer runs on the controller itself.
  tweens.kill(*this);
}

void GameController::CorutineCount() { startRoutine(do_Count(BossGameLifeTime)); }

void GameController::CorutineContinueCount() {
  SetActive(continuePanel, false);
  // The same count-in as for a new challenge, but with the configured extra time. The boss is not
  // reactivated, so it keeps the hit points it had left.
  startRoutine(do_Count(BrisvaleRemoteConfig::Instance().continueDuration));
}

// Shows the full time, freezes the game, steps through four pictures, then releases the game and
// starts the clock. References are fetched again after each wait because the scene can change in
// between.
engine::Routine GameController::do_Count(float theGameTime) {
  if (engine::Label* label = TimeText()) {
    label->setColor(engine::Color::white());
    label->setText(BattleText::SecondsFixed(theGameTime));
  }
  engine().time().setTimeScale(0.0f);
  engine::Object* overlay = nullptr;
  if (engine::Image* image = countImage.get()) overlay = image->object().parent();
  if (overlay) overlay->setActive(true);

  // The pictures and waits pair up by index: 0.75 s for the challenge picture and three times 0.5
  // s, 2.25 s in all.
  const engine::SpritePtr* pictures[] = {&challenge, &count3, &count2, &count1};
  const float waits[] = {0.75f, 0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    if (engine::Image* image = countImage.get()) {
      image->setSprite(*pictures[i]);
      image->setNativeSize();
    }
    if (engine::AudioSource* beep = countAudioSource.get()) beep->play();
    // Real seconds are needed because the time scale is 0; a wait in game time would not end.
    co_await engine::WaitRealSeconds{waits[i]};
  }

  // Must come before StartTimer, whose countdown subtracts the scaled frame time.
  engine().time().setTimeScale(1.0f);
  if (engine::Image* image = countImage.get())
    if (engine::Object* parent = image->object().parent()) parent->setActive(false);
  if (engine::AudioSource* music = ingameBgmAudioSource.get()) {
    music->setClip(ingameClip);
    music->setVolume(1.0f);
    music->play();
  }
  // The tween's update subtracts from this value, so it has to hold the full time before the tween
  // starts.
  gameTimeForTween = theGameTime;
  StartTimer(theGameTime);
}

// One tween serves as colour change, countdown and timeout. Its length decides when time is up;
// gameTimeForTween only feeds the text.
void GameController::StartTimer(float theGameTime) {
  auto& tweens = engine().service<engine::TweenSystem>();
  // The callbacks hold a handle instead of this, so a tween that outlives the controller finds
  // null and does nothing.
  engine::Handle<GameController> self(this);
  auto onUpdate = [self] {
    GameController* controller = self.get();
    if (!controller) return;
    controller->gameTimeForTween -= controller->engine().time().deltaTime();
    if (engine::Label* label = controller->TimeText())
      label->setText(BattleText::SecondsShort(controller->gameTimeForTween));
  };
  auto onComplete = [self] {
    if (GameController* controller = self.get()) controller->OnTimeOut();
  };
  if (engine::Label* label = TimeText()) {
    // InQuart follows the fourth power of time: halfway through, the label is only 0.5^4, about 6
    // percent, on its way to red, so the warning comes near the end.
    engine::ui::color(*label, kRed, theGameTime)
        .from(engine::Color::white())
        .setEase(engine::Ease::InQuart)
        .onUpdate(onUpdate)
        .onComplete(onComplete);
  } else {
    // No HUD: the same clock without a label to colour.
    float progress = 0.0f;
    // The getter and the empty setter move nothing; the tween is there for its duration and
    // callbacks.
    tweens.to(*this, [progress] { return progress; }, [](float) {}, 1.0f, theGameTime)
        .setEase(engine::Ease::InQuart)
        .onUpdate(onUpdate)
        .onComplete(onComplete);
  }
}

void GameController::OnTimeOut() {
  // Summed frame times need not end at exactly zero, so the final text is written outright.
  if (engine::Label* label = TimeText()) label->setText("0.0 sec");
  if (bUseContinue) {
    Hooks::Instance().resultPanel->ShowFail();
  } else {
    // Set when the continue is offered, not when it is taken, so the next timeout of this
    // challenge is final.
    bUseContinue = true;
    SetActive(continuePanel, true);
  }
}

// ---- goal face and tap hint ----

void GameController::RefreshGoalFaceGauge() {
  // Stage 1 gives 46 + 429 * 0.01 = 50.29 and stage 50 gives 260.5. From stage 100 on the face
  // stays at 475. Only y moves; x is kept as the scene has it.
  float t = std::clamp(static_cast<float>(GameCenter::Instance().Stage()) / 100.0f, 0.0f, 1.0f);
  float y = 46.0f + (475.0f - 46.0f) * t;
  engine::log::debug("face y--->" + BattleText::ShortFloat(y));
  if (engine::RectTransform* face = ruviFaceTransform.get())
    face->setAnchoredPosition({face->anchoredPosition().x, y});
}

void GameController::RefreshTapInfoObject() {
  engine::Object* hint = taptapObject.get();
  if (!hint) return;
  if (GameCenter::Instance().Stage() > 3) {
    hint->setActive(false);
    return;
  }
  // Scale 1 to 0.9 in 0.3 s and back again, so one pulse takes 0.6 s.
  PulseTapHint("tip_01", 0.9f, 0.3f);
}

void GameController::PulseTapHint(const char* sprite, float toScale, float halfPeriod) {
  engine::Object* hint = taptapObject.get();
  if (!hint) return;
  if (auto* sr = hint->getComponent<engine::SpriteRenderer>())
    sr->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(sprite));
  hint->setActive(true);
  auto& tweens = engine().service<engine::TweenSystem>();
  // The hint may still be pulsing from the other mode; two loops on the same scale would fight
  // each other.
  tweens.kill(*hint);
  tweens.scale(*hint, toScale, halfPeriod).from(1.0f).setLoops(-1, engine::LoopType::Yoyo).setDelay(0.1f).setLooksOnly();
}

// ---- sounds ----

void GameController::PlaySound(const engine::AudioClipPtr& clip) {
  if (engine::AudioSource* source = uiAudioSource.get()) {
    source->setClip(clip);
    source->play();
  }
}

void GameController::PlayMobCome() {
  // Shares its source with the explosion sound of PlayDeadParticle, so the arrival replaces that
  // clip.
  if (engine::AudioSource* source = mobAudioSource.get()) {
    source->setClip(mob_comes);
    source->play();
  }
}

void GameController::PlayDeadParticle() {
  if (engine::AudioSource* source = mobAudioSource.get()) {
    source->setClip(mob_boom);
    source->play();
  }
  // Only switched on here; EnemyStateMachineBehaviour hides it when the explosion state is over.
  if (engine::ParticleBurst* particle = deadParticle.get()) particle->object().setActive(true);
}

void GameController::PlayTiger() {
  if (engine::AudioSource* source = tigerAudioSource.get()) source->play();
}

// In normal play successive shots play successive fragments, so steady fire sounds out the tune. A
// challenge uses one beam clip and leaves the index alone, so the tune later goes on where it
// stopped.
void GameController::PlayBulletSound() {
  engine::AudioSource* source = audioSource.get();
  if (bBossMode) {
    if (source) source->setClip(channelgeBeamClip);
  } else {
    // The index can be set by the scene and the list is empty before start, so both ends are
    // checked. It advances even without an audio source.
    if (bulletSoundIndex >= 0 && bulletSoundIndex < static_cast<int>(audioClips.size())) {
      if (source) source->setClip(audioClips[static_cast<std::size_t>(bulletSoundIndex)]);
      bulletSoundIndex += 1;
    }
    // After the last fragment, at TUNE_FRAGMENTS - 1, the index reaches TUNE_FRAGMENTS and the
    // tune starts over.
    if (bulletSoundIndex >= TUNE_FRAGMENTS) bulletSoundIndex = 0;
  }
  if (source) source->play();
}

void GameController::ForwardBoostRewardedAction(REWARD_TYPE theType) {
  if (auto* panel = boostPanel.get()) panel->BoostRewardedAction(theType);
}

// ---- record report and review ----

void GameController::ReportRecordPer3Minute() { startRoutine(RecordRoutine()); }

// Endless loop that waits first, so the first report comes one full RECORD_TERM after the start.
// The session is fetched after the wait, and its current values go to the games service and the
// saved properties.
engine::Routine GameController::RecordRoutine() {
  for (;;) {
    co_await engine::WaitSeconds{RECORD_TERM};
    GameCenter& session = GameCenter::Instance();
    Hooks::Instance().gamesService->RecordScore(session.RankingPoint());
    GameProperty& saved = GameProperty::Instance();
    saved.SetSilver(session.Coin());
    saved.SetRuviOil(session.TigerOil());
    saved.SetRankingPoint(session.RankingPoint());
  }
}

void GameController::ShowAndroidReview() { startRoutine(ReviewRoutine()); }

// Tries the in-app review and falls back to the store page when there is no client or the platform
// refuses.
engine::Routine GameController::ReviewRoutine() {
  ReviewHook* review = Hooks::Instance().review.get();
  if (reviewManager && review) {
    // The answer may come in a later frame; it lands in this shared flag.
    auto answer = std::make_shared<int>(-1);
    // -1 means no answer yet, 0 refused, 1 shown. The callback owns a share of the flag, so an
    // answer that comes after this routine is gone still writes to live memory. The hook has to
    // call back in either case, or the wait below does not end.
    review->RequestReview([answer](bool ok) { *answer = ok ? 1 : 0; });
    // The flag stays with this routine; the wait looks at it through a pointer.
    co_await engine::WaitUntil{[flag = answer.get()] { return *flag >= 0; }};
    if (*answer == 1) co_return;
  }
  // An empty address means there is no page to open, and the request ends quietly.
  if (!storeUrl.empty()) engine().app().openUrl(storeUrl);
}

void GameController::describe(nlohmann::json& out) const {
  out["bBossMode"] = bBossMode;
  out["bUseContinue"] = bUseContinue;
  out["bulletSoundIndex"] = bulletSoundIndex;
  out["gameTimeForTween"] = gameTimeForTween;
}

// bBossMode, the clock value and the tune clips are left out, as they are set while the battle
// runs. The actions capture this, so they must not be called once the controller is gone.
void GameController::declare(engine::Fields& f) {
  f.ref("bossEnemy", bossEnemy);
  f.ref("normalEnemy", normalEnemy);
  f.ref("boossAnimator", boossAnimator);
  f.ref("normalAnimator", normalAnimator);
  f.ref("mainPanel", mainPanel);
  f.ref("deadParticle", deadParticle);
  f.value("mob_comes", mob_comes);
  f.value("mob_boom", mob_boom);
  f.value("bulletSoundIndex", bulletSoundIndex);
  f.ref("audioSource", audioSource);
  f.ref("tigerAudioSource", tigerAudioSource);
  f.ref("mobAudioSource", mobAudioSource);
  f.ref("countAudioSource", countAudioSource);
  f.value("challenge", challenge);
  f.value("count1", count1);
  f.value("count2", count2);
  f.value("count3", count3);
  f.ref("countImage", countImage);
  f.ref("propertyRoot", propertyRoot);
  f.ref("mainCamera", mainCamera);
  f.ref("boostPanel", boostPanel);
  f.ref("ingameBgmAudioSource", ingameBgmAudioSource);
  f.value("channelgeBeamClip", channelgeBeamClip);
  f.value("ingameClip", ingameClip);
  f.value("mainClip", mainClip);
  f.ref("uiAudioSource", uiAudioSource);
  f.value("costumeEquipClip", costumeEquipClip);
  f.value("costumePaidClip", costumePaidClip);
  f.value("tabClip", tabClip);
  f.value("tabCloseClip", tabCloseClip);
  f.value("upgradeClip", upgradeClip);
  f.value("popupClip", popupClip);
  f.ref("hero", hero);
  f.ref("ruviFaceTransform", ruviFaceTransform);
  f.ref("boostGaugePanel", boostGaugePanel);
  f.ref("taptapObject", taptapObject);
  f.ref("continuePanel", continuePanel);
  f.ref("levelText", levelText);
  f.value("bUseContinue", bUseContinue);
  f.value("storeUrl", storeUrl);
  f.action("ApplyNormalGame", [this] { ApplyNormalGame(); });
  f.action("ApplyBossGame", [this] { ApplyBossGame(); });
  f.action("StopTimer", [this] { StopTimer(); });
  f.action("CorutineCount", [this] { CorutineCount(); });
  f.action("CorutineContinueCount", [this] { CorutineContinueCount(); });
  f.action("RefreshGoalFaceGauge", [this] { RefreshGoalFaceGauge(); });
  f.action("PlayMobCome", [this] { PlayMobCome(); });
  f.action("PlayDeadParticle", [this] { PlayDeadParticle(); });
  f.action("PlayTiger", [this] { PlayTiger(); });
  f.action("ReportRecordPer3Minute", [this] { ReportRecordPer3Minute(); });
  f.action("ShowAndroidReview", [this] { ShowAndroidReview(); });
}

}  // namespace game
