/*
 * Turns a resource name into the first matching file under the root and reads it whole, within a
 * size cap.
 */
#include "engine/core/TextResources.h"

#include "engine/core/RegularFile.h"

namespace engine {
namespace fs = std::filesystem;

fs::path TextResources::locate(const std::string& name) const {
  // A leading slash is refused because joining an absolute path would discard root_; ".." is
  // refused anywhere, even in "a..b".
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return {};
  const fs::path candidates[] = {root_ / name,
                                 root_ / (name + ".csv"),
                                 root_ / (name + ".json"),
                                 root_ / (name + ".txt"),
                                 root_ / "tables" / (name + ".csv")};
  std::error_code ec;
  // Order decides: the exact name wins, and tables/ is tried last.
  for (const auto& p : candidates)
    if (fs::is_regular_file(p, ec)) return p;
  return {};
}

std::optional<std::string> TextResources::loadText(const std::string& name) const {
  fs::path p = locate(name);
  if (p.empty()) return std::nullopt;
  try {
    return readRegularFile(p, kMaxTextResourceBytes);
  } catch (const FileReadError& e) {
    if (e.reason() == FileReadError::Reason::Missing) return std::nullopt;  // gone since locate
    throw;
  }
}

}  // namespace engine
