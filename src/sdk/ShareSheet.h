#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace sdk {

// What the game asks of the system's share sheet. done reports how it went ("shared" or
// "failed") and where the share went; it runs on the main thread.
class ShareSheet {
 public:
  using Done = std::function<void(const std::string& result, const std::string& target)>;
  virtual ~ShareSheet() = default;
  virtual void shareText(const std::string& text, Done done) = 0;
  virtual void shareImage(const std::filesystem::path& image, const std::string& text, Done done) = 0;
};

}  // namespace sdk
