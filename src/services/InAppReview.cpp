/*
 * Runs a review in two steps, handing the ticket from the request to the launch and the outcome to
 * one callback. Initialize must come before Request, which uses the service unchecked.
 */
#include "services/InAppReview.h"

#include "engine/core/Engine.h"
#include "sdk/LocalReviewService.h"

namespace game {
namespace {
std::unique_ptr<sdk::ReviewService>& pendingService() {
  static std::unique_ptr<sdk::ReviewService> service;
  return service;
}
}  // namespace

void InAppReview::UseServiceOnCreation(std::unique_ptr<sdk::ReviewService> service) {
  pendingService() = std::move(service);
}

void InAppReview::Initialize() {
  Singleton::Initialize();
  if (pendingService())
    service_ = std::move(pendingService());
  else if (engine::Engine::hasCurrent())
    service_ = sdk::LocalReviewService::fromEngine(engine::Engine::current());
  else
    service_ = std::make_unique<sdk::LocalReviewService>(sdk::LocalReviewService::Config{.fails = true});
}

void InAppReview::Request(std::function<void(bool ok)> done) {
  // The lambda is mutable so that done can be moved into the launch, which then answers the caller
  // in its place.
  service_->requestReviewFlow([this, done = std::move(done)](bool ok, sdk::ReviewService::Ticket ticket) mutable {
    if (!ok) {
      if (done) done(false);
      return;
    }
    service_->launchReviewFlow(ticket, std::move(done));
  });
}

}  // namespace game
