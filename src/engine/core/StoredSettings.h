#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Typed key/value settings kept in memory and written to one JSON file only on flush().
// The write is atomic (a fresh temporary file, fsync, rename, fsync of the folder), so a crash at
// any moment leaves either the old file or the new one.
//
// One bad value cannot wipe the others: each value is kept to itself.
// - A file that cannot be read as settings at all (not JSON, not an object, not a regular file,
//   larger than the cap) is moved aside (never over an earlier one) and the settings start empty,
//   with one warning.
// - A value the file holds that is not a 32-bit integer, a finite number or a text (true, null,
//   an array, 2^40) reads as the caller's default. It is kept as it was and written back on flush
//   until the game sets or deletes that key, so nothing the file held is lost; unreadable() shows it.
// - Values the file could not hold are refused with a warning and change nothing: a float that is
//   not finite, a text that is not valid UTF-8.
class StoredSettings {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps the settings in memory only (flush then does nothing and succeeds).
  explicit StoredSettings(std::filesystem::path file = {});

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  // setFloat and setString return false (and keep what was there) for a value that cannot be
  // stored: a float that is not finite, a text that is not valid UTF-8.
  void setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);

  // Also true for a key whose stored value cannot be read (it is there, only not usable).
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes the file if anything changed since the last flush; false when the write failed. Never
  // throws for what the values hold.
  bool flush();

  const std::map<std::string, Value>& values() const { return values_; }
  // Entries of the file that no getter can use, by key, as the JSON text the file holds.
  const std::map<std::string, std::string>& unreadable() const { return unreadable_; }
  const std::filesystem::path& file() const { return file_; }
  // The path the damaged file was moved to at load, empty when the load was clean.
  const std::filesystem::path& quarantined() const { return quarantined_; }

  // The file's text for the current values (what flush writes).
  std::string serialize() const;

 private:
  void load();
  void removeStaleTemporaries() const;

  std::filesystem::path file_;
  std::filesystem::path quarantined_;
  std::map<std::string, Value> values_;
  std::map<std::string, std::string> unreadable_;
  bool dirty_ = false;
};

// Writes text to path atomically: a temporary file of its own beside it (created afresh, so a
// planted file or link of any name is never written through), fsync, rename over, fsync of the
// folder. Only ever makes a regular file: a folder, FIFO, device or socket at path is refused. On
// failure, why (when given) says what went wrong.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why = nullptr);
// For a run whose files are thrown away (the balance bot's save): writes stop waiting for the disk
// (no fsync of the file or its folder). They stay atomic against the program dying mid-write (the
// rename), not against the machine losing power. Process-wide; on unless turned off.
void setWritesWaitForDisk(bool wait);

// Moves file aside as file + suffix (with "-2", "-3"... added when that name is taken), never
// replacing anything. The new path, or empty when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, const std::string& suffix);

}  // namespace engine
