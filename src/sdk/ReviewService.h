#pragma once
#include <cstdint>
#include <functional>

namespace sdk {

// What the game asks of an in-app review service: a review flow is asked for, then launched with
// the ticket it gave. Callbacks run on the main thread.
class ReviewService {
 public:
  struct Ticket {
    std::uint64_t id = 0;
  };
  virtual ~ReviewService() = default;
  // ok false: the platform refused (the game then opens its store page).
  virtual void requestReviewFlow(std::function<void(bool ok, Ticket ticket)> done) = 0;
  // Runs until the player is done with the review; ok false when it could not be launched.
  virtual void launchReviewFlow(Ticket ticket, std::function<void(bool ok)> done) = 0;
};

}  // namespace sdk
