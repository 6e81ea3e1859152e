/*
 * Hands out single-use review tickets and turns a valid one into a rating. A request gives a
 * ticket, a launch with that ticket presents the rating screen, and the stars chosen are
 * remembered and, when a file is set, written there for the next run to read. Answers that need no
 * screen go through the poster.
 */
#include "sdk/LocalReviewService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "sdk/MainThreadPost.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StoredSettings.h"
#include "sdk/LocalReviewScreen.h"
#include "sdk/ServiceSettings.h"

namespace sdk {
using nlohmann::json;

LocalReviewService::LocalReviewService(Config config) : config_(std::move(config)) {
  if (config_.file.empty()) return;
  try {
    json doc = json::parse(engine::readRegularFile(config_.file, 1u << 16), nullptr, false);
    if (doc.is_object() && doc.value("stars", json()).is_number_integer()) stars_ = doc["stars"].get<int>();
  } catch (const engine::FileReadError&) {
    // No review yet.
  }
}

std::unique_ptr<LocalReviewService> LocalReviewService::fromEngine(engine::Engine& eng) {
  Config c;
  c.fails = eng.service<ServiceSettings>().flag("review.fails", false);
  if (!eng.config().dataDir.empty()) c.file = eng.config().dataDir / kFileName;
  c.post = postToMainThread();
  c.present = [&eng](std::function<void(int)> done) { LocalReviewScreen::present(eng, std::move(done)); };
  return std::make_unique<LocalReviewService>(std::move(c));
}

// Without a poster the work runs at once, before the calling method returns.
void LocalReviewService::post(std::function<void()> work) {
  if (config_.post)
    config_.post(std::move(work));
  else
    work();
}

void LocalReviewService::requestReviewFlow(std::function<void(bool ok, Ticket ticket)> done) {
  const bool ok = !config_.fails;
  Ticket t;
  if (ok) t.id = nextTicket_++;
  if (ok) openTicket_ = t.id;
  post([ok, t, done = std::move(done)] {
    if (done) done(ok, t);
  });
}

void LocalReviewService::launchReviewFlow(Ticket ticket, std::function<void(bool ok)> done) {
  // Ids start at 1, so 0 marks a refused request. Only the newest ticket counts: after requests
  // that gave 1 and 2, launching 1 answers false and launching 2 goes on.
  if (config_.fails || ticket.id == 0 || ticket.id != openTicket_) {
    post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  // The ticket is spent before the screen opens, so launching it again answers false.
  openTicket_ = 0;
  // Zero stars leave the earlier rating in place. A failed write is only logged, and the caller
  // still hears true.
  auto finish = [this, done = std::move(done)](int stars) {
    if (stars > 0) {
      stars_ = stars;
      std::string why;
      if (!config_.file.empty() &&
          !engine::writeFileAtomically(config_.file, json{{"stars", stars}}.dump() + "\n", &why))
        engine::log::warning("review: cannot write " + config_.file.string() + ": " + why);
    }
    if (done) done(true);
  };
  if (config_.present)
    config_.present(std::move(finish));
  else
    post([finish = std::move(finish)]() mutable { finish(0); });
}

}  // namespace sdk
