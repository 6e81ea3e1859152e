#pragma once
#include <optional>
#include <string>

namespace sdk {

// Where the remote configuration comes from: the "remote_config" entry of data/settings.json,
//   "remote_config": {"url": "file://remote_config.json", "timeout_seconds": 5}
struct RemoteConfigSettings {
  std::string url;
  double timeoutSeconds = 5.0;

  // Reads the entry from the settings text. Nothing (and error says why) when the text is not a
  // JSON object or the entry is missing or malformed.
  static std::optional<RemoteConfigSettings> fromSettingsJson(const std::string& text,
                                                              std::string* error = nullptr);
};

}  // namespace sdk
