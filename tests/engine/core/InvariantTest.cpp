// The checks are switched on in this file whatever the build, so that the facility itself is tested
// in release builds too; the engine's own checks follow the build (debug and sanitizer builds).
#undef VELORINE_CHECK_INVARIANTS
#define VELORINE_CHECK_INVARIANTS 1
#include "engine/core/Invariant.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

bool engineChecksInvariants() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// A component that breaks the promise of its handle block: it reads dead while it is still in
// its scene, as a component freed behind the engine's back would.
struct Impostor : Component {
  bool breakNow = false;
  void update() override {
    if (breakNow) markDead();
  }
};

}  // namespace

TEST(InvariantDeathTest, ABrokenCheckStopsAtOnceNamingTheInvariant) {
  int passed = 0;
  auto check = [&](int a, int b) {
    VELORINE_INVARIANT(a + b == b + a, "arithmetic: addition commutes");
    ++passed;
    VELORINE_INVARIANT(a < b, "ordering: the first comes first");
    ++passed;
  };
  check(1, 2);
  EXPECT_EQ(passed, 2) << "an invariant that holds lets the program go on";
  EXPECT_DEATH(check(2, 1), "invariant broken: ordering: the first comes first \\(.*InvariantTest.cpp:[0-9]+\\)");
}

TEST(InvariantDeathTest, AComponentWhoseHandleBlockDiesInItsSceneStopsTheFrame) {
  if (!engineChecksInvariants()) GTEST_SKIP() << "the engine's checks are compiled out of release builds";
  Engine eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Impostor& impostor = scene.createObject("impostor").addComponent<Impostor>();
  eng.step(1.0 / 60.0);
  eng.step(1.0 / 60.0);  // sound structures pass the check after every frame
  impostor.breakNow = true;
  EXPECT_DEATH(eng.step(1.0 / 60.0), "invariant broken: handle blocks: a component in a scene reads alive");
}
