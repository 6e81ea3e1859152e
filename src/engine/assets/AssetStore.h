#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's asset archive: loads it in the background and answers lookups by name. Widgets and
// the drawing code reach the art and the font through engine.service<AssetStore>().
class AssetStore : public EngineService {
 public:
  // Follows the screen's size: the pictures are decoded at the size it draws them (see
  // AssetArchive::setPictureScale).
  explicit AssetStore(Engine& engine);
  // Stops and waits for loads still running, so that no worker posts to an engine that is gone.
  ~AssetStore() override;

  // Starts reading the archive at path on a worker thread. When it ends, on the main thread at the
  // start of a frame: the archive becomes current and loaded(archive) runs; or, when it failed,
  // that frame throws the AssetArchiveError out of Engine::step (the app shows it and stops).
  std::shared_ptr<AssetLoadRequest> loadAsync(const std::filesystem::path& path,
                                              std::function<void(const std::shared_ptr<AssetArchive>&)> loaded = {});

  // Names the pictures the first screen draws, asked on a thread of its own when loadAsync starts
  // (while the archive opens): their decodes start on the loading thread as soon as the archive is
  // open, ahead of anything else, while the window and the scene are still being made. Set before
  // loadAsync; it must not throw.
  void setFirstPictures(std::function<std::vector<std::string>()> names) { firstPictures_ = std::move(names); }

  // The scale the pictures are drawn at on a screen of w x h pixels: the letterboxed canvas's size
  // against the 1080 x 1920 the pictures are made for.
  static float pictureScaleFor(int w, int h);
  // Sets the scale for the archive in use and for those loaded later (before the window exists,
  // the size it will open at); the screen's size changes set it too.
  void setPictureScale(float scale);
  float pictureScale() const { return pictureScale_; }

  // After each present: the first pictures are let go (the screen holds those it draws) and the
  // decodes of an archive without worker threads run here, for a few milliseconds; every
  // kFitFrames frames the pictures are kept at the size they are drawn at
  // (AssetArchive::fitPicturesToDrawnSize).
  void betweenFrames();
  static constexpr int kFitFrames = 120;

  // The archive in use; null until one has loaded (or been set).
  const std::shared_ptr<AssetArchive>& archive() const { return archive_; }
  // Makes archive current; its "ui" font becomes the labels' font.
  void setArchive(std::shared_ptr<AssetArchive> archive);

  // Lookups in the current archive; null when there is none or it lacks the name.
  SpritePtr sprite(const std::string& name) const { return archive_ ? archive_->sprite(name) : nullptr; }
  AudioClipPtr clip(const std::string& name) const { return archive_ ? archive_->clip(name) : nullptr; }
  const std::vector<std::uint8_t>* font(const std::string& name = "ui") const {
    return archive_ ? archive_->font(name) : nullptr;
  }

 private:
  // The first pictures' names, being read (none without setFirstPictures).
  std::shared_future<std::vector<std::string>> listFirstPictures() const;

  Engine& engine_;
  std::shared_ptr<AssetArchive> archive_;
  std::vector<std::shared_ptr<AssetLoadRequest>> loads_;
  std::function<std::vector<std::string>()> firstPictures_;
  float pictureScale_ = 1.0f;
  int framesToFit_ = kFitFrames;
};

}  // namespace engine
