/*
 * Keeps typed settings in memory, loads them from a JSON file on construction and writes them back
 * through an atomic file replacement. Loading sorts each entry into one of two maps: usable
 * values, or the raw JSON text of those that no getter can return. A key sits in at most one of
 * the maps, which the setters keep up by erasing the raw entry. Changes only raise a dirty flag;
 * flush() merges both maps into one document and lowers the flag once the write has succeeded.
 */
#include "engine/core/StoredSettings.h"

#include <atomic>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/BrowserPage.h"
#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A write may take only part of the text, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Why a value of the file cannot be used, or empty when it can; the usable ones land in out.
std::string take(const json& v, StoredSettings::Value& out) {
  // Unsigned must be tested first, because is_number_integer() is true for it too. Read as a
  // signed 64-bit number, 18446744073709551615 would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return "a whole number beyond 32 bits";
    out = static_cast<int>(v.get<std::uint64_t>());
  } else if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) return "a whole number beyond 32 bits";
    out = static_cast<int>(n);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // Beyond the float range a value would turn into infinity.
    if (!std::isfinite(d) || std::fabs(d) > 3.4028234663852886e38) return "a number beyond the float range";
    out = static_cast<float>(d);
  } else if (v.is_string()) {
    out = v.get<std::string>();
  } else {
    return std::string("neither a number nor a text (") + v.type_name() + ")";
  }
  return {};
}
}  // namespace

namespace {
std::atomic<bool> gWaitForDisk{true};
}

void setWritesWaitForDisk(bool wait) { gWaitForDisk.store(wait, std::memory_order_relaxed); }

bool writeFileAtomically(const fs::path& path, const std::string& text, std::string* why) {
  // Read once, so that the file and its folder are treated alike within one save even if the
  // setting changes meanwhile.
  const bool waitForDisk = gWaitForDisk.load(std::memory_order_relaxed);
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  // A link at path is replaced by the rename, never written through; anything else that is not a
  // regular file is left alone.
  if (struct stat st {}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return fail(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file (a device, a FIFO or a socket)");
  std::error_code ec;
  // An error here is not reported by itself: if the folder is still missing, mkstemp fails below
  // and gives the reason.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // mkstemp makes a new file of a new name (O_EXCL): nothing planted beside the save, a link
  // included, is ever opened for writing.
  std::string tmp = path.string() + ".tmp-XXXXXX";
  // mkstemp writes the chosen name into tmp and creates the file readable by its owner only, hence
  // the fchmod. The file lies beside the target because a rename cannot cross file systems.
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(std::string("cannot create a file beside it: ") + std::strerror(errno));
  ::fchmod(fd, 0644);
  // The data is synced before the rename; otherwise a power loss could leave the final name on a
  // file whose content never reached the disk.
  bool ok = writeAll(fd, text) && (!waitForDisk || ::fsync(fd) == 0);
  // Saved now, since close and unlink may overwrite errno.
  int writeErrno = ok ? 0 : errno;
  // Close can be the first call to report a failed write, so its result counts as well.
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErrno = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(std::string("writing failed: ") + std::strerror(writeErrno));
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(tmp.c_str());
    return fail(std::string("cannot put it in place: ") + std::strerror(renameErrno));
  }
  fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The rename itself is an entry in the folder, which needs its own fsync to last. The new file
  // is already in place, so failing to open the folder does not fail the save.
  int dfd = waitForDisk ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // In the browser the folder is copied into the page's storage: the file lasts past a reload.
  browser::persistFiles();
  return true;
}

namespace {
// Renames from to to unless something is at to already (then -1 with EEXIST).
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has no renameat2; only this one program touches the page's files.
  if (struct stat st {}; ::lstat(to.c_str(), &st) == 0) {
    // The same error as renameat2 gives, so moveAside treats both platforms alike.
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
#else
  // The kernel checks and renames in one step, so a file that appears at the target in between is
  // not overwritten.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}
}  // namespace

fs::path moveAside(const fs::path& file, const std::string& suffix) {
  const std::string base = file.string() + suffix;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (renameNoReplace(file, aside) == 0) return aside;
    // Only a taken name is worth another try; the next number would not cure other errors.
    if (errno != EEXIST) return {};
  }
  return {};
}

StoredSettings::StoredSettings(fs::path file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

void StoredSettings::load() {
  removeStaleTemporaries();
  std::string why;
  std::string text;
  try {
    text = readRegularFile(file_, kMaxSettingsFileBytes);
  } catch (const FileReadError& e) {
    // No file yet is the normal first run: the settings stay empty, with no warning and nothing
    // moved aside.
    if (e.reason() == FileReadError::Reason::Missing) return;
    why = e.what();
  }
  // Filled apart from the members, which change only once the whole document has proved usable.
  std::map<std::string, Value> loaded;
  std::map<std::string, std::string> unusable;
  if (why.empty()) {
    std::optional<json> doc = parseBoundedJson(text, &why);
    if (doc && !doc->is_object())
      why = "the top level is not an object";
    else if (doc)
      for (auto& [key, v] : doc->items()) {
        Value value;
        std::string bad = take(v, value);
        if (bad.empty()) {
          loaded[key] = std::move(value);
          continue;
        }
        unusable[key] = v.dump();
        log::warning("stored settings " + file_.string() + ": the value of \"" + key + "\" is " + bad +
                     "; it reads as the default and is kept as it is");
      }
  }
  if (why.empty()) {
    values_ = std::move(loaded);
    unreadable_ = std::move(unusable);
    return;
  }
  // Both maps are still empty here and dirty_ is false, so a flush writes no new file until
  // something is set or deleted.
  quarantined_ = moveAside(file_, ".damaged-" + utcStamp("%Y%m%d-%H%M%S"));
  log::warning("stored settings " + file_.string() + " could not be read (" + why + "); starting from defaults" +
               (quarantined_.empty() ? std::string(", and the damaged file could not be moved aside")
                                     : ", damaged file kept as " + quarantined_.string()));
}

void StoredSettings::removeStaleTemporaries() const {
  // A save killed mid-write leaves its temporary file behind; no one else writes these names.
  std::error_code ec;
  const std::string prefix = file_.filename().string() + ".tmp-";
  fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The six extra characters are those mkstemp puts in place of XXXXXX: "a.json.tmp-x1Y2z3" is
    // removed for "a.json", while a longer or shorter ending is left alone.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) ::unlink(it->path().c_str());
  }
}

int StoredSettings::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // The stored type must match, with no conversion between int and float: a key set with setInt
  // gives getFloat's fallback, and the other way round.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float StoredSettings::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string StoredSettings::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void StoredSettings::setInt(const std::string& key, int value) {
  values_[key] = value;
  // The new value takes the place of the raw text kept from the file, so the key stays in one map
  // only.
  unreadable_.erase(key);
  dirty_ = true;
}

bool StoredSettings::setFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN; the library would write null, which the next load could not use.
  if (!std::isfinite(value)) {
    log::warning("stored settings: \"" + key + "\" was not set, a float that is not finite cannot be stored");
    return false;
  }
  values_[key] = value;
  unreadable_.erase(key);
  dirty_ = true;
  return true;
}

bool StoredSettings::setString(const std::string& key, const std::string& value) {
  if (!isValidUtf8(value)) {
    log::warning("stored settings: \"" + key + "\" was not set, its text is not valid UTF-8");
    return false;
  }
  values_[key] = value;
  unreadable_.erase(key);
  dirty_ = true;
  return true;
}

bool StoredSettings::hasKey(const std::string& key) const {
  return values_.count(key) != 0 || unreadable_.count(key) != 0;
}

void StoredSettings::deleteKey(const std::string& key) {
  bool erased = values_.erase(key) != 0;
  // The erase stands left of the || so that it runs even when the first map already held the key.
  erased = unreadable_.erase(key) != 0 || erased;
  if (erased) dirty_ = true;
}

void StoredSettings::deleteAll() {
  values_.clear();
  unreadable_.clear();
  dirty_ = true;
}

std::string StoredSettings::serialize() const {
  json doc = json::object();
  // The raw text came from dump() at load, so parsing it restores the value as it was, nested
  // arrays and objects included.
  for (const auto& [key, raw] : unreadable_) doc[key] = json::parse(raw, nullptr, false);
  for (const auto& entry : values_) {
    const std::string& key = entry.first;
    // A float goes out as a double and keeps its decimal point: 1.0f is written as 1.0 and loads
    // as a float again, not as an int.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>)
            doc[key] = static_cast<double>(v);
          else
            doc[key] = v;
        },
        entry.second);
  }
  // The setters let no invalid text in; should one come through anyway, it is written replaced
  // rather than making the save fail.
  return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

bool StoredSettings::flush() {
  if (file_.empty() || !dirty_) return true;
  // On failure dirty_ stays set, so the next flush tries again with the values of that time.
  if (!writeFileAtomically(file_, serialize())) {
    log::warning("stored settings could not be written to " + file_.string());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
