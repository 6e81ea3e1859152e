/*
 * Takes the local review service through request, launch and answer, once set to succeed and once
 * set to fail. Work the service posts waits in a queue until the test drains it, and the star
 * window is replaced by a lambda that keeps the answer callback, so the test decides when each
 * step completes.
 */
#include "sdk/LocalReviewService.h"

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "services/ServicesTestSupport.h"

using sdk::LocalReviewService;

namespace {

TEST(LocalReviewServiceTest, AnAcceptedReviewKeepsTheStarsAFailingOneRefusesEveryStep) {
  for (bool fails : {false, true}) {
    services_test::TempDir dir;
    engine::MainThreadQueue queue;
    std::function<void(int)> answer;
    LocalReviewService::Config c;
    c.fails = fails;
    c.file = dir / LocalReviewService::kFileName;
    c.post = [&](std::function<void()> w) { queue.post(std::move(w)); };
    c.present = [&](std::function<void(int)> done) { answer = std::move(done); };
    LocalReviewService review(c);
    std::optional<bool> requested, launched;
    LocalReviewService::Ticket ticket;
    review.requestReviewFlow([&](bool ok, LocalReviewService::Ticket t) {
      requested = ok;
      ticket = t;
    });
    queue.drain();
    ASSERT_EQ(requested, std::optional<bool>(!fails));
    review.launchReviewFlow(ticket, [&](bool ok) { launched = ok; });
    queue.drain();
    if (fails) {
      EXPECT_EQ(launched, std::optional<bool>(false));
      EXPECT_FALSE(answer);
      continue;
    }
    ASSERT_TRUE(answer);
    EXPECT_FALSE(launched.has_value()) << "the flow runs until the player answers";
    answer(4);
    EXPECT_EQ(launched, std::optional<bool>(true));
    // A new service on the same config reads the 4 back, so the stars outlive the object that
    // received them.
    EXPECT_EQ(LocalReviewService(c).stars(), 4);
    // A ticket serves once.
    launched.reset();
    review.launchReviewFlow(ticket, [&](bool ok) { launched = ok; });
    queue.drain();
    EXPECT_EQ(launched, std::optional<bool>(false));
  }
}

}  // namespace
