#pragma once
#include <functional>
#include <memory>

#include "foundation/Singleton.h"
#include "sdk/ReviewService.h"

namespace game {

// The in-app review client of the battle's review flow: asks the review service for a flow and
// launches it. done(true) when the review ran, done(false) when the service refused at either step
// (the battle then opens the store page).
class InAppReview : public Singleton<InAppReview> {
 public:
  void Initialize() override;
  void Request(std::function<void(bool ok)> done);

  sdk::ReviewService& Service() { return *service_; }
  static void UseServiceOnCreation(std::unique_ptr<sdk::ReviewService> service);

 private:
  std::unique_ptr<sdk::ReviewService> service_;
};

}  // namespace game
