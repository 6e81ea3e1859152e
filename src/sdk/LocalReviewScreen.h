#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "sdk/LocalScreen.h"

namespace sdk {

// The local review's window: five stars and "Not now". A star answers with its number, "Not now"
// and the back key with 0.
class LocalReviewScreen : public LocalScreen {
 public:
  static LocalReviewScreen& present(engine::Engine& eng, std::function<void(int stars)> done);
  void answer(int stars);
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  std::string typeName() const override { return "LocalReviewScreen"; }

 protected:
  void onBack() override { answer(0); }

 private:
  std::function<void(int)> done_;
};

}  // namespace sdk
