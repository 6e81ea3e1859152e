/*
 * Keeps the player's best scores and unlocked achievements, and answers sign-in, score and
 * progress requests without a server. The constructor loads the profile, and fromEngine builds the
 * configuration from settings and wires in the screens. Calls have an order: activate, then
 * authenticate, and once its posted result has run with success, reports and screens take effect.
 * A report changes the maps in memory first and then saves; if the save fails the change is
 * undone, so memory does not claim what the file lacks.
 */
#include "sdk/LocalGamesService.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "sdk/MainThreadPost.h"
#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StoredSettings.h"
#include "sdk/LocalGamesScreens.h"
#include "sdk/ServiceSettings.h"

namespace sdk {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The largest score the profile keeps; beyond it a JSON reader elsewhere could lose digits.
constexpr std::int64_t kMaxScore = (std::int64_t{1} << 53);

}  // namespace

LocalGamesService::LocalGamesService(Config config) : config_(std::move(config)) {
  // With no file there is nothing to read, and save() reports success without writing.
  if (!config_.file.empty()) load();
}

// Settings entries of the wrong shape are passed over one by one, so a bad rival does not cost the
// others.
std::unique_ptr<LocalGamesService> LocalGamesService::fromEngine(engine::Engine& eng) {
  const auto& s = eng.service<ServiceSettings>();
  Config c;
  if (!eng.config().dataDir.empty()) c.file = eng.config().dataDir / kFileName;
  c.signInFails = s.flag("games_service.sign_in_fails", false);
  c.leaderboardName = s.text("games_service.leaderboard_name", "Best score");
  if (const auto& rivals = s.node("games_service.rivals"); rivals.is_array())
    for (const auto& r : rivals)
      if (r.is_object() && r.value("name", json()).is_string() && r.value("score", json()).is_number_integer())
        c.rivals.push_back({r["name"].get<std::string>(), std::clamp<std::int64_t>(r["score"].get<std::int64_t>(), 0, kMaxScore)});
  if (const auto& list = s.node("games_service.achievements"); list.is_array())
    for (const auto& a : list)
      if (a.is_object() && a.value("id", json()).is_string())
        c.achievements.push_back({a["id"].get<std::string>(), a.value("name", std::string()),
                                  a.value("description", std::string()), a.value("retired", false)});
  c.post = postToMainThread();
  // The callbacks hold the engine by reference, so the engine has to outlive the service's use of
  // them.
  c.showLeaderboard = [&eng](LocalGamesService& service, const std::string& id) {
    LocalLeaderboardScreen::present(eng, service, id);
  };
  c.showAchievements = [&eng](LocalGamesService& service) { LocalAchievementsScreen::present(eng, service); };
  return std::make_unique<LocalGamesService>(std::move(c));
}

// With no poster the work runs before this returns, so callers must have finished their own
// changes by then.
void LocalGamesService::post(std::function<void()> work) {
  if (config_.post)
    config_.post(std::move(work));
  else
    work();
}

// Reads the profile in full or not at all: the first bad entry fills in why, and a non-empty why
// leads to the clean-up at the end.
void LocalGamesService::load() {
  std::string text;
  try {
    text = engine::readRegularFile(config_.file, engine::kMaxSettingsFileBytes);
  } catch (const engine::FileReadError& e) {
    // No file is the normal state before the first save, so it passes without a warning.
    if (e.reason() == engine::FileReadError::Reason::Missing) return;
    engine::log::warning(std::string("games service: ") + e.what() + "; the profile starts empty");
    return;
  }
  // The false argument turns off exceptions: bad text gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  std::string why;
  if (doc.is_discarded()) why = "it is not JSON";
  else if (!doc.is_object()) why = "it is not a JSON object";
  else if (doc.contains("best_scores") && !doc["best_scores"].is_object()) why = "\"best_scores\" is not an object";
  else if (doc.contains("achievements") && !doc["achievements"].is_object()) why = "\"achievements\" is not an object";
  if (why.empty()) {
    // items() only refers to the object it walks, so the copy returned by value() needs a name
    // that lives as long as the loop.
    const json scores = doc.value("best_scores", json::object());
    for (auto& [id, v] : scores.items()) {
      // The same range reportScore clamps to, so a score written by save() is accepted here again.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > kMaxScore) {
        why = "the best score of " + id + " is not a whole number from 0 to 2^53";
        break;
      }
      best_[id] = v.get<std::int64_t>();
    }
  }
  if (why.empty()) {
    const json unlocks = doc.value("achievements", json::object());
    for (auto& [id, v] : unlocks.items()) {
      if (!v.is_object() || !v.value("date", json()).is_string()) {
        why = "the achievement " + id + " has no date";
        break;
      }
      unlocked_[id] = Unlock{v["date"].get<std::string>()};
    }
  }
  if (why.empty()) return;
  // Entries read before the bad one are already in the maps. A good score followed by an
  // achievement without a date would otherwise leave half a profile.
  best_.clear();
  unlocked_.clear();
  // The file must be moved before the next save(), which writes to the same path and would replace
  // it.
  fs::path aside = engine::moveAside(config_.file, ".damaged");
  engine::log::warning("games service: " + config_.file.string() + " is damaged (" + why + "); " +
                       (aside.empty() ? std::string("it could not be set aside") : "set aside as " + aside.string()) +
                       "; the profile starts empty");
}

// Writes both maps in full and returns false when the file could not be written, which tells the
// callers to undo their change.
bool LocalGamesService::save() {
  if (config_.file.empty()) return true;
  json doc = {{"best_scores", json::object()}, {"achievements", json::object()}};
  for (const auto& [id, score] : best_) doc["best_scores"][id] = score;
  for (const auto& [id, unlock] : unlocked_) doc["achievements"][id] = {{"date", unlock.date}};
  std::string why;
  if (engine::writeFileAtomically(config_.file, doc.dump(1) + "\n", &why)) return true;
  engine::log::warning("games service: cannot write " + config_.file.string() + ": " + why);
  return false;
}

// The outcome is settled at the call, but signedIn_ changes when the posted work runs. A score
// reported between the two is judged by the old state. Inside done, isAuthenticated() already
// gives the new answer.
void LocalGamesService::authenticate(std::function<void(bool success)> done) {
  ++signInAttempts_;
  const bool ok = activated_ && !config_.signInFails;
  if (!activated_) engine::log::warning("games service: sign-in asked before the service was activated");
  post([this, ok, done = std::move(done)] {
    signedIn_ = ok;
    if (done) done(ok);
  });
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId) {
  if (!signedIn_ || leaderboardId.empty()) return;
  // A negative score is raised to 0 and can then become the first score of its leaderboard.
  score = std::clamp<std::int64_t>(score, 0, kMaxScore);
  auto it = best_.find(leaderboardId);
  // An equal score stops here too, which saves a write: with a best of 500, reports of 400 and 500
  // do nothing and 501 goes on.
  if (it != best_.end() && it->second >= score) return;
  // Stored scores are never negative, so -1 can mark that there was none, and a failed save knows
  // whether to erase the entry or put the old score back.
  std::int64_t before = it == best_.end() ? -1 : it->second;
  best_[leaderboardId] = score;
  if (!save()) {
    // Kept for the next report rather than claimed as saved.
    if (before < 0) best_.erase(leaderboardId);
    else best_[leaderboardId] = before;
  }
}

// The result goes out through post in success and failure alike, so a caller that waits for done
// is answered either way.
void LocalGamesService::reportProgress(const std::string& achievementId, double progress,
                                       std::function<void(bool success)> done) {
  bool ok = signedIn_;
  const bool known = std::any_of(config_.achievements.begin(), config_.achievements.end(),
                                 [&](const Achievement& a) { return a.id == achievementId; });
  if (ok && !known) {
    engine::log::warning("games service: there is no achievement " + achievementId);
    ok = false;
  }
  // Progress under 100 is accepted but not stored: 99.9 reports success and leaves the achievement
  // locked. A repeated unlock also succeeds and keeps its first date.
  if (ok && progress >= 100.0 && !unlocked_.count(achievementId)) {
    unlocked_[achievementId] = Unlock{config_.today ? config_.today() : engine::utcStamp("%Y-%m-%d")};
    if (!save()) {
      unlocked_.erase(achievementId);
      ok = false;
    }
  }
  post([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

std::int64_t LocalGamesService::bestScore(const std::string& leaderboardId) const {
  auto it = best_.find(leaderboardId);
  return it == best_.end() ? -1 : it->second;
}

// The rivals come from the settings and are the same for any leaderboard id; only the player's
// score depends on it.
std::vector<LocalGamesService::Row> LocalGamesService::leaderboard(const std::string& leaderboardId) const {
  std::vector<Row> rows;
  for (const auto& r : config_.rivals) rows.push_back({0, r.name, r.score, false});
  if (std::int64_t best = bestScore(leaderboardId); best >= 0) rows.push_back({0, "You", best, true});
  // The player goes above a rival of the same score: the score was reached first here.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Rivals with equal scores keep their settings order, as the sort is stable. With rivals at
    // 900 and 500 and a best of 500, the order is 900, You, 500.
    return a.score != b.score ? a.score > b.score : (a.player && !b.player);
  });
  // Ranks are plain positions, so equal scores get different ranks: in that case the player is 2
  // and the rival 3.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
  return rows;
}

void LocalGamesService::showLeaderboardUI(const std::string& leaderboardId) {
  if (!signedIn_) return;
  if (config_.showLeaderboard) config_.showLeaderboard(*this, leaderboardId);
}

void LocalGamesService::showAchievementsUI() {
  if (!signedIn_) return;
  if (config_.showAchievements) config_.showAchievements(*this);
}

}  // namespace sdk
