#include "battle/TeamSlot.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"

#include <memory>
#include <vector>

#include "battle/HeroFriend.h"
#include "battle/SimpleBullet.h"
#include "core/GameDataCenter.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AssetBundleCenter.h"
#include "tables/TeamInfo.h"
#include "tables/TeamInfoParser.h"

using game::HeroFriend;
using game::TeamInfo;
using game::TeamSlot;

namespace {
using battletest::kFrame;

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

// The shipped battle's eight slots, all empty (a fresh save), with the team bullet of the shipped
// template; every clone of that bullet logs its shots.
struct TeamFixture : battletest::BattleFixture {
  engine::Object* bullet = nullptr;
  // Rows 1 and 2 of the shipped team table (member 1 has a base power of 46).
  TeamInfo member, other;

  void SetUp() override {
    BattleFixture::SetUp();
    BuildBattle();
    member = game::TeamInfoParser::Instance().GetTeamInfo(1);
    other = game::TeamInfoParser::Instance().GetTeamInfo(2);
    hero->StopShot();
    bullet = slots[0]->bulletTemplate.get();
    ASSERT_NE(bullet, nullptr);
    // The template and the clones its pool already made.
    bullet->addComponent<ShotLog>();
    for (const auto& root : scene->roots())
      if (root->name().rfind(bullet->name() + " (", 0) == 0) root->addComponent<ShotLog>();
    ShotLog::shots.clear();
    ShotLog::counting = false;
  }
  void TearDown() override { ShotLog::counting = false; }

  // Lets a frame pass (filled slots start their routines), then counts from here on.
  void startCounting() {
    eng->step(kFrame);
    ShotLog::shots.clear();
    ShotLog::counting = true;
  }
  void seconds(double s) { Seconds(s); }
};
}  // namespace

TEST_F(TeamFixture, AFilledSlotShowsItsMemberAndFiresOnceASecondWithItsPower) {
  TeamSlot& s = *slots[0];
  s.SetTeamInfo(&member);
  startCounting();
  const engine::Vec3 aim = s.aimPoint->position();
  EXPECT_TRUE(s.enabled());
  ASSERT_NE(s.spriteRenderer->sprite(), nullptr);
  EXPECT_EQ(s.spriteRenderer->sprite()->name(), "team_01_f");
  EXPECT_EQ(s.power, game::GameDataCenter::Instance().GetTeamPower(member));
  EXPECT_EQ(s.power, 46) << "level 1: the base power";
  seconds(5.0);
  ASSERT_EQ(ShotLog::shots.size(), 5u) << "a first shot within the first second, then one a second";
  for (std::size_t i = 1; i < ShotLog::shots.size(); ++i)
    EXPECT_EQ(ShotLog::shots[i].frame - ShotLog::shots[i - 1].frame, 60);
  EXPECT_FLOAT_EQ(ShotLog::shots[0].at.x, aim.x);
  EXPECT_FLOAT_EQ(ShotLog::shots[0].at.y, aim.y) << "from the aim point";
  int powered = 0;
  for (auto* b : eng->findObjectsOfType<game::SimpleBullet>(true))
    if (b->object().name().rfind(bullet->name() + " (", 0) == 0) powered += b->_Power == 46;
  EXPECT_GT(powered, 0);
}

TEST_F(TeamFixture, AnEmptySlotIsDisabledInvisibleAndSilentAtOnce) {
  TeamSlot& s = *slots[0];
  TeamSlot& empty = *slots[3];
  s.SetTeamInfo(&member);
  empty.SetTeamInfo(nullptr);
  startCounting();
  EXPECT_FALSE(empty.enabled());
  EXPECT_EQ(empty.spriteRenderer->sprite(), nullptr);
  seconds(1.5);
  std::size_t fired = ShotLog::shots.size();
  EXPECT_GE(fired, 1u);
  s.SetTeamInfo(nullptr);
  seconds(3.0);
  EXPECT_EQ(ShotLog::shots.size(), fired) << "removing the member stops its fire at once";
  EXPECT_EQ(s.spriteRenderer->sprite(), nullptr);
  EXPECT_FALSE(s.enabled());
}

TEST_F(TeamFixture, RefilledSlotsDoNotFireInStepAndStandStillWhilePaused) {
  TeamSlot& a = *slots[0];
  TeamSlot& b = *slots[1];
  a.SetTeamInfo(&member);
  b.SetTeamInfo(&other);
  startCounting();
  seconds(1.0);
  ASSERT_EQ(ShotLog::shots.size(), 2u);
  EXPECT_NE(ShotLog::shots[0].frame, ShotLog::shots[1].frame) << "each slot waits its own random time first";
  eng->time().setTimeScale(0.0f);
  std::size_t before = ShotLog::shots.size();
  seconds(3.0);
  EXPECT_EQ(ShotLog::shots.size(), before) << "the routines run on game time";
  eng->time().setTimeScale(1.0f);
  // Filling a slot again keeps the running routine: still one shot a second.
  a.SetTeamInfo(&member);
  seconds(2.0);
  EXPECT_EQ(ShotLog::shots.size(), before + 4);
}

TEST_F(TeamFixture, ABoughtLevelCountsOnlyWhenThePowerIsCalculatedAgain) {
  TeamSlot& s = *slots[0];
  s.SetTeamInfo(&member);
  startCounting();
  auto& data = game::GameDataCenter::Instance();
  for (int i = 0; i < 4; ++i) data.AddTeamLevel(member.code);
  EXPECT_EQ(s.power, 46) << "until the team screen closes";
  s.CalculatePower();
  EXPECT_EQ(s.power, data.GetTeamPower(member));
  EXPECT_GT(s.power, 46);
}

TEST_F(TeamFixture, AFriendFiresPowerOneBulletsTwiceASecond) {
  // A friend added beside the heroine, firing the team's bullet.
  engine::Object& o = scene->createObject("HeroFriend");
  auto& f = o.addComponent<HeroFriend>();
  f.bulletTemplate = engine::Template(bullet);
  f.aimPoint = &o;
  f.friendID = 7;
  startCounting();
  seconds(3.0);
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
