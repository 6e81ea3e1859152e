#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "sdk/ReviewService.h"

namespace engine {
class Engine;
}

namespace sdk {

// The review service on this machine: when the settings say review.fails, every request is
// refused; otherwise the review opens a small rating screen (LocalReviewScreen), and the stars the
// player gives are kept in review.json in the data folder.
class LocalReviewService : public ReviewService {
 public:
  static constexpr const char* kFileName = "review.json";
  struct Config {
    bool fails = false;
    std::filesystem::path file;
    std::function<void(std::function<void()>)> post;
    // Shows the rating screen; calls back with the stars (0: not now). Empty: answers 0 at once.
    std::function<void(std::function<void(int stars)>)> present;
  };
  explicit LocalReviewService(Config config);
  static std::unique_ptr<LocalReviewService> fromEngine(engine::Engine& eng);

  void requestReviewFlow(std::function<void(bool ok, Ticket ticket)> done) override;
  void launchReviewFlow(Ticket ticket, std::function<void(bool ok)> done) override;

  // The stars of the latest review of this install, 0 when none.
  int stars() const { return stars_; }
  Config& config() { return config_; }

 private:
  void post(std::function<void()> work);
  Config config_;
  std::uint64_t nextTicket_ = 1;
  std::uint64_t openTicket_ = 0;
  int stars_ = 0;
};

}  // namespace sdk
