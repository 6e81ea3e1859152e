#pragma once
#include <string>
#include <vector>

#include "battle/BoostPanel.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "battle/ManageBoostGaugePanel.h"
#include "core/Hooks.h"
#include "core/RewardType.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The one controller of the battle scene: switches between normal play and the boss challenge
// (count-in while the game stands still, then a ten-second timer, one continue), plays the
// battle's sounds, places the goal face on the stage gauge, shows the tap hint to new players,
// reports the score and saves the currencies every 60 s of game time, and saves the session when
// the app loses focus or quits. Other components use its fields as the scene's directory; the
// screens above the battle are reached through core/Hooks.h.
class GameController : public engine::Cloneable<GameController>, public GameControllerHook {
 public:
  // Seconds of a boss challenge.
  static constexpr float BossGameLifeTime = 10.0f;
  static constexpr int TUNE_FRAGMENTS = 50;
  static constexpr float RECORD_TERM = 60.0f;

  GameController() = default;
  // A copy takes the settings and references, not the running routines.
  GameController(const GameController& other) = default;

  // ---- scene ----
  engine::Ref<Enemy> bossEnemy;
  engine::Ref<Enemy> normalEnemy;
  engine::Ref<engine::Animator> boossAnimator;
  engine::Ref<engine::Animator> normalAnimator;
  // The main battle interface, hidden in a challenge and during fever.
  engine::Ref<engine::Object> mainPanel;
  bool bBossMode = false;
  engine::Ref<engine::ParticleBurst> deadParticle;
  // The 50 fragments of the shot tune, loaded at start (a missing one stays null).
  std::vector<engine::AudioClipPtr> audioClips;
  engine::AudioClipPtr mob_comes;
  engine::AudioClipPtr mob_boom;
  // The next tune fragment, 0 to 49.
  int bulletSoundIndex = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> tigerAudioSource;
  engine::Ref<engine::AudioSource> mobAudioSource;
  engine::Ref<engine::AudioSource> countAudioSource;
  // The count-in pictures.
  engine::SpritePtr challenge;
  engine::SpritePtr count1;
  engine::SpritePtr count2;
  engine::SpritePtr count3;
  // Shows the count-in pictures; its parent is the count-in overlay.
  engine::Ref<engine::Image> countImage;
  // The currency display; hidden in a challenge.
  engine::Ref<engine::Object> propertyRoot;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<BoostPanel> boostPanel;
  engine::Ref<engine::AudioSource> ingameBgmAudioSource;
  engine::AudioClipPtr channelgeBeamClip;
  engine::AudioClipPtr ingameClip;
  engine::AudioClipPtr mainClip;
  engine::Ref<engine::AudioSource> uiAudioSource;
  engine::AudioClipPtr costumeEquipClip;
  engine::AudioClipPtr costumePaidClip;
  engine::AudioClipPtr tabClip;
  engine::AudioClipPtr tabCloseClip;
  engine::AudioClipPtr upgradeClip;
  engine::AudioClipPtr popupClip;
  engine::Ref<Hero> hero;
  // The goal face marker; its parent is the goal face gauge.
  engine::Ref<engine::RectTransform> ruviFaceTransform;
  engine::Ref<ManageBoostGaugePanel> boostGaugePanel;
  // The tap hint for new players (a sprite renderer in the world).
  engine::Ref<engine::Object> taptapObject;
  engine::Ref<engine::Object> continuePanel;
  engine::Ref<engine::Label> levelText;
  // The continue of the running challenge has been offered already.
  bool bUseContinue = false;
  // The app's own store page, opened when the in-app review cannot be shown.
  std::string storeUrl;

  // ---- operations ----
  void ApplyNormalGame();
  void ApplyBossGame();
  void StopTimer();
  void CorutineCount();
  void CorutineContinueCount();
  engine::Routine do_Count(float theGameTime);
  void RefreshGoalFaceGauge();
  void RefreshTapInfoObject();
  void PlaySound(const engine::AudioClipPtr& clip);
  void PlayMobCome();
  void PlayDeadParticle();
  void PlayTiger();
  void PlayBulletSound();
  void ForwardBoostRewardedAction(REWARD_TYPE theType) override;
  void ReportRecordPer3Minute();
  void ShowAndroidReview();
  // The session's stage setter: the stage badge shows the stage.
  void ShowStage(int stage) override;

  // Seconds left as the challenge timer shows them.
  float GameTimeForTween() const { return gameTimeForTween; }
  // The HUD's timer label, or null.
  engine::Label* TimeText() const;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationQuit() override;
  void declare(engine::Fields& f) override;
  void describe(nlohmann::json& out) const override;
  std::string typeName() const override { return "GameController"; }

 private:
  engine::Routine RecordRoutine();
  engine::Routine ReviewRoutine();
  void StartTimer(float theGameTime);
  void OnTimeOut();
  void PulseTapHint(const char* sprite, float toScale, float halfPeriod);

  float gameTimeForTween = BossGameLifeTime;
  // There is an in-app review client (the review hook was there when the battle started).
  bool reviewManager = false;
};

}  // namespace game
