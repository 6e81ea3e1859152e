/*
 * Checks that an object pool reuses its clones without letting anything left over from one use
 * reach the next. take activates a resting clone or makes a new one; giveBack deactivates it and
 * ends its life, which cancels its delayed calls and routines. Plain deactivation ends routines
 * but keeps delayed calls, and the tests set the two side by side. Times are counted in frames of
 * a sixtieth of a second, so half a second is 30 steps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A bullet that schedules its own return when it is fired, the way the battle's bullets do.
struct SelfReturningBullet : Cloneable<SelfReturningBullet> {
  ObjectPool* pool = nullptr;
  std::vector<std::string>* log = nullptr;
  // Runs at each take, so each life schedules its own return. The pool pointer has to be set
  // before that return comes due.
  void onEnable() override {
    invoke("ReturnToPool", 1.0f, [this] {
      log->push_back("returned by itself at frame " + std::to_string(engine().time().frameCount()));
      pool->giveBack(object());
    });
  }
};

struct Pools : ::testing::Test {
  Engine eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& layer = scene.createObject("bullets");
  std::vector<std::string> log;

  // Clones copy the log pointer set here, and the template itself never fires, since templates are
  // not live.
  Object& bulletTemplate() {
    Object& t = eng.templates().createObject("bullet");
    t.addComponent<SelfReturningBullet>().log = &log;
    return t;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  // Frames the object stays active from now, up to a limit.
  int framesAlive(Object& o, int limit = 200) {
    int n = 0;
    while (o.activeSelf() && n < limit) {
      eng.step(kFrame);
      ++n;
    }
    return n;
  }
};
}  // namespace

TEST_F(Pools, ABulletReturnedEarlyByAHitLivesItsWholeSecondWhenFiredAgain) {
  struct Case {
    const char* what;
    int hitAfterFrames;   // first life: returned by a hit this many frames after firing
    int restFrames;       // frames it rests in the pool before it is fired again
  };
  const Case cases[] = {
      {"hit after 0.20 s, fired again at once", 12, 0},
      {"hit after 0.20 s, fired again 0.5 s later", 12, 30},
      {"hit in the frame it was fired", 0, 0},
      {"hit just before its own return", 59, 0},
  };
  Object& proto = bulletTemplate();
  for (const auto& c : cases) {
    ObjectPool pool(eng, proto, &layer);
    // The pool starts empty and clones at the first take, so setting the pointer on the template
    // now is early enough for the clone to copy it. It is set again for each case because each has
    // a pool of its own.
    proto.getComponent<SelfReturningBullet>()->pool = &pool;
    Object& bullet = pool.take();
    frames(c.hitAfterFrames);
    ASSERT_TRUE(bullet.activeSelf()) << c.what;
    EXPECT_TRUE(pool.giveBack(bullet)) << c.what;  // the hit
    frames(c.restFrames);
    Object& again = pool.take();
    EXPECT_EQ(&again, &bullet) << c.what << ": the pool hands out the same object again";
    log.clear();
    // Had the first life's call survived a hit after 12 frames, it would end the second life after
    // 48 frames, or after 18 with a rest of 30. The full 60 shows that it was cancelled.
    EXPECT_EQ(framesAlive(again), 60) << c.what << ": one second at 60 frames a second";
    EXPECT_EQ(log.size(), 1u) << c.what << ": only the second life's call returned it";
    EXPECT_EQ(pool.resting(), 1u) << c.what;
  }
}

TEST_F(Pools, NothingStartedInALifeActsOnTheNextOne) {
  struct Worker : Cloneable<Worker> {
    std::vector<std::string>* log = nullptr;
    std::string work;
    Routine later() {
      co_await WaitSeconds{0.5f};
      log->push_back("routine");
    }
    void onEnable() override {
      if (work == "delayed call") invoke("later", 0.5f, [this] { log->push_back("delayed call"); });
      if (work == "repeating call") invokeRepeating("tick", 0.5f, 0.5f, [this] { log->push_back("repeating call"); });
      if (work == "routine") startRoutine(later());
    }
    // Runs during giveBack, so the call is made while the old life is being closed and has to be
    // cancelled with it.
    void onDisable() override {
      // Scheduled while being given back: belongs to the life that is ending.
      if (work == "call from onDisable") invoke("afterwards", 0.25f, [this] { log->push_back("call from onDisable"); });
    }
  };
  for (const char* work : {"delayed call", "repeating call", "routine", "call from onDisable"}) {
    Object& proto = eng.templates().createObject(std::string("worker for ") + work);
    Worker& w = proto.addComponent<Worker>();
    w.log = &log;
    w.work = work;
    ObjectPool pool(eng, proto, &layer);
    log.clear();
    Object& o = pool.take();
    frames(10);
    pool.giveBack(o);
    Worker& next = *o.getComponent<Worker>();
    // Cleared while the object rests, because onEnable reads it as soon as take activates the
    // object.
    next.work = "";  // the next life starts nothing of its own
    EXPECT_EQ(&pool.take(), &o) << work << ": the next life starts at once";
    // The first life's half-second work would come due 20 frames into this one and the call from
    // onDisable after 15, so 40 frames are enough to catch either.
    frames(40);
    EXPECT_TRUE(log.empty()) << work << " of the first life acted on the second: " << ::testing::PrintToString(log);
    EXPECT_FALSE(next.isInvoking("later")) << work;
    EXPECT_FALSE(next.isInvoking("tick")) << work;
  }
}

TEST_F(Pools, PlainDeactivationOutsideAPoolKeepsDelayedCalls) {
  struct Host : Component {};
  Object& o = scene.createObject("host");
  Host& host = o.addComponent<Host>();
  int calls = 0;
  host.invoke("later", 0.5f, [&] { ++calls; });
  frames(10);
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(o.lifeGeneration(), 0u) << "only a pool ends a life";
  // The call is due 30 frames after it was made; 10 have passed, so 25 more go beyond it.
  frames(25);
  EXPECT_EQ(calls, 1) << "a delayed call survives deactivation";
}

TEST_F(Pools, ClonesAreMadeOnlyWhenNoneRestsAndGoUnderTheirParent) {
  Object& proto = bulletTemplate();
  ObjectPool pool(eng, proto, &layer, 2);
  proto.getComponent<SelfReturningBullet>()->pool = &pool;
  EXPECT_EQ(pool.size(), 2u);
  EXPECT_EQ(pool.resting(), 2u);
  EXPECT_EQ(layer.childCount(), 2u);
  Object& a = pool.take({1.0f, 2.0f, 0.0f});
  Object& b = pool.take();
  Object& c = pool.take();
  EXPECT_EQ(pool.size(), 3u) << "the third take clones anew";
  EXPECT_EQ(layer.childCount(), 3u);
  EXPECT_EQ(a.parent(), &layer);
  EXPECT_EQ(a.position(), (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_TRUE(a.activeSelf() && b.activeSelf() && c.activeSelf());
  EXPECT_EQ(pool.out(), 3u);

  // Read before the first giveBack, to show that the refused second one doesn't advance the life
  // count.
  const std::uint32_t life = b.lifeGeneration();
  EXPECT_TRUE(pool.giveBack(b));
  EXPECT_FALSE(pool.giveBack(b)) << "given back twice: the second time changes nothing";
  EXPECT_EQ(b.lifeGeneration(), life + 1) << "one life ended, not two";
  EXPECT_EQ(pool.resting(), 1u);
  EXPECT_EQ(&pool.take(), &b) << "the last one given back is the first handed out";

  Object& stranger = scene.createObject("stranger");
  // An object the pool didn't make is an error and throws, while giving back twice merely returns
  // false.
  EXPECT_THROW(pool.giveBack(stranger), std::invalid_argument);
}

TEST_F(Pools, AClonePoolsDestroyedWhileRestingIsNeverHandedOut) {
  Object& proto = bulletTemplate();
  ObjectPool pool(eng, proto, &layer, 2);
  proto.getComponent<SelfReturningBullet>()->pool = &pool;
  Object* first = layer.child(0);
  Object* second = layer.child(1);
  // The clone given out next would be this one, so the pool has to notice that it is gone, drop it
  // from its count and go on to the one below.
  eng.destroy(second);  // the resting one on top
  frames(1);
  EXPECT_EQ(pool.size(), 1u);
  EXPECT_EQ(&pool.take(), first);
  Object& fresh = pool.take();
  EXPECT_NE(&fresh, first);
  EXPECT_TRUE(fresh.activeSelf());
}

TEST_F(Pools, DeactivatingOneObjectStopsOnlyItsOwnWork) {
  struct Ticker : Component {
    int* ticks = nullptr;
    Routine run() {
      for (;;) {
        co_await NextFrame{};
        ++*ticks;
      }
    }
    void start() override {
      startRoutine(run());
      // With no delay and no interval the call fires once a frame, like the routine, so a running
      // ticker gains 2 a frame.
      invokeRepeating("tick", 0.0f, 0.0f, [this] { ++*ticks; });
    }
  };
  // Sized in full beforehand, because the tickers keep pointers to its elements and growth would
  // move them.
  std::vector<int> ticks(5, 0);
  std::vector<Object*> objects;
  for (int i = 0; i < 5; ++i) {
    Object& o = scene.createObject("ticker" + std::to_string(i));
    o.addComponent<Ticker>().ticks = &ticks[i];
    objects.push_back(&o);
  }
  frames(2);
  objects[2]->setActive(false);  // routines end; its repeating call rests
  eng.destroy(objects[3]);       // both end
  // Lets the destroy take effect before the counts are noted.
  frames(1);
  const std::vector<int> before = ticks;
  frames(3);
  for (int i : {0, 1, 4}) EXPECT_EQ(ticks[i], before[i] + 6) << "ticker " << i << " runs on";
  EXPECT_EQ(ticks[2], before[2] + 3) << "the inactive ticker keeps only its delayed call";
  EXPECT_EQ(ticks[3], before[3]);
  // Routines remain for tickers 0, 1 and 4; the repeating calls also include that of the inactive
  // ticker 2.
  EXPECT_EQ(eng.routines().count(), 3u);
  EXPECT_EQ(eng.routines().invokeCount(), 4u);
}
