#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Typed key/value settings kept in memory and written to one JSON file only on flush().
// The write is atomic (temporary file, fsync, rename, fsync of the folder), so a crash at any
// moment leaves either the old file or the new one. A file that cannot be read as settings is moved
// aside with a timestamp and the settings start empty, with one warning.
class StoredSettings {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps the settings in memory only (flush then does nothing and succeeds).
  explicit StoredSettings(std::filesystem::path file = {});

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes the file if anything changed since the last flush; false when the write failed.
  bool flush();

  const std::map<std::string, Value>& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // The path the damaged file was moved to at load, empty when the load was clean.
  const std::filesystem::path& quarantined() const { return quarantined_; }

  // The file's text for the current values (what flush writes).
  std::string serialize() const;

 private:
  void load();

  std::filesystem::path file_;
  std::filesystem::path quarantined_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

// Writes text to path atomically: a temporary file beside it, fsync, rename over, fsync of the folder.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace engine
