#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/SimpleBullet.h"
#include "battle/TeamSlot.h"
#include "battle/TweenDamage.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/StateTestEnv.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scenes/SceneList.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/ResultPanel.h"

namespace battletest {

constexpr double kFrame = 1.0 / 60.0;

// The battle as the game ships it: data/scenes/battle.json with its includes, templates, animator
// controllers and the shipped tables, loaded the way the game loads it, for a returning player
// (no prologue). The handles below point into that scene.
class BattleFixture : public ::testing::Test {
 protected:
  // Declared first and so destroyed last, after the lists below.
  StateTestEnv env;
  // Null until SetUp has run. The pointers from root down stay null until BuildBattle.
  engine::Engine* eng = nullptr;
  engine::Scene* scene = nullptr;

  game::GameController* controller = nullptr;
  game::Hero* hero = nullptr;
  game::Enemy* mob = nullptr;
  game::Enemy* boss = nullptr;
  engine::Object* normalBullet = nullptr;
  engine::Object* ruviBullet = nullptr;
  game::InGamePanel* hud = nullptr;
  game::ResultPanel* result = nullptr;
  game::BottomTapPanel* tabs = nullptr;
  std::vector<game::TeamSlot*> slots;
  engine::Object* feverButton = nullptr;
  engine::Object* mainPanel = nullptr;
  engine::Object* tabBar = nullptr;
  engine::Object* continuePanel = nullptr;
  engine::Object* countOverlay = nullptr;
  // Names of the clips played, in order.
  std::vector<std::string> sounds;

  void SetUp() override {
    eng = &env.start(7);
    eng->service<engine::AudioSystem>().addPlayListener([this](const engine::AudioClip& clip) { sounds.push_back(clip.name()); });
  }

  // Loads the battle at that stage and runs until it has started (its first shot has gone).
  void BuildBattle(int stage = 1) {
    game::GameProperty::Instance().SetShowPrologue(true);
    game::GameCenter::Instance().SetStage(stage);
    scenes::RegisterScenes(*eng);
    eng->scenes().loadScene("battle");
    Frames(2);  // built at the end of the first frame, started in the second
    scene = eng->activeScene();
    ASSERT_NE(scene, nullptr);
    controller = Find<game::GameController>("GameController");
    ASSERT_NE(controller, nullptr);
    hero = controller->hero.get();
    mob = controller->normalEnemy.get();
    boss = controller->bossEnemy.get();
    ASSERT_TRUE(hero && mob && boss);
    normalBullet = hero->normalBulletTemplate.get();
    ruviBullet = hero->playerBulletTemplate.get();
    hud = eng->findObjectOfType<game::InGamePanel>(true);
    result = eng->findObjectOfType<game::ResultPanel>(true);
    tabs = eng->findObjectOfType<game::BottomTapPanel>(true);
    ASSERT_TRUE(hud && result && tabs);
    slots.clear();
    for (const auto& s : hero->teamSlots) slots.push_back(s->getComponent<game::TeamSlot>());
    feverButton = hero->feverButton.get();
    mainPanel = controller->mainPanel.get();
    tabBar = &tabs->object();
    continuePanel = controller->continuePanel.get();
    countOverlay = controller->countImage->object().parent();
  }

  template <class T>
  T* Find(const std::string& path) {
    engine::Object* o = scene->find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  // Stops the heroine's and her team's fire, for tests that deal every hit themselves.
  void Quiet() {
    hero->StopShot();
    for (auto* s : slots) s->StopShot();
    Seconds(2.5);  // bullets already on their way land, and their numbers fade
  }

  // The result panel shows its success or its fail view.
  bool ShowsSuccess() const { return result->object().activeInHierarchy() && result->successObject->activeSelf(); }
  bool ShowsFail() const { return result->object().activeInHierarchy() && result->failObject->activeSelf(); }
  // The HUD shows the challenge (timer up, bottom row and tab bar away).
  bool HudShowsChallenge() const {
    return hud->timerRoot->activeSelf() && !hud->bottomRoot->activeSelf() && !tabBar->activeSelf();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->step(kFrame);
  }
  // Adding 0.5 before the cut rounds to the nearest frame, so a product that falls just below a
  // whole number does not lose one. Seconds(2.5) gives 150.5, cut to 150 frames. Negative times
  // are not meant.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // Active clones of a bullet template in the scene.
  int BulletsInFlight(const engine::Object& templateObject) const {
    // Clones are known by name: the template's name, a space and an opening bracket, matched at
    // the very start. Only active roots of the scene are looked at, so a bullet that was switched
    // off or hangs below another object is not counted.
    int n = 0;
    for (const auto& r : scene->roots())
      if (r->activeInHierarchy() && r->name().rfind(templateObject.name() + " (", 0) == 0) ++n;
    return n;
  }
};

}  // namespace battletest
