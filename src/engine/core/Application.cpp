/*
 * Filters the links the game asks to open and picks the folder for its throw-away files.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

Application::Application(std::filesystem::path dataPath, std::filesystem::path streamingAssetsPath)
    : dataPath_(std::move(dataPath)), streamingAssetsPath_(std::move(streamingAssetsPath)) {}

void Application::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                       url.rfind("market://", 0) == 0;
  if (!allowed) {
    log::warning("refusing to open a link that is not a web or store address: " + url);
    return;
  }
  if (opener_) opener_(url);
}

std::filesystem::path Application::temporaryCachePath() const {
  std::filesystem::path dir = dataPath_.empty() ? std::filesystem::temp_directory_path() / "velorine-cache"
                                                : dataPath_ / "cache";
  // The error code keeps a failed creation from throwing; the path is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace engine
