/*
 * Steps an engine frame by frame and checks when component hooks run, how long objects live and
 * how scenes replace one another. Most tests share a fixture of one engine, an empty active scene
 * and a journal. Recorder components write their hooks into the journal, and a test compares its
 * content or order after each step. Waking, enabling and disabling show up there at once, while
 * start, updates and destruction wait for a step, so the place of each step call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Records every hook into a shared journal as "name.hook".
struct Recorder : Cloneable<Recorder> {
  // Not owned. A clone carries the same pointer, so a copy and its original write into one
  // journal.
  std::vector<std::string>* log = nullptr;
  std::string id;
  // Lets a test act from inside the update pass, after the update is noted. It may be empty.
  std::function<void(Recorder&)> onUpdate;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void note(const char* what) { log->push_back(id + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

struct Lifecycle : ::testing::Test {
  Engine eng;
  // The initializer calls into eng, so eng has to be declared first.
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;
};
}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  Object& o = scene.createObject("a");
  // addComponent itself runs awake and enable, because the object is already active; start is left
  // to the first step.
  o.addComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
  eng.step(kFrame);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late",
                                           "a.update", "a.late"}));
  log.clear();
  // Switching off reports disable at once, and the step that follows adds nothing. After destroy
  // the object still gets one whole update and late update, and its disable and destroy come at
  // the end of that step.
  o.setActive(false);
  eng.step(kFrame);
  o.setActive(true);
  eng.destroy(&o);
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.enable"})) << "destroy is deferred";
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.enable", "a.update", "a.late", "a.disable",
                                           "a.destroy"}));
}

// awake waits until the object is first active in the hierarchy, not until it is created.
// Switching the parent off and on again repeats disable and enable but not awake, and start
// follows in the next frame.
TEST_F(Lifecycle, ActivatingAParentWakesInactiveChildrenOnlyOnce) {
  Object& parent = scene.createObject("p");
  parent.setActive(false);
  Object& child = parent.createChild("c");
  child.addComponent<Recorder>(&log, "c");
  Object& off = parent.createChild("off");
  off.setActive(false);
  off.addComponent<Recorder>(&log, "off");
  eng.step(kFrame);
  EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_FALSE(off.activeInHierarchy()) << "a child inactive itself stays inactive";
  parent.setActive(false);
  parent.setActive(true);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable", "c.start",
                                           "c.update", "c.late"}));
}

TEST_F(Lifecycle, StartRunsOnlyIfStillEnabledAndDisabledComponentsDoNotUpdate) {
  Object& o = scene.createObject("a");
  auto& r = o.addComponent<Recorder>(&log, "a");
  // Disabled before its first frame, the component gets neither start nor update in this step. The
  // start is still owed and runs once, in the first frame after it is enabled again.
  r.setEnabled(false);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.disable"}));
  r.setEnabled(true);
  eng.step(kFrame);
  EXPECT_EQ(log.back(), "a.late");
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.start"), 1);
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredAndHandlesReadAbsentAfterwards) {
  Object& a = scene.createObject("a");
  Object& b = scene.createObject("b");
  auto& ra = a.addComponent<Recorder>(&log, "a");
  b.addComponent<Recorder>(&log, "b");
  Handle<Object> hb(b);
  Handle<Recorder> hra(ra);
  bool asked = false;
  // a updates once more in the second step, when b no longer exists; without the flag it would
  // hand a dangling pointer to destroy.
  ra.onUpdate = [&](Recorder&) {
    if (!asked) eng.destroy(&b);
    asked = true;
  };
  eng.step(kFrame);
  // b still updates in the frame of the destroy, and is gone right after it.
  EXPECT_NE(std::find(log.begin(), log.end(), "b.update"), log.end());
  EXPECT_EQ(log.back(), "b.destroy");
  EXPECT_FALSE(hb) << "a handle to a destroyed object reads as absent";
  EXPECT_TRUE(hra);
  EXPECT_EQ(eng.findObject("b"), nullptr);
  eng.destroy(&a);
  eng.step(kFrame);
  EXPECT_FALSE(hra);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Object& o = scene.createObject("a");
  auto& r = o.addComponent<Recorder>(&log, "a");
  bool added = false;
  // The flag limits this to one new component; otherwise every further frame would add another.
  r.onUpdate = [&](Recorder&) {
    if (!added) o.addComponent<Recorder>(&log, "late");
    added = true;
  };
  eng.step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late.update"), 0);
  eng.step(kFrame);
  auto start = std::find(log.begin(), log.end(), "late.start");
  ASSERT_NE(start, log.end());
  // Searching onward from the position of the start proves that the update came after it, not just
  // that both happened.
  EXPECT_NE(std::find(start, log.end(), "late.update"), log.end());
}

TEST_F(Lifecycle, FindByTypeAndNameAndPathSuffix) {
  Object& panel = scene.createObject("CostumePanel");
  Object& close = panel.createChild("closeButton");
  close.addComponent<Recorder>(&log, "close");
  Object& other = scene.createObject("TeamPanel").createChild("closeButton");
  other.setActive(false);
  EXPECT_EQ(eng.findObject("CostumePanel/closeButton"), &close);
  EXPECT_EQ(eng.findObject("TeamPanel/closeButton"), nullptr) << "inactive objects only when asked";
  EXPECT_EQ(eng.findObject("TeamPanel/closeButton", true), &other);
  // Unlike findObject, findObjects counts the inactive button without being asked to.
  EXPECT_EQ(eng.findObjects("closeButton").size(), 2u);
  // The text is the tail of both full paths, yet Panel is not the whole name of either parent.
  EXPECT_EQ(eng.findObject("Panel/closeButton"), nullptr) << "a suffix matches whole names only";
  EXPECT_EQ(eng.findObjectOfType<Recorder>(), close.getComponent<Recorder>());
  EXPECT_EQ(close.path(), "CostumePanel/closeButton");
  EXPECT_EQ(scene.find("CostumePanel/closeButton"), &close);
}

namespace {
// Holds one reference of each kind. Cloning copies the fields as they are, so remapReferences must
// pass each to the map; one left out would keep pointing into the template.
struct Pointer : Cloneable<Pointer> {
  Handle<Object> target;
  Object* raw = nullptr;
  void remapReferences(const CloneMap& map) override {
    map.remap(target);
    map.remap(raw);
  }
};
// Has no Cloneable base, so an object that carries it cannot be instantiated.
struct NotCloneable : Component {};
}  // namespace

TEST_F(Lifecycle, CloningCopiesTheSubtreeAndRepointsInnerReferences) {
  Object& tmpl = eng.templates().createObject("Bullet");
  Object& glow = tmpl.createChild("glow");
  glow.transform().localPosition = {1, 2, 0};
  Object& outside = scene.createObject("outside");
  auto& p = tmpl.addComponent<Pointer>();
  // target points inside the subtree to be cloned and raw points outside it, which covers both
  // outcomes of the remapping.
  p.target = Handle<Object>(glow);
  p.raw = &outside;
  tmpl.addComponent<Recorder>(&log, "bullet");
  EXPECT_TRUE(log.empty()) << "templates are not live";

  Object& copy = eng.instantiate(tmpl);
  EXPECT_EQ(log, (std::vector<std::string>{"bullet.awake", "bullet.enable"}));
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.child(0)->transform().localPosition, (Vec3{1, 2, 0}));
  auto* cp = copy.getComponent<Pointer>();
  EXPECT_EQ(cp->target.get(), copy.child(0)) << "an inner reference follows the clone";
  EXPECT_EQ(cp->raw, &outside) << "an outer reference stays";

  // A single component that cannot be copied is enough to make the whole instantiate throw.
  tmpl.addComponent<NotCloneable>();
  EXPECT_THROW(eng.instantiate(tmpl), std::logic_error);
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneChangeOthersAreDestroyed) {
  eng.scenes().addScene("intro", [&](Scene& s) { s.createObject("introThing"); });
  eng.scenes().addScene("battle", [&](Scene& s) {
    s.createObject("battleThing").addComponent<Recorder>(&log, "battle");
  });
  Object& keep = scene.createObject("keeper");
  keep.addComponent<Recorder>(&log, "keep");
  keep.keepAcrossScenes();
  Object& lose = scene.createObject("loser");
  lose.addComponent<Recorder>(&log, "lose");
  // Handles can still be asked after the change, when the reference to the destroyed object
  // dangles.
  Handle<Object> hLose(lose), hKeep(keep);
  eng.scenes().loadScene("battle");
  eng.step(kFrame);
  EXPECT_FALSE(hLose);
  EXPECT_TRUE(hKeep);
  // Scenes are numbered from 0 in the order they were added, so intro is 0 and battle is 1.
  EXPECT_EQ(eng.activeScene()->buildIndex(), 1);
  EXPECT_NE(eng.findObject("battleThing"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "lose.destroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "keep.destroy"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "battle.awake"), log.end());
}

TEST_F(Lifecycle, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  eng.scenes().addScene("intro", [](Scene&) {});
  eng.scenes().addScene("battle", [&](Scene& s) {
    s.createObject("battleThing").addComponent<Recorder>(&log, "battle");
  });
  auto load = eng.scenes().loadSceneAsync(1);
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  // Progress stops at 0.9 while activation is held back, however many of these frames pass. The
  // last tenth is the activation itself, which happens in the first step after it is allowed.
  for (int i = 0; i < 5; ++i) eng.step(kFrame);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(log.empty()) << "nothing in a loading scene wakes before activation";
  load->allowSceneActivation = true;
  eng.step(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(eng.activeScene()->name(), "battle");
  EXPECT_EQ(log.front(), "battle.awake");
}

TEST_F(Lifecycle, FocusAndQuitReachComponentsAndListeners) {
  struct Focus : Component {
    std::vector<int>* seen;
    explicit Focus(std::vector<int>* s) : seen(s) {}
    // The codes 1 for focus gained, 0 for focus lost and 9 for quit let one vector show the order
    // across both hooks.
    void onApplicationFocus(bool f) override { seen->push_back(f ? 1 : 0); }
    void onApplicationQuit() override { seen->push_back(9); }
  };
  std::vector<int> seen;
  scene.createObject("f").addComponent<Focus>(&seen);
  int listenerQuit = 0;
  eng.app().addQuitListener([&] { ++listenerQuit; });
  eng.queueInput({InputEvent::Kind::FocusLost});
  eng.step(kFrame);
  eng.queueInput({InputEvent::Kind::FocusGained});
  // Both events are handled in one frame in the order they were queued, giving 1 and then 9. The
  // extra step afterwards shows that quitting is announced once.
  eng.queueInput({InputEvent::Kind::Quit});
  eng.step(kFrame);
  eng.step(kFrame);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 9}));
  EXPECT_EQ(listenerQuit, 1);
  EXPECT_TRUE(eng.app().isQuitting());
}

TEST(EngineMainThreadQueue, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  Engine eng;
  int ran = 0;
  std::thread t([&] { eng.post([&] { ++ran; }); });
  // Once the thread has ended the work is surely queued, so a count of 0 means that it waits for
  // the frame and not that the thread was slow.
  t.join();
  EXPECT_EQ(ran, 0);
  eng.step(kFrame);
  EXPECT_EQ(ran, 1);
}

namespace {
// Components that do, and do not, have work every frame.
struct Still : Cloneable<Still> {
  // A pointer, so an object and its clone add to the same count, whereas the counters held by
  // value below are copied and then run on separately.
  int* starts = nullptr;
  void start() override { ++*starts; }
};
struct LateOnly : Cloneable<LateOnly> {
  int late = 0;
  void lateUpdate() override { ++late; }
};
struct Ticking : Cloneable<Ticking> {
  int ticks = 0;
  void update() override { ++ticks; }
};
// Declares no update of its own; it gets the one in Ticking through its second template argument.
struct TickingByBase : Cloneable<TickingByBase, Ticking> {};
struct HiddenTick : Cloneable<HiddenTick> {
  int ticks = 0;

 private:
  void update() override { ++ticks; }
};
}  // namespace

TEST_F(Lifecycle, OnlyComponentsWithFrameWorkAreCalledEveryFrame) {
  int starts = 0;
  Object& o = scene.createObject("a");
  o.addComponent<Still>().starts = &starts;
  auto& late = o.addComponent<LateOnly>();
  auto& byBase = o.addComponent<TickingByBase>();
  auto& hidden = o.addComponent<HiddenTick>();
  eng.step(kFrame);
  eng.step(kFrame);
  EXPECT_EQ(starts, 1) << "a component without frame work still starts";
  EXPECT_EQ(late.late, 2);
  EXPECT_EQ(byBase.ticks, 2) << "an update inherited from a base between it and Component counts";
  EXPECT_EQ(hidden.ticks, 2) << "a private update counts";
  // LateOnly, TickingByBase and HiddenTick are listed; Still has nothing but a start.
  EXPECT_EQ(eng.componentsCalledEveryFrame(), 3u);

  // A copy keeps what its original does; switching off and on again lists only those with work.
  Object& copy = eng.instantiate(o);
  eng.step(kFrame);
  EXPECT_EQ(starts, 2);
  // Three from the original and three from its copy; switching the original off leaves the copy's
  // three.
  EXPECT_EQ(eng.componentsCalledEveryFrame(), 6u);
  EXPECT_EQ(copy.getComponent<TickingByBase>()->ticks, 3) << "its two copied ticks and one of its own";
  o.setActive(false);
  eng.step(kFrame);
  EXPECT_EQ(eng.componentsCalledEveryFrame(), 3u);
  o.setActive(true);
  eng.step(kFrame);
  EXPECT_EQ(eng.componentsCalledEveryFrame(), 6u);
  // Five steps have run, and the original was switched off for the fourth.
  EXPECT_EQ(byBase.ticks, 4);
}
