#include "core/EncryptedPrefs.h"

#include <md5.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/ProtectedStoreSettings.h"
#include "engine/core/Engine.h"

namespace game {

std::array<std::string, 5> EncryptedPrefs::keys;
std::string EncryptedPrefs::privateKey;

namespace {
engine::StoredSettings& store() { return engine::Engine::current().settings(); }

const char* INT_TAG = "int";
const char* FLOAT_TAG = "float";
const char* STRING_TAG = "string";
}  // namespace

void EncryptedPrefs::EnsureLoaded() {
  if (!privateKey.empty() && !keys[0].empty()) return;
  // Normally GameProperty has installed the key strings already; reading them here as well keeps
  // a stray early use from writing digests under empty keys.
  ProtectedStoreSettings settings = ProtectedStoreSettings::Load();
  if (privateKey.empty()) privateKey = settings.privateKey;
  if (keys[0].empty()) keys = settings.keyStrings;
}

std::string EncryptedPrefs::Md5(const std::string& strToEncrypt) {
  // The small message-digest library rather than a whole crypto library: the digest is all the
  // save needs, and the crypto library's MD5 set-up keeps about 1.3 MiB more of it resident.
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(strToEncrypt.data()),
            strToEncrypt.size());
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static const char* hex = "0123456789abcdef";
  std::string out(2 * MD5_DIGEST_LENGTH, '0');
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
    out[2 * i] = hex[digest[i] >> 4];
    out[2 * i + 1] = hex[digest[i] & 0x0f];
  }
  return out;
}

std::string EncryptedPrefs::FloatValueText(float value) {
  // Only the thousandths are bound, so a float that drifts below a thousandth still checks.
  float thousandths = std::floor(value * 1000.0f);
  if (std::isnan(thousandths)) return "NaN";
  if (std::isinf(thousandths)) return thousandths > 0 ? "Infinity" : "-Infinity";
  if (thousandths == 0.0f) return "0";  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(thousandths));
  return buf;
}

std::string EncryptedPrefs::Digest(const std::string& type, int index, const std::string& value) {
  EnsureLoaded();
  std::string input;
  input.reserve(type.size() + privateKey.size() + keys[index].size() + value.size() + 3);
  input += type;
  input += '_';
  input += privateKey;
  input += '_';
  input += keys[index];
  input += '_';
  input += value;
  return Md5(input);
}

void EncryptedPrefs::SaveEncryption(const std::string& key, const std::string& type,
                                    const std::string& value) {
  int index = engine::Engine::current().random().range(0, static_cast<int>(keys.size()));
  std::string digest = Digest(type, index, value);
  store().setString(key + ENCRYPTION_CHECK_SUFFIX, digest);
  store().setInt(key + USED_KEY_SUFFIX, index);
}

bool EncryptedPrefs::CheckEncryption(const std::string& key, const std::string& type,
                                     const std::string& value) {
  auto& s = store();
  const std::string checkKey = key + ENCRYPTION_CHECK_SUFFIX;
  if (!s.hasKey(checkKey)) return false;
  int index = s.getInt(key + USED_KEY_SUFFIX, 0);
  if (index < 0 || index >= static_cast<int>(keys.size())) return false;
  return s.getString(checkKey) == Digest(type, index, value);
}

void EncryptedPrefs::SetInt(const std::string& key, int value) {
  store().setInt(key, value);
  SaveEncryption(key, INT_TAG, std::to_string(value));
}

// A value the settings file cannot hold is refused whole (the stored settings warn), so the old
// value and its digest stay together and keep reading as before.
void EncryptedPrefs::SetFloat(const std::string& key, float value) {
  if (!store().setFloat(key, value)) return;
  SaveEncryption(key, FLOAT_TAG, FloatValueText(value));
}

void EncryptedPrefs::SetString(const std::string& key, const std::string& value) {
  if (!store().setString(key, value)) return;
  SaveEncryption(key, STRING_TAG, value);
}

void EncryptedPrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

int EncryptedPrefs::GetInt(const std::string& key, int defaultValue) {
  // A stored value the settings cannot read (an edit to another type, a number beyond 32 bits)
  // is not a zero that might happen to check.
  if (store().unreadable().count(key)) return defaultValue;
  int raw = store().getInt(key, 0);
  return CheckEncryption(key, INT_TAG, std::to_string(raw)) ? raw : defaultValue;
}

float EncryptedPrefs::GetFloat(const std::string& key, float defaultValue) {
  if (store().unreadable().count(key)) return defaultValue;
  float raw = store().getFloat(key, 0.0f);
  return CheckEncryption(key, FLOAT_TAG, FloatValueText(raw)) ? raw : defaultValue;
}

std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  if (store().unreadable().count(key)) return defaultValue;
  std::string raw = store().getString(key, {});
  return CheckEncryption(key, STRING_TAG, raw) ? raw : defaultValue;
}

bool EncryptedPrefs::GetBool(const std::string& key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool EncryptedPrefs::HasKey(const std::string& key) { return store().hasKey(key); }

void EncryptedPrefs::DeleteKey(const std::string& key) {
  auto& s = store();
  s.deleteKey(key);
  s.deleteKey(key + ENCRYPTION_CHECK_SUFFIX);
  s.deleteKey(key + USED_KEY_SUFFIX);
}

}  // namespace game
