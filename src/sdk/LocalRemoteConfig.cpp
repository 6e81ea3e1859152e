/*
 * Serves configuration values from an activated set, with defaults behind it. fetch reads the
 * address on a worker thread and posts the result to the main thread, where it waits in fetched_
 * until activate puts it in use and saves it for the next run. An optional value check filters
 * both fresh and stored values. The maps and JSON members belong to the main thread; the worker
 * shares just the fetching_ flag with it.
 */
#include "sdk/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StoredSettings.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/UrlTextReader.h"

namespace sdk {
namespace fs = std::filesystem;
using nlohmann::json;

LocalRemoteConfig::LocalRemoteConfig(Config config) : config_(std::move(config)) {
  // Without a main thread to report to, completions are dropped rather than run on the worker.
  if (!config_.post) config_.post = [](std::function<void()>) {};
  // Values activated in an earlier run are in use from the start, before any fetch.
  if (!config_.activeFile.empty()) loadActivated();
}

LocalRemoteConfig::~LocalRemoteConfig() {
  // Destroying a std::thread that is still joinable ends the program, so this waits, at worst
  // until the running read returns.
  if (worker_.joinable()) worker_.join();
}

// Trouble with the settings leaves the address empty. The object is still built and serves stored
// values and defaults, while each fetch reports an error.
std::unique_ptr<LocalRemoteConfig> LocalRemoteConfig::fromEngine(engine::Engine& eng) {
  Config config;
  config.baseDir = eng.config().resourceDir;
  if (!eng.config().dataDir.empty()) config.activeFile = eng.config().dataDir / kActiveFileName;
  std::optional<std::string> text;
  try {
    text = eng.resources().loadText("settings.json");
  } catch (const engine::FileReadError& e) {
    engine::log::warning(std::string("remote configuration: ") + e.what() + "; fetches will fail");
  }
  if (text) {
    std::string why;
    if (auto settings = RemoteConfigSettings::fromSettingsJson(*text, &why)) {
      config.url = settings->url;
      config.timeoutSeconds = settings->timeoutSeconds;
    } else {
      engine::log::warning("remote configuration: " + why + "; fetches will fail");
    }
  } else {
    engine::log::debug("remote configuration: no usable settings.json in the resource folder");
  }
  // Looked up at delivery time: the worker may finish after a test's engine is gone.
  config.post = [](std::function<void()> work) {
    if (engine::Engine::hasCurrent()) engine::Engine::current().post(std::move(work));
  };
  return std::make_unique<LocalRemoteConfig>(std::move(config));
}

void LocalRemoteConfig::setDefaults(const Defaults& defaults) {
  // The new defaults replace the old set; keys missing from them are gone.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

RemoteConfigValue LocalRemoteConfig::getValue(const std::string& key) const {
  // An activated value wins over a default of the same key. A key in neither gives an empty
  // RemoteConfigValue.
  if (auto it = activated_.find(key); it != activated_.end())
    return RemoteConfigValue(*it, RemoteConfigValue::Source::Remote);
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteConfigValue(it->second, RemoteConfigValue::Source::Default);
  return {};
}

void LocalRemoteConfig::fetch(FetchDone done) {
  // Posted work may run after this object is destroyed; the weak pointer lets it find that out
  // before touching a member.
  std::weak_ptr<int> alive = alive_;
  // exchange sets the flag and returns its old value in one step, so a second fetch cannot slip in
  // between test and set. The refusal is posted as well, so done is not called from inside fetch.
  if (fetching_.exchange(true)) {
    config_.post([alive, done] {
      if (!alive.expired() && done) done(false, "a fetch is already running");
    });
    return;
  }
  // A joinable thread must not be assigned over. The flag was clear, so the old worker is past its
  // reading and has at most its post left, which keeps this wait short.
  if (worker_.joinable()) worker_.join();  // the previous one has finished
  // The worker gets its own copies of the address, folder, timeout and poster, so it does not read
  // config_ from another thread.
  worker_ = std::thread([this, alive, done, url = config_.url, base = config_.baseDir,
                         timeout = config_.timeoutSeconds, post = config_.post] {
    UrlTextReader::Result got;
    if (url.empty())
      got.error = "no remote configuration address is set";
    else
      got = UrlTextReader::read(url, base, timeout);
    json values;
    bool damaged = false;
    if (got.ok) {
      std::string why;
      auto parsed = engine::parseBoundedJson(got.text, &why);
      if (parsed && !parsed->is_object()) why = "the top level is not an object";
      if (parsed && parsed->is_object()) {
        values = std::move(*parsed);
      } else {
        // A read that worked still counts as failed when the text is unusable: "[1, 2]" is valid
        // JSON but has no keys to look up. The damaged flag marks this case apart from a failed
        // read.
        got.ok = false;
        damaged = true;
        got.error = "the remote configuration at " + url + " is not a JSON object (" + why + ")";
      }
    }
    // Everything the main thread reads is handed over in the posted work; the worker touches no
    // member except the flag, which it clears itself so a dropped completion cannot wedge it.
    fetching_ = false;
    post([this, alive, done, ok = got.ok, damaged, error = got.error, values = std::move(values),
          self = std::this_thread::get_id()]() mutable {
      if (alive.expired()) return;
      // The worker ends right after posting; joining it here leaves no finished thread behind.
      if (worker_.joinable() && worker_.get_id() == self) worker_.join();
      // A failed fetch leaves an earlier result that still waits for activation as it was.
      if (ok) {
        fetched_ = std::move(values);
        hasFetched_ = true;
      }
      // No network is an ordinary day; a file that arrived broken is something to fix.
      if (damaged) engine::log::warning("remote configuration: " + error + "; keeping the values active before");
      if (done) done(ok, error);
    });
  });
}

// Returns true when the active values really changed, not merely when a fetch was waiting. The
// fetched set replaces the active one whole, so a key it lacks falls back to its default.
bool LocalRemoteConfig::activate() {
  if (!hasFetched_) return false;
  hasFetched_ = false;
  // Checking has to come before the comparison. With speed 5 active and a fetched speed of -1 that
  // is refused, the fetched value goes back to 5, the sets are equal, and nothing is saved.
  keepOnlyAccepted(fetched_, activated_);
  bool changed = fetched_ != activated_;
  activated_ = std::move(fetched_);
  fetched_ = json();
  if (changed) saveActivated();
  return changed;
}

// The new check is applied at once to the values already active, such as those loaded by the
// constructor. There is no earlier set to fall back on, so refused keys are removed, and the file
// is rewritten to match.
void LocalRemoteConfig::setValueCheck(ValueCheck check) {
  check_ = std::move(check);
  if (keepOnlyAccepted(activated_, json::object())) saveActivated();
}

// Edits values in place and returns whether any was refused. An empty string from check_ means
// accepted; other text is the reason. Without a check everything passes.
bool LocalRemoteConfig::keepOnlyAccepted(json& values, const json& previous) const {
  if (!check_ || !values.is_object()) return false;
  bool refused = false;
  for (auto it = values.begin(); it != values.end();) {
    const std::string key = it.key();
    const std::string why = check_(key, RemoteConfigValue(it.value(), RemoteConfigValue::Source::Remote));
    if (why.empty()) {
      ++it;
      continue;
    }
    refused = true;
    // The replace handler matters because dump otherwise throws on invalid UTF-8, and a log line
    // should not stop the activation.
    std::string shown = it.value().dump(-1, ' ', false, json::error_handler_t::replace);
    // Long values are cut to 57 characters plus three dots, 60 in all.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    auto before = previous.find(key);
    auto fallback = defaults_.find(key);
    const std::string kept = before != previous.end()      ? before->dump() + ", the value active before"
                             : fallback != defaults_.end() ? fallback->second.dump() + ", the default"
                                                           : "nothing";
    engine::log::warning("remote configuration: \"" + key + "\" = " + shown + " is refused: " + why + "; keeping " + kept);
    // Going back to the previous value is preferred; without one the key is erased, so getValue
    // finds the default. erase returns the next position, which is why ++it is in the other branch
    // alone.
    if (before != previous.end()) {
      it.value() = *before;
      ++it;
    } else {
      it = values.erase(it);
    }
  }
  return refused;
}

void LocalRemoteConfig::loadActivated() {
  std::string why;
  try {
    auto doc = engine::parseBoundedJson(engine::readRegularFile(config_.activeFile, engine::kMaxSettingsFileBytes), &why);
    if (doc && doc->is_object()) {
      activated_ = std::move(*doc);
      return;
    }
    why = "is not a JSON object" + (why.empty() ? std::string() : " (" + why + ")");
  } catch (const engine::FileReadError& e) {
    // No file yet is normal before the first activation, so there is nothing to warn about or move
    // aside.
    if (e.reason() == engine::FileReadError::Reason::Missing) return;
    why = std::string("cannot be read: ") + e.what();
  }
  // Kept aside rather than overwritten by the next activation, and never over an earlier one.
  fs::path aside = engine::moveAside(config_.activeFile, ".damaged");
  engine::log::warning("remote configuration: " + config_.activeFile.string() + " " + why +
                       "; starting from the defaults" +
                       (aside.empty() ? std::string(" (it could not be moved aside)") : " (moved to " + aside.string() + ")"));
}

// Called after activated_ has its new content. A failed write does not undo that, so the running
// program and the file may differ until a later save.
void LocalRemoteConfig::saveActivated() const {
  if (config_.activeFile.empty()) return;
  if (!engine::writeFileAtomically(config_.activeFile, activated_.dump(2) + "\n"))
    engine::log::warning("remote configuration: cannot write " + config_.activeFile.string() +
                         "; the new values last only for this run");
}

}  // namespace sdk
