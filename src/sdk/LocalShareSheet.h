#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ShareSheet.h"

namespace engine {
class Engine;
}

namespace sdk {

// The share sheet on this machine: each share becomes files in the folder given (the data
// folder's shared/): share-N.txt with the text, and share-N.png with the picture. The target
// reported is the folder. A folder that cannot be written fails the share and loses nothing.
class LocalShareSheet : public ShareSheet {
 public:
  struct Config {
    std::filesystem::path folder;
    std::function<void(std::function<void()>)> post;
  };
  explicit LocalShareSheet(Config config) : config_(std::move(config)) {}
  static std::unique_ptr<LocalShareSheet> fromEngine(engine::Engine& eng);

  void shareText(const std::string& text, Done done) override;
  void shareImage(const std::filesystem::path& image, const std::string& text, Done done) override;

  // The files written by this run, in order.
  const std::vector<std::filesystem::path>& written() const { return written_; }
  const Config& config() const { return config_; }

 private:
  // Writes share-N.<ext> for the first free N; empty and why set on failure.
  std::filesystem::path writeNext(const std::string& stem, const std::string& ext, const std::string& bytes,
                                  std::string& why);
  void finish(Done done, bool ok, const std::string& target);

  Config config_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace sdk
