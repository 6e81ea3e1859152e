#include "engine/assets/AssetStore.h"

#include "engine/core/StartupTimeline.h"
#include "engine/render/RenderSystem.h"

namespace engine {

AssetStore::~AssetStore() {
  for (auto& load : loads_) load->cancel();
}

void AssetStore::setArchive(std::shared_ptr<AssetArchive> archive) {
  archive_ = std::move(archive);
  if (!archive_) return;
  if (const auto* font = archive_->font("ui"))
    engine_.service<RenderSystem>().fonts().setFontData(font->data(), font->size(), archive_);
}

void AssetStore::betweenFrames() const {
  // Short enough to keep the frame rate, long enough to make progress on one picture at a time.
  constexpr double kBudgetMs = 4.0;
  if (!archive_) return;
  // A frame has been shown: what it drew holds its pictures now.
  archive_->releaseFirstPictures();
  archive_->runBetweenFrames(kBudgetMs);
}

std::shared_ptr<AssetLoadRequest> AssetStore::loadAsync(
    const std::filesystem::path& path, std::function<void(const std::shared_ptr<AssetArchive>&)> loaded) {
  // The worker reports through the engine's main-thread queue; the request is reached weakly so
  // that a queued report does not keep a finished load alive.
  auto holder = std::make_shared<std::weak_ptr<AssetLoadRequest>>();
  Engine* engine = &engine_;
  auto request = AssetLoadRequest::start(path, [engine, holder, loaded = std::move(loaded)] {
    engine->post([engine, holder, loaded] {
      auto request = holder->lock();
      if (!request) return;
      if (auto error = request->error()) throw *error;
      engine->service<StartupTimeline>().mark("archive open", request->finishedAtMs());
      auto archive = request->wait();
      engine->service<AssetStore>().setArchive(archive);
      if (loaded) loaded(archive);
    });
  }, {}, [first = firstPictures_](const AssetArchive& archive) {
    if (first) archive.prefetch(first(), true);
  });
  *holder = request;
  loads_.push_back(request);
  return request;
}

}  // namespace engine
