/*
 * Turns settings.json into the key material of the protected store. Load needs a running engine to
 * fetch the text and hands it to Parse, which checks the structure and passes each value through
 * requireText. A missing or malformed value ends in SettingsError, so a caller does not receive a
 * half-filled result.
 */
#include "core/ProtectedStoreSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"
#include "engine/core/RegularFile.h"

namespace game {

namespace {
// The length is counted in bytes, so a character outside ASCII counts more than once. The error
// names the field and the lengths but leaves out the text, which is a secret.
std::string requireText(const nlohmann::json& value, const std::string& what, std::size_t length) {
  if (!value.is_string())
    throw SettingsError("settings.json: protected_store." + what + " must be a text");
  std::string text = value.get<std::string>();
  if (text.size() != length)
    throw SettingsError("settings.json: protected_store." + what + " must be " +
                        std::to_string(length) + " characters, not " + std::to_string(text.size()));
  return text;
}
}  // namespace

ProtectedStoreSettings ProtectedStoreSettings::Parse(const std::string& settingsJson) {
  std::string why;
  auto parsed = engine::parseBoundedJson(settingsJson, &why);
  if (!parsed || !parsed->is_object())
    throw SettingsError("settings.json is not a JSON object" + (why.empty() ? std::string() : " (" + why + ")"));
  const nlohmann::json& doc = *parsed;
  auto store = doc.find("protected_store");
  if (store == doc.end() || !store->is_object())
    throw SettingsError("settings.json has no \"protected_store\" object");

  ProtectedStoreSettings out;
  // A missing key is replaced by null, which fails the text test and gives the same error as a
  // wrong type.
  out.privateKey = requireText(store->value("private_key", nlohmann::json()), "private_key",
                               PRIVATE_KEY_LENGTH);
  auto keys = store->find("key_strings");
  // The size must be settled before the loop, since indexing a JSON array past its end is not
  // checked.
  if (keys == store->end() || !keys->is_array() || keys->size() != out.keyStrings.size())
    throw SettingsError("settings.json: protected_store.key_strings must be an array of 5 texts");
  for (std::size_t i = 0; i < out.keyStrings.size(); ++i)
    out.keyStrings[i] =
        requireText((*keys)[i], "key_strings[" + std::to_string(i) + "]", KEY_STRING_LENGTH);
  return out;
}

ProtectedStoreSettings ProtectedStoreSettings::Load() {
  std::optional<std::string> text;
  try {
    text = engine::Engine::current().resources().loadText("settings.json");
  } catch (const engine::FileReadError& e) {
    throw SettingsError(std::string("settings.json cannot be read: ") + e.what());
  }
  if (!text) throw SettingsError("settings.json was not found among the text resources");
  return Parse(*text);
}

}  // namespace game
