/*
 * Checks which tweens belong to an object and what becomes of them when it is killed, paused,
 * switched off or returned to a pool. A tween may be started on an object or on one of its
 * components, and calls on the object reach both, while the tree calls also reach its children.
 * The tests step the whole engine in 1/60 s frames, so object lifetime and activation take part as
 * well as the tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A component with a value of its own to tween, standing in for a renderer, a label, a gauge.
struct Dial : Cloneable<Dial> {
  float value = 0.0f;
};

struct TweenOwners : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  TweenSystem& tweens = eng.service<TweenSystem>();

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  // The dial is the tween's target, not the object it sits on. The lambdas hold a reference to it,
  // so a tween must not be stepped after its dial is gone.
  Tween turn(Dial& dial, float end, float seconds) {
    return tweens.to(dial, [&dial] { return dial.value; }, [&dial](float v) { dial.value = v; }, end, seconds)
        .setEase(Ease::Linear);
  }
};
}  // namespace

TEST_F(TweenOwners, TwoQuickBoomsLeaveTheMobAtFullAlpha) {
  // What the showcase's BOOM does: stop the mob's tweens (completing them), then a shrink and a
  // fade there and back; the fade is started on the mob's renderer, not on the mob.
  Object& mob = scene.createObject("mob");
  auto& renderer = mob.addComponent<SpriteRenderer>();
  auto boom = [&] {
    // Completing matters: a two-pass yoyo ends where it began, so alpha and scale are back at 1
    // before the new tweens read their start. Without it, a second tap in mid fade would start
    // from a half-faded alpha and return to that.
    tweens.kill(mob, true);
    tweens.scale(mob, 0.6f, 0.12f).setLoops(2, LoopType::Yoyo);
    ui::fade(renderer, 0.35f, 0.12f).setLoops(2, LoopType::Yoyo);
  };
  // Both passes take 0.24 s, about 15 frames. So 1, 4 and 7 interrupt the first boom, 0 replaces
  // it before it has moved, and 30 comes after it has ended.
  for (int gap : {4, 1, 0, 7, 30}) {
    renderer.setColor(Color::white());
    mob.transform().localScale = {1, 1, 1};
    boom();
    frames(gap);
    boom();
    frames(4);
    EXPECT_LT(renderer.color().a, 1.0f) << "taps " << gap << " frames apart: the second fade runs";
    frames(30);
    EXPECT_EQ(renderer.color().a, 1.0f) << "taps " << gap << " frames apart";
    EXPECT_EQ(mob.transform().localScale.x, 1.0f) << "taps " << gap << " frames apart";
    EXPECT_FALSE(tweens.isTweening(mob));
  }
}

TEST_F(TweenOwners, AnObjectsTweensIncludeItsComponentsAndOnRequestItsChildren) {
  struct Case {
    const char* what;
    int expectKilled;
    std::vector<bool> stillMoving;  // root, its dial, its other dial, the child, the child's dial
  };
  // Killing the root takes its own move and both its dials, hence 3, and leaves the child's two
  // alone. Killing one dial spares its owner and its sibling.
  const Case cases[] = {
      {"kill(root)", 3, {false, false, false, true, true}},
      {"kill(root's dial)", 1, {true, false, true, true, true}},
      {"killTree(root)", 5, {false, false, false, false, false}},
      {"kill(child)", 2, {true, true, true, false, false}},
  };
  for (const auto& c : cases) {
    Object& root = scene.createObject("screen");
    Dial& a = root.addComponent<Dial>();
    Dial& b = root.addComponent<Dial>();
    Object& child = root.createChild("panel");
    Dial& d = child.addComponent<Dial>();
    Tween moves[] = {tweens.moveX(root, 5.0f, 1.0f), turn(a, 1.0f, 1.0f), turn(b, 1.0f, 1.0f),
                     tweens.scale(child, 2.0f, 1.0f), turn(d, 1.0f, 1.0f)};
    // One frame, so the calls below act on tweens already in motion.
    frames(1);
    int killed = 0;
    const std::string what = c.what;
    if (what == "kill(root)") killed = tweens.kill(root);
    if (what == "kill(root's dial)") killed = tweens.kill(a);
    if (what == "killTree(root)") killed = tweens.killTree(root);
    if (what == "kill(child)") killed = tweens.kill(child);
    EXPECT_EQ(killed, c.expectKilled) << c.what;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(moves[i].isActive(), c.stillMoving[i]) << c.what << ", tween " << i;
    // Clears what the case left running before its target is destroyed and the next case builds a
    // new tree.
    tweens.killTree(root);
    eng.destroy(&root);
    frames(1);
  }
}

TEST_F(TweenOwners, PausingAScreenHoldsEveryTweenUnderItUntilPlayed) {
  Object& screen = scene.createObject("screen");
  Dial& gauge = screen.addComponent<Dial>();
  Object& row = screen.createChild("row");
  Dial& rowDial = row.addComponent<Dial>();
  turn(gauge, 1.0f, 1.0f);
  turn(rowDial, 1.0f, 1.0f);
  frames(15);
  EXPECT_EQ(tweens.pause(screen), 1) << "the screen's own: its gauge";
  // The gauge is counted again although the call before has already paused it.
  EXPECT_EQ(tweens.pauseTree(screen), 2) << "the screen and its row";
  const float g = gauge.value, r = rowDial.value;
  frames(15);
  EXPECT_EQ(gauge.value, g);
  EXPECT_EQ(rowDial.value, r);
  EXPECT_EQ(tweens.playTree(screen), 2);
  // 15 frames ran before the pause and 45 run now, which makes the full 1 s. The 15 paused frames
  // must not count towards it.
  frames(45);
  EXPECT_EQ(gauge.value, 1.0f);
  EXPECT_EQ(rowDial.value, 1.0f);
}

TEST_F(TweenOwners, ATweenKeepsPausesOrDiesWithItsOwnersDeactivation) {
  struct Case {
    OwnerDeactivation rule;
    bool hideParent;  // deactivate the owner through its parent rather than itself
    float valueAtEnd;
    bool activeAtEnd;
    int kills;
  };
  // A 1 s turn from 0 to 1; the owner is off from 0.25 s to 0.75 s; looked at after 1 s.
  const Case cases[] = {
      {OwnerDeactivation::Keep, false, 1.0f, false, 1},    // finished on time (killed by autoKill)
      {OwnerDeactivation::Pause, false, 0.5f, true, 0},    // moved only while on: 0.5 s of 1 s
      {OwnerDeactivation::Pause, true, 0.5f, true, 0},
      {OwnerDeactivation::Kill, false, 0.25f, false, 1},   // stopped where it was, at 0.25
      {OwnerDeactivation::Kill, true, 0.25f, false, 1},
  };
  for (const auto& c : cases) {
    Object& parent = scene.createObject("parent");
    Object& owner = parent.createChild("owner");
    Dial& dial = owner.addComponent<Dial>();
    int kills = 0;
    Tween t = turn(dial, 1.0f, 1.0f).setOwnerDeactivation(c.rule).onKill([&] { ++kills; });
    // With the parent switched off, the owner's own flag stays untouched, so the rule has to
    // follow whether the owner is active in the scene.
    Object& switched = c.hideParent ? parent : owner;
    frames(15);
    switched.setActive(false);
    frames(30);
    // Pause takes up again from here for its second quarter of a second, while a killed tween does
    // not come back.
    switched.setActive(true);
    frames(15);
    const auto rule = static_cast<int>(c.rule);
    EXPECT_NEAR(dial.value, c.valueAtEnd, 1e-4f) << "rule " << rule << (c.hideParent ? " via parent" : "");
    EXPECT_EQ(t.isActive(), c.activeAtEnd) << "rule " << rule;
    EXPECT_EQ(kills, c.kills) << "rule " << rule;
    tweens.killTree(parent);
    eng.destroy(&parent);
    frames(1);
  }
}

TEST_F(TweenOwners, ATweenOfAnEndedPooledLifeNeverMovesTheNextLife) {
  Object& proto = eng.templates().createObject("floatingNumber");
  proto.addComponent<SpriteRenderer>();
  ObjectPool pool(eng, proto);
  Object& number = pool.take();
  // Still valid further down, because the pool hands out the same object again with its
  // components.
  auto& renderer = *number.getComponent<SpriteRenderer>();
  int callbacks = 0;
  ui::fade(renderer, 0.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++callbacks; }).onKill([&] { ++callbacks; });
  tweens.moveY(number, 3.0f, 1.0f).onComplete([&] { ++callbacks; });
  // Half of each tween is left, so both would go on moving the object after its return if they
  // were not ended.
  frames(30);
  EXPECT_LT(renderer.color().a, 0.6f);
  pool.giveBack(number);

  Object& again = pool.take();
  // The rest of the test means something only if the very same object is reused, so it stops here
  // otherwise.
  ASSERT_EQ(&again, &number);
  // Put back to known values, so that a write by a leftover tween would show.
  renderer.setColor(Color::white());
  number.setPosition({0, 0, 0});
  EXPECT_FALSE(tweens.isTweening(number)) << "the last life's tweens are not this life's";
  // Twice as long as the old tweens had left, enough for their completion callbacks to have run
  // too.
  frames(60);
  EXPECT_EQ(renderer.color().a, 1.0f);
  EXPECT_EQ(number.position().y, 0.0f);
  EXPECT_EQ(callbacks, 0) << "ended quietly, as with a destroyed target";
  EXPECT_EQ(tweens.count(), 0);

  // The new life's own tweens run as usual.
  ui::fade(renderer, 0.0f, 0.5f);
  // Half a second is 30 frames; the extra one allows for rounding.
  frames(31);
  EXPECT_EQ(renderer.color().a, 0.0f);
}
