/*
 * Checks the firing rhythm, bullet power and sprite of team slots and of a hero friend, in an
 * engine fed from a small asset archive written to a temporary directory. The bullet template
 * carries a logging component, so each clone that is switched on records its frame and position in
 * one shared list. Recording stays off until startCounting has stepped the frame in which the
 * slots start; what is checked afterwards is the number of shots and the frames between them.
 */
#include "battle/TeamSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/HeroFriend.h"
#include "battle/SimpleBullet.h"
#include "core/GameDataCenter.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AssetBundleCenter.h"
#include "tables/TeamInfo.h"

using game::HeroFriend;
using game::TeamInfo;
using game::TeamSlot;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Every bullet a shooter fires, as the bullet's clone sees it when it is switched on.
struct ShotLog : engine::Cloneable<ShotLog> {
  struct Shot {
    std::int64_t frame;
    engine::Vec3 at;
  };
  // Static because each clone has its own component, while the tests need a single list. It
  // outlives a test, so SetUp clears it.
  static inline std::vector<Shot> shots;
  static inline bool counting = false;
  void onEnable() override {
    // Recorded on being switched on, before the bullet has flown, so the position is still that of
    // the muzzle. Clones enabled while a pool is preloaded are not shots, which is why counting
    // can be off.
    if (counting) shots.push_back({engine().time().frameCount(), object().position()});
  }
};

struct TeamFixture : ::testing::Test {
  assets_test::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  engine::Object* bullet = nullptr;
  // The 46 is the power at level 1, which the tests expect in the slot and in its bullets.
  TeamInfo member{1, "team_01", 5, 46, 650};
  TeamInfo other{2, "team_02", 10, 71, 1760};

  void SetUp() override {
    auto archive = assets_test::Archive::standard();
    auto m = archive.manifest();
    m["sprites"]["team_01_f"] = {{"file", "sprites/team_01_f.png"}, {"w", 6}, {"h", 6}};
    archive.entries["sprites/team_01_f.png"] = assets_test::pngBytes(6, 6, {250, 200, 0, 255});
    archive.setManifest(m);
    archive.write(dir.path / "newbundle");
    // The archive must be on disk by now, as the engine is pointed at its directory here. The
    // fixed seed belongs with the random first waits that the slots draw.
    eng = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{.streamingAssetsDir = dir.path, .seed = 5});
    eng->scenes().activateEmptyScene("battle");
    engine::Object& tmpl = eng->templates().createObject("TeamBullet");
    tmpl.addComponent<game::SimpleBullet>();
    tmpl.addComponent<ShotLog>();
    bullet = &tmpl;
    ShotLog::shots.clear();
    ShotLog::counting = false;
  }
  void TearDown() override { ShotLog::counting = false; }

  TeamSlot& slot(const std::string& name, engine::Vec3 at) {
    engine::Object& o = eng->activeScene()->createObject(name);
    o.transform().localPosition = at;
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    engine::Object& aim = o.createChild("aimPoint");
    // Relative to the slot: one placed at y -8 fires from -8 + 1.25 = -6.75.
    aim.transform().localPosition = {0, 1.25f, 0};
    auto& s = o.addComponent<TeamSlot>();
    s.spriteRenderer = &sr;
    s.aimPoint = &aim;
    s.bulletTemplate = engine::Template(bullet);
    return s;
  }
  // Lets the slots start (their start preloads the pool), then counts from here on.
  void startCounting() {
    eng->step(kFrame);
    ShotLog::shots.clear();
    ShotLog::counting = true;
  }
  void seconds(double s) {
    // The added 0.5 rounds to the nearest whole frame, so a product that lands just under an
    // integer loses none: 1.5 s gives 90 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng->step(kFrame);
  }
};
}  // namespace

TEST_F(TeamFixture, AFilledSlotShowsItsMemberAndFiresOnceASecondWithItsPower) {
  TeamSlot& s = slot("TeamSlot0", {-2, -8, 0});
  s.SetTeamInfo(&member);
  startCounting();
  EXPECT_TRUE(s.enabled());
  ASSERT_NE(s.spriteRenderer->sprite(), nullptr);
  EXPECT_EQ(s.spriteRenderer->sprite()->name(), "team_01_f");
  EXPECT_EQ(s.power, game::GameDataCenter::Instance().GetTeamPower(member));
  EXPECT_EQ(s.power, 46) << "level 1: the base power";
  seconds(5.0);
  // With the first shot inside the first second and 60 frames between shots, 5 s hold exactly
  // five, wherever the random wait ends.
  ASSERT_EQ(ShotLog::shots.size(), 5u) << "a first shot within the first second, then one a second";
  for (std::size_t i = 1; i < ShotLog::shots.size(); ++i)
    EXPECT_EQ(ShotLog::shots[i].frame - ShotLog::shots[i - 1].frame, 60);
  EXPECT_FLOAT_EQ(ShotLog::shots[0].at.x, -2.0f);
  EXPECT_FLOAT_EQ(ShotLog::shots[0].at.y, -6.75f) << "from the aim point";
  int powered = 0;
  // The template is left out by name, so only its clones count.
  for (auto* b : eng->findObjectsOfType<game::SimpleBullet>(true))
    if (b->object().name() != "TeamBullet") powered += b->_Power == 46;
  EXPECT_GT(powered, 0);
}

TEST_F(TeamFixture, AnEmptySlotIsDisabledInvisibleAndSilentAtOnce) {
  TeamSlot& s = slot("TeamSlot0", {0, 0, 0});
  TeamSlot& empty = slot("TeamSlot3", {1, 0, 0});
  s.SetTeamInfo(&member);
  empty.SetTeamInfo(nullptr);
  startCounting();
  EXPECT_FALSE(empty.enabled());
  EXPECT_EQ(empty.spriteRenderer->sprite(), nullptr);
  seconds(1.5);
  std::size_t fired = ShotLog::shots.size();
  EXPECT_GE(fired, 1u);
  s.SetTeamInfo(nullptr);
  // Long enough for three more shots if the routine were still running.
  seconds(3.0);
  EXPECT_EQ(ShotLog::shots.size(), fired) << "removing the member stops its fire at once";
  EXPECT_EQ(s.spriteRenderer->sprite(), nullptr);
  EXPECT_FALSE(s.enabled());
}

TEST_F(TeamFixture, RefilledSlotsDoNotFireInStepAndStandStillWhilePaused) {
  TeamSlot& a = slot("TeamSlot0", {-2, 0, 0});
  TeamSlot& b = slot("TeamSlot1", {2, 0, 0});
  a.SetTeamInfo(&member);
  b.SetTeamInfo(&other);
  startCounting();
  seconds(1.0);
  ASSERT_EQ(ShotLog::shots.size(), 2u);
  EXPECT_NE(ShotLog::shots[0].frame, ShotLog::shots[1].frame) << "each slot waits its own random time first";
  // Frames are still stepped below, but game time stands still, so a routine that counted frames
  // would go on firing.
  eng->time().setTimeScale(0.0f);
  std::size_t before = ShotLog::shots.size();
  seconds(3.0);
  EXPECT_EQ(ShotLog::shots.size(), before) << "the routines run on game time";
  eng->time().setTimeScale(1.0f);
  // Filling a slot again keeps the running routine: still one shot a second.
  a.SetTeamInfo(&member);
  // Two slots at one shot a second make 4 shots in 2 s. A second routine started by the refill
  // would push the count above that.
  seconds(2.0);
  EXPECT_EQ(ShotLog::shots.size(), before + 4);
}

TEST_F(TeamFixture, ABoughtLevelCountsOnlyWhenThePowerIsCalculatedAgain) {
  TeamSlot& s = slot("TeamSlot0", {0, 0, 0});
  s.SetTeamInfo(&member);
  startCounting();
  auto& data = game::GameDataCenter::Instance();
  // The slot keeps the power it worked out earlier, so these four levels change the data and not
  // yet the slot.
  for (int i = 0; i < 4; ++i) data.AddTeamLevel(member.code);
  EXPECT_EQ(s.power, 46) << "until the team screen closes";
  s.CalculatePower();
  EXPECT_EQ(s.power, data.GetTeamPower(member));
  EXPECT_GT(s.power, 46);
}

TEST_F(TeamFixture, AFriendFiresPowerOneBulletsTwiceASecond) {
  engine::Object& o = eng->activeScene()->createObject("HeroFriend");
  auto& f = o.addComponent<HeroFriend>();
  f.bulletTemplate = engine::Template(bullet);
  f.aimPoint = &o;
  f.friendID = 7;
  startCounting();
  seconds(3.0);
  // At 30 frames between shots, 3 s hold five or six, depending on when the first one falls.
  EXPECT_GE(ShotLog::shots.size(), 5u);
  EXPECT_LE(ShotLog::shots.size(), 6u);
  for (std::size_t i = 1; i < ShotLog::shots.size(); ++i)
    EXPECT_EQ(ShotLog::shots[i].frame - ShotLog::shots[i - 1].frame, 30);
  for (auto* b : eng->findObjectsOfType<game::SimpleBullet>(false)) EXPECT_EQ(b->_Power, 1);
  f.StopShot();
  std::size_t fired = ShotLog::shots.size();
  seconds(2.0);
  EXPECT_EQ(ShotLog::shots.size(), fired);
}
