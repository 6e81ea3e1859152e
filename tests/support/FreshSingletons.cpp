// Linked into every test binary of the game's layers: before each case the singletons made by
// earlier cases are deleted, so that a binary run whole gives each case the fresh process state it
// would have alone.
#include <gtest/gtest.h>

#include "foundation/Singleton.h"

namespace {

struct FreshSingletons : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    game::ForgetSingletonsForTests();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSingletons);
  return true;
}();

}  // namespace
