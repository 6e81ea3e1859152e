#pragma once
#include <array>
#include <string>

namespace game {

// Tamper-evident access to the stored settings. Each value is stored in the clear under its key;
// beside it go a digest binding the value to its type and to one of five key strings
// (key + "_encryption_check") and the number of the key string used (key + "_used_key"). A value
// whose digest does not match reads as the caller's default. Nothing here flushes to disk.
class EncryptedPrefs {
 public:
  EncryptedPrefs() = delete;

  // The key strings; GameProperty::Initialize installs them from settings.json before the first
  // read or write.
  static std::array<std::string, 5> keys;

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetBool(const std::string& key, bool value);

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static bool GetBool(const std::string& key, bool defaultValue = false);

  // Whether the value entry exists; the digest is not consulted.
  static bool HasKey(const std::string& key);
  // Deletes the value, its digest and its key index.
  static void DeleteKey(const std::string& key);

  // 32 lowercase hexadecimal digits of the MD5 of the text's bytes.
  static std::string Md5(const std::string& strToEncrypt);
  // Writes the digest and key-index entries for a value text under a type tag.
  static void SaveEncryption(const std::string& key, const std::string& type, const std::string& value);
  // True when the stored digest matches the value text under the stored key index.
  static bool CheckEncryption(const std::string& key, const std::string& type, const std::string& value);

  // The value text of a float: thousandths, rounded down, as a whole number ("2500" for 2.5).
  static std::string FloatValueText(float value);

  static constexpr const char* ENCRYPTION_CHECK_SUFFIX = "_encryption_check";
  static constexpr const char* USED_KEY_SUFFIX = "_used_key";

 private:
  static std::string Digest(const std::string& type, int index, const std::string& value);
  static void EnsureLoaded();

  static std::string privateKey;
};

}  // namespace game
