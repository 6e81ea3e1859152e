#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/backend/CapturedImage.h"
#include "engine/core/Engine.h"

namespace engine {

// How game code takes a picture of the screen (the shared screenshot) without knowing which
// backend runs: engine.service<ScreenCapture>().capture(). The running backend installs itself.
class ScreenCapture : public EngineService {
 public:
  using Capturer = std::function<std::optional<CapturedImage>()>;
  explicit ScreenCapture(Engine&) {}

  void setCapturer(Capturer capturer) { capturer_ = std::move(capturer); }
  // The current frame at the size it is drawn (the canvas area only, no bars); nothing when no
  // backend runs or the picture cannot be read.
  std::optional<CapturedImage> capture() const { return capturer_ ? capturer_() : std::nullopt; }
  bool captureToPng(const std::filesystem::path& path) const {
    auto image = capture();
    return image && image->savePng(path);
  }

 private:
  Capturer capturer_;
};

}  // namespace engine
