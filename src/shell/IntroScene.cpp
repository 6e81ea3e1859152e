/*
 * Drives the loading screen as a state machine polled once per frame: the archive loads first,
 * then the battle scene loads but is held back, then the screen waits for the player. update only
 * moves loadingStatus forward, and asyncOperation is set on the way from BUNDLE to SCENE, so the
 * later states rely on it. LoadMainScene, bound as an action in declare, releases the held scene.
 */
#include "shell/IntroScene.h"

#include "core/MigrationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"

namespace game {
namespace {
constexpr int kNeverSleep = -1;
constexpr int kFrameRate = 60;
// Below this the truncated ScenePercent stays at 98 or less (0.89 gives 90 + 8), so 100 comes only
// from the switch to ALL_SUCCESS.
constexpr float kLoaded = 0.9f;
}  // namespace

void IntroScene::awake() {
  engine().app().setSleepTimeout(kNeverSleep);
  engine().app().setTargetFrameRate(kFrameRate);
}

void IntroScene::start() {
  BrisvaleRemoteConfig::Instance().EmptyFunction();
  MigrationCenter::Instance().DoMigrate();
  engine::log::setDebugEnabled(false);
}

void IntroScene::setText(int percent) {
  // The label is only touched when the number changes, so it is not laid out again every frame.
  if (percent == shownPercent_) return;
  // The initial -1 equals no percentage, so the first 0% is written too.
  shownPercent_ = percent;
  if (auto* label = loadingText.get()) label->setText(std::to_string(percent) + "%");
}

void IntroScene::update() {
  switch (loadingStatus) {
    case BUNDLE: {
      // The first ask creates the loader, which starts reading the archive.
      AssetBundleCenter& bundles = AssetBundleCenter::Instance();
      if (bundles.IsDone()) {
        asyncOperation = engine().scenes().loadSceneAsync(BATTLE_SCENE_INDEX);
        // Holds the scene back from the start of its load, so it cannot appear before the tap.
        asyncOperation->allowSceneActivation = false;
        setText(90);
        loadingStatus = SCENE;
        // The request is read only in the BUNDLE state, which has just been left.
        bundles.request.reset();
      } else {
        // A missing request counts as 0%; a progress of 0.456 shows as 45%.
        float progress = bundles.request ? bundles.request->progress() : 0.0f;
        setText(BundlePercent(progress));
      }
      break;
    }
    case SCENE:
      if (asyncOperation->progress() >= kLoaded) {
        loadingStatus = ALL_SUCCESS;
        setText(100);
        showTapHint();
      } else {
        setText(ScenePercent(asyncOperation->progress()));
      }
      break;
    case ALL_SUCCESS:
      break;
  }
}

void IntroScene::showTapHint() {
  engine::Object* hint = tapToStart.get();
  if (!hint) return;
  hint->setActive(true);
  // A slow breathing of the hint, so that the waiting screen does not look stuck.
  if (auto* graphic = hint->getComponent<engine::Graphic>())
    engine::ui::fade(*graphic, 0.35f, 0.7f).setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutSine);
}

void IntroScene::LoadMainScene() {
  if (loadingStatus == ALL_SUCCESS) asyncOperation->allowSceneActivation = true;
}


void IntroScene::declare(engine::Fields& f) {
  f.ref("loadingText", loadingText);
  f.ref("tapToStart", tapToStart);
  f.action("LoadMainScene", [this] { LoadMainScene(); });
}

}  // namespace game
