#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Text resources by name from the resource folder ("upgradeInfo" is tables/upgradeInfo.csv).
class TextResources {
 public:
  explicit TextResources(std::filesystem::path root) : root_(std::move(root)) {}
  // The text, or nothing when no file of that name exists. Names cannot leave the folder. A file
  // that exists but is larger than kMaxTextResourceBytes or cannot be read throws FileReadError.
  std::optional<std::string> loadText(const std::string& name) const;
  // The file a name resolves to, or empty.
  std::filesystem::path locate(const std::string& name) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace engine
