/*
 * Reads the remote configuration's address and timeout out of the settings text, stopping at the
 * first problem with a message that names the entry at fault.
 */
#include "sdk/RemoteConfigSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace sdk {

std::optional<RemoteConfigSettings> RemoteConfigSettings::fromSettingsJson(const std::string& text,
                                                                           std::string* error) {
  // Every failure leaves through here; a caller that passes no error pointer just gets the empty
  // result.
  auto fail = [&](std::string why) -> std::optional<RemoteConfigSettings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string why;
  auto parsed = engine::parseBoundedJson(text, &why);
  if (!parsed || !parsed->is_object())
    return fail("settings.json is not a JSON object" + (why.empty() ? std::string() : " (" + why + ")"));
  const nlohmann::json& doc = *parsed;
  auto it = doc.find("remote_config");
  if (it == doc.end()) return fail("settings.json has no \"remote_config\" entry");
  if (!it->is_object()) return fail("\"remote_config\" in settings.json is not an object");
  RemoteConfigSettings out;
  auto url = it->find("url");
  // The address is required, and an empty text counts as missing.
  if (url == it->end() || !url->is_string() || url->get_ref<const std::string&>().empty())
    return fail("\"remote_config\".\"url\" in settings.json is missing or not a text");
  out.url = url->get<std::string>();
  // The timeout is optional: left out, it stays at 5 seconds, but 0 or "5" in quotes fails the
  // whole entry.
  if (auto t = it->find("timeout_seconds"); t != it->end()) {
    if (!t->is_number() || t->get<double>() <= 0)
      return fail("\"remote_config\".\"timeout_seconds\" must be a positive number");
    out.timeoutSeconds = t->get<double>();
  }
  return out;
}

}  // namespace sdk
