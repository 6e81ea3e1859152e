#pragma once
#include <array>
#include <stdexcept>
#include <string>

namespace game {

// The secrets of the protected store: a private key mixed into every digest and the five key
// strings one of which each digest uses. They live in data/settings.json ("protected_store") so a
// build can change them without touching code; saves written with other values read as defaults.
struct ProtectedStoreSettings {
  static constexpr std::size_t PRIVATE_KEY_LENGTH = 20;
  static constexpr std::size_t KEY_STRING_LENGTH = 8;

  std::string privateKey;
  std::array<std::string, 5> keyStrings;

  // Parses the text of settings.json; throws SettingsError when the object is missing or a value
  // has the wrong type or length.
  static ProtectedStoreSettings Parse(const std::string& settingsJson);
  // Reads settings.json through the running engine's text resources.
  static ProtectedStoreSettings Load();
};

// A settings file the game cannot start without is missing or malformed.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
