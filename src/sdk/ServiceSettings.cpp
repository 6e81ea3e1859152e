/*
 * Keeps the service settings as one JSON document built in layers: the built-in values first, then
 * the "services" entry of settings.json, then single NAME=VALUE overrides. A value already there
 * gives way only to one of the same kind; the settings file gets a warning for a mismatch, an
 * override an exception. The typed readers look a value up by dotted path and return the caller's
 * fallback when it is missing or of the wrong kind.
 */
#include "sdk/ServiceSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace sdk {
using nlohmann::json;

namespace {

// Turns a dotted path into a JSON pointer: "ads.fill_rate" becomes "/ads/fill_rate". A dot always
// separates, so a key that itself contains one cannot be reached this way.
json::json_pointer pointerOf(const std::string& path) {
  std::string p;
  std::size_t start = 0;
  // The bound includes the size itself, so a path ending in a dot still yields its last, empty
  // part.
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    if (dot == std::string::npos) dot = path.size();
    std::string part = path.substr(start, dot - start);
    // A JSON pointer escapes these two; a key holding them is still found.
    for (std::size_t i = 0; (i = part.find('~', i)) != std::string::npos; i += 2) part.replace(i, 1, "~0");
    // This must follow the tilde step, or the "~1" put in here would be escaped again. Moving on
    // by two steps over the inserted pair; in the tilde loop that keeps it from finding the same
    // character forever.
    for (std::size_t i = 0; (i = part.find('/', i)) != std::string::npos; i += 2) part.replace(i, 1, "~1");
    p += "/" + part;
    start = dot + 1;
  }
  return json::json_pointer(p);
}

// Objects merge key by key; anything else replaces, but only with a value of the same kind.
void mergeInto(json& into, const json& from, const std::string& where, const std::string& source) {
  for (auto& [key, value] : from.items()) {
    const std::string path = where.empty() ? key : where + "." + key;
    auto it = into.find(key);
    // A key the built-in values lack is added without a warning, which is how the empty "ids"
    // object gets its entries.
    if (it == into.end()) {
      into[key] = value;
      continue;
    }
    if (it->is_object() && value.is_object()) {
      // The library gives whole and fractional numbers different types, so numbers are matched as
      // one kind: 1 may replace the built-in 1.0.
      mergeInto(*it, value, path, source);
    } else if ((it->is_number() && value.is_number()) || it->type() == value.type()) {
      *it = value;
    } else {
      engine::log::warning("services: " + source + ": " + path + " should be " + it->type_name() + ", not " +
                           value.type_name() + "; the built-in value is used");
    }
  }
}

}  // namespace

json ServiceSettings::builtIn() {
  // These values also fix the kind each setting must have, so changing 1.0 to a text here would
  // make numbers in the settings file be refused.
  return json::parse(R"({
    "ads": {"primary_ad_unit": "local-rewarded-primary", "secondary_ad_unit": "local-rewarded-secondary",
            "test_devices": [], "load_seconds": 1.0, "fill_rate": 1.0, "reward_seconds": 5.0,
            "creatives": []},
    "games_service": {"sign_in_fails": false, "leaderboard_name": "Best score", "rivals": [],
                      "ids": {}, "achievements": []},
    "review": {"fails": false},
    "links": {"store": "", "web": "", "exit": []}
  })");
}

ServiceSettings::ServiceSettings(engine::Engine& eng) : doc_(builtIn()) {
  std::optional<std::string> text;
  try {
    text = eng.resources().loadText("settings.json");
  } catch (const engine::FileReadError& e) {
    engine::log::warning(std::string("services: ") + e.what() + "; the built-in service settings are used");
    return;
  }
  // Having no settings file is normal and leaves the built-in values without a warning.
  if (!text) return;
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warning("services: settings.json is not a JSON object; the built-in service settings are used");
    return;
  }
  if (auto it = doc.find("services"); it != doc.end()) adopt(*it, "settings.json");
}

ServiceSettings::ServiceSettings(const json& services) : doc_(builtIn()) { adopt(services, "settings"); }

void ServiceSettings::adopt(const json& services, const std::string& source) {
  if (!services.is_object()) {
    engine::log::warning("services: " + source + ": \"services\" is not an object; the built-in values are used");
    return;
  }
  mergeInto(*doc_, services, "", source);
}

void ServiceSettings::override(const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0)
    throw std::invalid_argument("--service wants NAME=VALUE (ads.fill_rate=0.5), not \"" + assignment + "\"");
  const std::string path = assignment.substr(0, eq);
  const std::string raw = assignment.substr(eq + 1);
  const auto ptr = pointerOf(path);
  // Unlike the settings file, an override cannot add a name; it must match one already in the
  // merged document.
  if (!doc_->contains(ptr)) throw std::invalid_argument("--service: there is no service setting \"" + path + "\"");
  json value = json::parse(raw, nullptr, false);
  // Text that is not JSON is taken literally, so links.store=shop needs no quotes. Digits parse as
  // a number, so a text setting takes 12 only when it is written as "12" with its quotes.
  if (value.is_discarded()) value = raw;
  json& slot = (*doc_)[ptr];
  // An object cannot be replaced as a whole, only the values inside it; an array can, by another
  // array.
  if (slot.is_object() || !((slot.is_number() && value.is_number()) || slot.type() == value.type()))
    throw std::invalid_argument("--service: " + path + " takes " + std::string(slot.type_name()) + ", not \"" + raw +
                                "\"");
  slot = std::move(value);
}

const json& ServiceSettings::node(const std::string& path) const {
  // Static because a reference to it is returned. The readers take this null as "not set" and use
  // their fallback without a warning.
  static const json none;
  const auto ptr = pointerOf(path);
  return doc_->contains(ptr) ? doc_->at(ptr) : none;
}

void ServiceSettings::report(const std::string& path, const std::string& why) const {
  // Only the first insertion of a path succeeds, so reading a bad setting repeatedly logs one
  // warning.
  if (reported_.insert(path).second) engine::log::warning("services: " + path + " " + why);
}

std::string ServiceSettings::text(const std::string& path, const std::string& fallback) const {
  const json& v = node(path);
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_null()) report(path, "is not a text; \"" + fallback + "\" is used");
  return fallback;
}

double ServiceSettings::number(const std::string& path, double fallback, double min, double max) const {
  const json& v = node(path);
  if (!v.is_number()) {
    if (!v.is_null()) report(path, "is not a number; " + std::to_string(fallback) + " is used");
    return fallback;
  }
  double d = v.get<double>();
  // A finite number out of range moves to the nearer bound: with a range of 0 to 1, 1.5 gives 1
  // and -0.2 gives 0. The fallback is returned as given, without a range check.
  if (!std::isfinite(d) || d < min || d > max) {
    const double used = std::isfinite(d) ? (d < min ? min : max) : fallback;
    report(path, "is " + v.dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max) + "; " +
                     std::to_string(used) + " is used");
    return used;
  }
  return d;
}

bool ServiceSettings::flag(const std::string& path, bool fallback) const {
  const json& v = node(path);
  if (v.is_boolean()) return v.get<bool>();
  // Only true and false count: 1 or "true" in quotes is reported and the fallback used.
  if (!v.is_null()) report(path, std::string("is not true or false; ") + (fallback ? "true" : "false") + " is used");
  return fallback;
}

}  // namespace sdk
