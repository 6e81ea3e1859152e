#include "engine/core/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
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

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

bool writeFileAtomically(const fs::path& path, const std::string& text) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

StoredSettings::StoredSettings(fs::path file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

void StoredSettings::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string why;
  std::map<std::string, Value> loaded;
  try {
    json doc = json::parse(buffer.str());
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
    for (auto& [key, v] : doc.items()) {
      if (v.is_number_integer()) {
        loaded[key] = static_cast<int>(v.get<long long>());
      } else if (v.is_number_float()) {
        loaded[key] = static_cast<float>(v.get<double>());
      } else if (v.is_string()) {
        loaded[key] = v.get<std::string>();
      } else {
        throw std::runtime_error("the value of \"" + key + "\" is neither a number nor a text");
      }
    }
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (why.empty()) {
    values_ = std::move(loaded);
    return;
  }
  fs::path aside = file_;
  aside += ".damaged-" + timestamp();
  fs::rename(file_, aside, ec);
  quarantined_ = ec ? fs::path() : aside;
  log::warning("stored settings " + file_.string() + " could not be read (" + why +
               "); starting from defaults" +
               (ec ? std::string(", and the damaged file could not be moved aside")
                   : ", damaged file kept as " + aside.string()));
}

int StoredSettings::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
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
  dirty_ = true;
}
void StoredSettings::setFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}
void StoredSettings::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}
bool StoredSettings::hasKey(const std::string& key) const { return values_.count(key) != 0; }
void StoredSettings::deleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}
void StoredSettings::deleteAll() {
  values_.clear();
  dirty_ = true;
}

std::string StoredSettings::serialize() const {
  json doc = json::object();
  for (const auto& entry : values_) {
    const std::string& key = entry.first;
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
  return doc.dump(1);
}

bool StoredSettings::flush() {
  if (file_.empty() || !dirty_) return true;
  if (!writeFileAtomically(file_, serialize())) {
    log::warning("stored settings could not be written to " + file_.string());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
