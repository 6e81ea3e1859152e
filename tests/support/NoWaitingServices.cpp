// Linked into the test binaries that have the services: before each case a service that an
// earlier case handed over for the next analytics or remote-configuration singleton, and that no
// singleton took, is dropped.
#include <gtest/gtest.h>

#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"

namespace {

struct NoWaitingServices : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    game::Brisvale::GACenter::UseServiceOnCreation(nullptr);
    game::BrisvaleRemoteConfig::UseServiceOnCreation(nullptr);
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoWaitingServices);
  return true;
}();

}  // namespace
