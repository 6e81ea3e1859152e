#pragma once
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleServiceHooks.h"
#include "battle/HookRef.h"
#include "battle/RewardType.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Image;
class Label;
class ParticleBurst;
class RectTransform;
}

namespace game {

class Enemy;
class Hero;

// The one controller of the battle scene: switches between normal play and the boss challenge
// (count-in while the game stands still, then a ten-second timer, one continue), plays the
// battle's sounds, places the goal face on the stage gauge, shows the tap hint to new players,
// reports the score and saves the currencies every 60 s of game time, and saves the session when
// the app loses focus or quits. Other components use its fields as the scene's directory.
class GameController : public engine::Cloneable<GameController> {
 public:
  // Seconds of a boss challenge.
  static constexpr float BossGameLifeTime = 10.0f;
  static constexpr int TUNE_FRAGMENTS = 50;
  static constexpr float RECORD_TERM = 60.0f;

  GameController() = default;
  // A copy takes the settings and references, not the running routines.
  GameController(const GameController& other) = default;

  // ---- scene ----
  engine::Handle<Enemy> bossEnemy;
  engine::Handle<Enemy> normalEnemy;
  engine::Handle<engine::Animator> boossAnimator;
  engine::Handle<engine::Animator> normalAnimator;
  HookRef<InGamePanelHook> ingamePanel;
  // The main battle interface, hidden in a challenge and during fever.
  engine::Handle<engine::Object> mainPanel;
  HookRef<ResultPanelHook> resultPanel;
  bool bBossMode = false;
  engine::Handle<engine::ParticleBurst> deadParticle;
  // The 50 fragments of the shot tune, loaded at start (a missing one stays null).
  std::vector<engine::AudioClipPtr> audioClips;
  engine::AudioClipPtr mob_comes;
  engine::AudioClipPtr mob_boom;
  // The next tune fragment, 0 to 49.
  int bulletSoundIndex = 0;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::AudioSource> tigerAudioSource;
  engine::Handle<engine::AudioSource> mobAudioSource;
  engine::Handle<engine::AudioSource> countAudioSource;
  // The count-in pictures.
  engine::SpritePtr challenge;
  engine::SpritePtr count1;
  engine::SpritePtr count2;
  engine::SpritePtr count3;
  // Shows the count-in pictures; its parent is the count-in overlay.
  engine::Handle<engine::Image> countImage;
  // The currency display; hidden in a challenge.
  engine::Handle<engine::Object> propertyRoot;
  HookRef<BottomTapPanelHook> bottomTapPanel;
  engine::Handle<engine::Camera> mainCamera;
  HookRef<BoostPanelHook> boostPanel;
  engine::Handle<engine::AudioSource> ingameBgmAudioSource;
  engine::AudioClipPtr channelgeBeamClip;
  engine::AudioClipPtr ingameClip;
  engine::AudioClipPtr mainClip;
  engine::Handle<engine::AudioSource> uiAudioSource;
  engine::AudioClipPtr costumeEquipClip;
  engine::AudioClipPtr costumePaidClip;
  engine::AudioClipPtr tabClip;
  engine::AudioClipPtr tabCloseClip;
  engine::AudioClipPtr upgradeClip;
  engine::AudioClipPtr popupClip;
  engine::Handle<Hero> hero;
  // The goal face marker; its parent is the goal face gauge.
  engine::Handle<engine::RectTransform> ruviFaceTransform;
  HookRef<ManageBoostGaugePanelHook> boostGaugePanel;
  HookRef<UpgradePanelHook> upgradePanel;
  // The tap hint for new players (a sprite renderer in the world).
  engine::Handle<engine::Object> taptapObject;
  engine::Handle<engine::Object> continuePanel;
  engine::Handle<engine::Label> levelText;
  // The continue of the running challenge has been offered already.
  bool bUseContinue = false;
  // The app's own store page, opened when the in-app review cannot be shown.
  std::string storeUrl;

  // Later services and the tips attach here.
  BattleServiceHooks hooks;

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
  void ForwardBoostRewardedAction(REWARD_TYPE theType);
  void ReportRecordPer3Minute();
  void ShowAndroidReview();

  // Seconds left as the challenge timer shows them.
  float GameTimeForTween() const { return gameTimeForTween; }
  // The HUD's timer label, or null.
  engine::Label* TimeText() const;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationQuit() override;
  void remapReferences(const engine::CloneMap& map) override;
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
