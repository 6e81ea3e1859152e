/*
 * Builds a small but working battle in code, so that tests can step real game components without
 * the game's scene files. SetUp writes the tables and starts the engine; a test then calls
 * BuildBattle, which creates the objects, wires them together and runs the first frame. After
 * that, tests move time on with Frames or Seconds and read the counters of the fake panels, the
 * list of played clips or the number of bullets in flight. The fixture's raw pointers refer to
 * objects that the engine's scene and templates hold.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/EmptyNormalBullet.h"
#include "battle/Enemy.h"
#include "battle/EnemyStateMachineBehaviour.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/SimpleBullet.h"
#include "battle/TweenDamage.h"
#include "core/GameCenter.h"
#include "core/StateTestEnv.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/CircleTrigger.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace battletest {

constexpr double kFrame = 1.0 / 60.0;

// Stand-ins for the screens above the battle: they count what the battle asks of them.
struct FakeHud : engine::Component, game::InGamePanelHook {
  // BuildBattle sets this; until then TimeText returns null.
  engine::Label* label = nullptr;
  int normal = 0, boss = 0;
  void ShowNormalGame() override { ++normal; }
  void ShowBossGame() override { ++boss; }
  engine::Label* TimeText() override { return label; }
};
struct FakeResult : engine::Component, game::ResultPanelHook {
  int success = 0, fail = 0;
  void ShowSuccess() override { ++success; }
  void ShowFail() override { ++fail; }
};
// Plays both the tab bar and the upgrade panel, which is why BuildBattle gives the controller the
// same object for the two.
struct FakeTabs : engine::Component, game::BottomTapPanelHook, game::UpgradePanelHook {
  int marks = 0, refreshes = 0;
  void CheckNewmMarks() override { ++marks; }
  void Refresh() override { ++refreshes; }
};
struct FakeSlot : engine::Component, game::TeamSlotHook {
  // The last row handed over, not a copy, so it is valid only as long as the table that holds it.
  const game::TeamInfo* info = nullptr;
  int powerChecks = 0;
  void SetTeamInfo(const game::TeamInfo* i) override { info = i; }
  void CalculatePower() override { ++powerChecks; }
};

// Stage rows with round numbers: stage 1 mobs have 100 hit points and pay 50 silver a kill; the
// level-0 attack values are 12 (normal), 40 (Ruvi) and 10 % (Ruvi chance).
inline const char* kUpgradeHead =
    "stage,hp,bossHp,damgePerShot,coinPerKill,totalCoin,bonusMultiplyer,ruviProbability,ruviAttack\n"
    "0,100,1000,12,50,1000,1.5,10,40\n"
    "1,100,1000,21,50,1800,1.5,12,58\n"
    "2,200,2000,30,70,5000,1.5,14,80\n"
    "3,300,3000,40,80,6000,1.5,16,90\n"
    "4,400,4000,50,90,7000,1.5,18,100\n"
    "5,500,5000,60,100,8000,1.5,20,110\n"
    "6,600,6000,70,110,9000,1.5,22,120\n"
    "7,700,7000,80,120,9500,1.5,24,130\n"
    "8,800,8000,90,130,9900,1.5,26,140\n"
    "9,900,9000,95,140,9990,1.5,28,150\n"
    "10,1000,10000,99,150,9999,1.5,30,160\n"
    "11,1100,11000,100,160,10000,1.5,32,170";

// The rows above, then plain rising rows up to stage 120.
inline std::string UpgradeTable() {
  // The head ends without a line break, so each added row begins with one and the table has no
  // empty last line.
  std::string t = kUpgradeHead;
  // Stage 12, for example, becomes 12,1200,12000,120,240,12000,1.5,31,180. The probability uses
  // whole-number division, 30 + 12 / 10 = 31, so it rises by one every ten stages and reaches 42
  // at stage 120.
  for (int s = 12; s <= 120; ++s)
    t += "\n" + std::to_string(s) + "," + std::to_string(s * 100) + "," + std::to_string(s * 1000) + "," +
         std::to_string(s * 10) + "," + std::to_string(s * 20) + "," + std::to_string(s * 1000) + ",1.5," +
         std::to_string(30 + s / 10) + "," + std::to_string(s * 15);
  return t;
}

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A battle field built in code: the controller, the heroine with an aim point, a normal and a
// boss enemy with a small animator controller of the enemy's contract, bullet templates, and
// stand-ins for the HUD, the tab bar and the result panel.
class BattleFixture : public ::testing::Test {
 protected:
  // Declared first and so destroyed last, after the lists below.
  StateTestEnv env;
  // Null until SetUp has run. The pointers from root down stay null until BuildBattle.
  engine::Engine* eng = nullptr;
  engine::Scene* scene = nullptr;

  engine::Object* root = nullptr;
  game::GameController* controller = nullptr;
  game::Hero* hero = nullptr;
  game::Enemy* mob = nullptr;
  game::Enemy* boss = nullptr;
  engine::Object* normalBullet = nullptr;
  engine::Object* ruviBullet = nullptr;
  FakeHud* hud = nullptr;
  FakeResult* result = nullptr;
  FakeTabs* tabs = nullptr;
  // In the order of the hero's teamSlots, so slots[i] is the component on the object added there
  // as number i.
  std::vector<FakeSlot*> slots;
  engine::Object* feverButton = nullptr;
  engine::Object* mainPanel = nullptr;
  engine::Object* tabBar = nullptr;
  engine::Object* continuePanel = nullptr;
  engine::Object* countOverlay = nullptr;
  // Names of the clips played, in order.
  std::vector<std::string> sounds;

  void SetUp() override {
    // The tables must be in place before env.start, so that the engine starts with these
    // resources.
    env.useOwnResources();
    env.writeResource("tables/upgradeInfo.csv", UpgradeTable());
    auto real = std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "data" / "tables";
    // These three come from the game's real data, so tests that rely on their numbers follow
    // changes made there. Only the upgrade table has made-up values.
    for (const char* t : {"costumeInfo.csv", "teamInfo.csv", "enemyInfo.csv"})
      env.writeResource(std::string("tables/") + t, ReadFile(real / t));
    eng = &env.start(7);
    scene = &eng->scenes().activateEmptyScene();
    // The listener holds this fixture and adds a name for each play, so a clip played twice
    // appears twice.
    eng->service<engine::AudioSystem>().addPlayListener([this](const engine::AudioClip& clip) { sounds.push_back(clip.name()); });
  }

  static std::shared_ptr<const engine::AnimatorController> EnemyController() {
    // Death and appearing can interrupt any state, but the two damage states are entered only from
    // mob_idle. A dead enemy comes back by itself: mob_boom leads to mob_appear, and that to
    // mob_idle.
    return engine::AnimatorControllerBuilder()
        .parameter("bDamage").parameter("bRuvyDamage").parameter("bDead").parameter("bAppear")
        .state("mob_idle", 1.0f).loop()
        .state("mob_s_damage", 0.2f).then("mob_idle")
        .state("mob_s_damage_ruvi", 0.2f).then("mob_idle")
        .state("mob_boom", 0.5f).then("mob_appear")
        .state("mob_appear", 0.3f).then("mob_idle")
        .fromAnyState("mob_boom").when("bDead")
        .fromAnyState("mob_appear").when("bAppear")
        .transition("mob_idle", "mob_s_damage").when("bDamage")
        .transition("mob_idle", "mob_s_damage_ruvi").when("bRuvyDamage")
        .build();
  }

  // Makes a bullet among the engine's templates, not in the scene, so the template itself is never
  // counted by BulletsInFlight. Only the normal bullet also carries EmptyNormalBullet.
  engine::Object& Bullet(const char* name, bool ruvi) {
    engine::Object& b = eng->templates().createObject(name);
    b.addComponent<engine::SpriteRenderer>();
    b.addComponent<engine::Body2D>();
    b.addComponent<engine::CircleTrigger>(0.2f);
    auto& bullet = b.addComponent<game::SimpleBullet>();
    bullet.bRuvi = ruvi;
    if (!ruvi) b.addComponent<game::EmptyNormalBullet>();
    return b;
  }

  // Builds one enemy below a parent of its own, which lets the boss be switched off as a whole. It
  // needs root to exist already and leaves gameController for the caller to set.
  game::Enemy& MakeEnemy(const char* rootName, const char* name, bool isBoss) {
    engine::Object& parent = scene->createObject(rootName, root);
    engine::Object& e = scene->createObject(name, &parent);
    e.transform().localPosition = {0.0f, 3.0f, 0.0f};
    e.setTag("Enemy");
    e.addComponent<engine::SpriteRenderer>();
    e.addComponent<engine::Animator>(EnemyController());
    e.addComponent<game::EnemyStateMachineBehaviour>();
    e.addComponent<engine::BoxTrigger>(engine::Vec2{3.0f, 3.0f});
    auto& enemy = e.addComponent<game::Enemy>();
    enemy.bBoss = isBoss;
    // The three gauges hang below this object, so hiding it hides them together.
    engine::Object& gaugeRoot = scene->createObject("hpGaugeRoot", &e);
    enemy.hpGaugeRoot = &gaugeRoot;
    enemy.hpGauge = &scene->createObject("hpGauge", &gaugeRoot);
    enemy.hpGaugeInter = &scene->createObject("hpGaugeInter", &gaugeRoot);
    enemy.timeGauge = &scene->createObject("timeGauge", &gaugeRoot);
    // The first pass makes the normal damage number and the second the Ruvi one. Both start
    // hidden, and the conditional at the end of the loop picks the field that receives the number.
    for (bool ruvi : {false, true}) {
      engine::Object& n = scene->createObject(ruvi ? "ruviDamageTween" : "damageTween", &e);
      n.setActive(false);
      auto& label = n.addComponent<engine::Label>();
      auto& number = n.addComponent<game::TweenDamage>();
      number.damageLabel = &label;
      (ruvi ? enemy.ruviDamageTween : enemy.damageTween) = &number;
    }
    // Only the boss has a silhouette and a mask. Its parent is switched off here, so activating
    // the battle root later leaves the boss inactive.
    if (isBoss) {
      enemy.silhouetteSR = &scene->createObject("silhouette", &e).addComponent<engine::SpriteRenderer>();
      enemy.bossMaskSprite = &scene->createObject("bossMask", &e);
      parent.setActive(false);
    }
    return enemy;
  }

  // Builds everything under an inactive root, wires it, then lets the scene come alive and runs
  // its first frame (the starts).
  void BuildBattle(int stage = 1) {
    // Set before any battle object exists, so that everything created below starts with the right
    // stage.
    game::GameCenter::Instance().SetStage(stage);
    root = &scene->createObject("Battle");
    // Keeps the components asleep while their fields are still null. They come alive only at the
    // end, when all the references are set.
    root->setActive(false);
    // Both templates have to exist before the hero's template fields are filled from them.
    normalBullet = &Bullet("NormalBullet", false);
    ruviBullet = &Bullet("RuviBullet", true);

    engine::Object& gc = scene->createObject("GameController", root);
    controller = &gc.addComponent<game::GameController>();
    for (const char* s : {"audioSource", "tigerAudioSource", "mobAudioSource", "countAudioSource",
                          "ingameBgmAudioSource", "uiAudioSource"})
      scene->createObject(s, &gc).addComponent<engine::AudioSource>();
    // The names must match the list above, since a lookup that found nothing would be dereferenced
    // here.
    controller->audioSource = gc.find("audioSource")->getComponent<engine::AudioSource>();
    controller->tigerAudioSource = gc.find("tigerAudioSource")->getComponent<engine::AudioSource>();
    controller->mobAudioSource = gc.find("mobAudioSource")->getComponent<engine::AudioSource>();
    controller->countAudioSource = gc.find("countAudioSource")->getComponent<engine::AudioSource>();
    controller->ingameBgmAudioSource = gc.find("ingameBgmAudioSource")->getComponent<engine::AudioSource>();
    controller->uiAudioSource = gc.find("uiAudioSource")->getComponent<engine::AudioSource>();

    engine::Object& h = scene->createObject("Hero", root);
    hero = &h.addComponent<game::Hero>();
    engine::Object& aim = scene->createObject("leftAimPoint", &h);
    // One unit above the hero, on the way to the enemies, which MakeEnemy places at a height of 3.
    aim.transform().localPosition = {0.0f, 1.0f, 0.0f};
    hero->leftAimPoint = &aim;
    hero->normalBulletTemplate = engine::Template(normalBullet);
    hero->playerBulletTemplate = engine::Template(ruviBullet);
    hero->gameController = controller;
    feverButton = &scene->createObject("feverButton", root);
    // The button, the fever gauge, the continue panel and the count overlay all start hidden, so a
    // test can see the game show them.
    feverButton->setActive(false);
    hero->feverButton = feverButton;
    hero->feverProgressText = &scene->createObject("feverProgressText", root).addComponent<engine::Label>();
    engine::Object& feverGaugeRoot = scene->createObject("feverGaugeRoot", root);
    feverGaugeRoot.setActive(false);
    hero->feverTimeGauge = &scene->createObject("feverTimeGauge", &feverGaugeRoot);
    hero->feverGaugeHighlight = &scene->createObject("feverGaugeHighlight", &feverGaugeRoot);
    for (int i = 0; i < 8; ++i) {
      engine::Object& s = scene->createObject("TeamSlot" + std::to_string(i), &h);
      slots.push_back(&s.addComponent<FakeSlot>());
      // The hero receives the object, while the fixture keeps the fake component on it for
      // reading.
      hero->teamSlots.add(&s);
    }

    mob = &MakeEnemy("NormalEnemyRoot", "NormalEnemy", false);
    boss = &MakeEnemy("BossEnemyRoot", "BossEnemy", true);
    // Wired here because MakeEnemy does not know the controller.
    mob->gameController = controller;
    boss->gameController = controller;

    engine::Object& hudObject = scene->createObject("InGamePanel", root);
    hud = &hudObject.addComponent<FakeHud>();
    hud->label = &scene->createObject("timeText", &hudObject).addComponent<engine::Label>();
    engine::Object& resultObject = scene->createObject("ResultPanel", root);
    result = &resultObject.addComponent<FakeResult>();
    tabBar = &scene->createObject("BottomTapPanel", root);
    tabs = &tabBar->addComponent<FakeTabs>();
    mainPanel = &scene->createObject("mainPanel", root);
    continuePanel = &scene->createObject("ContinuePanel", root);
    continuePanel->setActive(false);
    countOverlay = &scene->createObject("countOverlay", root);
    countOverlay->setActive(false);
    // Hidden through its parent, so activating countOverlay is enough to show it.
    controller->countImage = &scene->createObject("countImage", countOverlay).addComponent<engine::Image>();

    controller->hero = hero;
    controller->normalEnemy = mob;
    controller->bossEnemy = boss;
    controller->normalAnimator = mob->object().getComponent<engine::Animator>();
    controller->boossAnimator = boss->object().getComponent<engine::Animator>();
    // The hook fields take the object that carries the fake component, not the component itself.
    controller->ingamePanel.object = &hudObject;
    controller->resultPanel.object = &resultObject;
    controller->bottomTapPanel.object = tabBar;
    controller->upgradePanel.object = tabBar;
    controller->mainPanel = mainPanel;
    controller->continuePanel = continuePanel;
    controller->channelgeBeamClip = Clip("beam");
    controller->tigerAudioSource->setClip(Clip("tiger"));

    // From here on the components are live, so any field a start reads must be set above this
    // line. The single frame then runs the starts, and a test begins with one frame already
    // counted.
    root->setActive(true);
    Frames(1);
  }

  // Stops the heroine's own fire, for tests that deal every hit themselves.
  void Quiet() {
    // The order matters: with firing stopped first, no new bullet joins those that land during the
    // wait. The wait is 150 ordinary frames, so game timers move on by 2.5 seconds as well.
    hero->StopShot();
    Seconds(2.5);  // bullets already on their way land, and their numbers fade
  }

  // Makes a clip without any sound data. Its name is what matters, since that is what the play
  // listener records in sounds.
  static engine::AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, std::vector<std::uint8_t>{}, 0.1f);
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
