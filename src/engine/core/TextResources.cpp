#include "engine/core/TextResources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

fs::path TextResources::locate(const std::string& name) const {
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return {};
  const fs::path candidates[] = {root_ / name,
                                 root_ / (name + ".csv"),
                                 root_ / (name + ".json"),
                                 root_ / (name + ".txt"),
                                 root_ / "tables" / (name + ".csv")};
  std::error_code ec;
  for (const auto& p : candidates)
    if (fs::is_regular_file(p, ec)) return p;
  return {};
}

std::optional<std::string> TextResources::loadText(const std::string& name) const {
  fs::path p = locate(name);
  if (p.empty()) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace engine
