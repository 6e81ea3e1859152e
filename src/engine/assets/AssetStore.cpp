#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/core/StartupTimeline.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// The canvas the pictures are made for.
constexpr float kCanvasWidth = 1080.0f, kCanvasHeight = 1920.0f;
}  // namespace

AssetStore::AssetStore(Engine& engine) : engine_(engine) {
  pictureScale_ = pictureScaleFor(engine.app().screenWidth(), engine.app().screenHeight());
  engine.app().addScreenSizeListener([this](int w, int h) { setPictureScale(pictureScaleFor(w, h)); });
}

float AssetStore::pictureScaleFor(int w, int h) {
  if (w <= 0 || h <= 0) return 1.0f;
  return std::min(static_cast<float>(w) / kCanvasWidth, static_cast<float>(h) / kCanvasHeight);
}

void AssetStore::setPictureScale(float scale) {
  pictureScale_ = scale;
  if (archive_) archive_->setPictureScale(scale);
}

AssetStore::~AssetStore() {
  for (auto& load : loads_) load->cancel();
}

void AssetStore::setArchive(std::shared_ptr<AssetArchive> archive) {
  archive_ = std::move(archive);
  if (!archive_) return;
  archive_->setPictureScale(pictureScale_);
  if (const auto* font = archive_->font("ui"))
    engine_.service<RenderSystem>().fonts().setFontData(font->data(), font->size(), archive_);
}

void AssetStore::betweenFrames() {
  // Short enough to keep the frame rate, long enough to make progress on one picture at a time.
  constexpr double kBudgetMs = 4.0;
  if (!archive_) return;
  // A frame has been shown: what it drew holds its pictures now.
  archive_->releaseFirstPictures();
  archive_->runBetweenFrames(kBudgetMs);
  if (--framesToFit_ > 0) return;
  framesToFit_ = kFitFrames;
  archive_->fitPicturesToDrawnSize();
}

std::shared_future<std::vector<std::string>> AssetStore::listFirstPictures() const {
  if (!firstPictures_) return {};
  // Read from the scene files while the archive opens, which does not need them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  constexpr auto kPolicy = std::launch::deferred;
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  return std::async(kPolicy, firstPictures_).share();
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
  }, {}, [listed = listFirstPictures(), scale = pictureScale_](const AssetArchive& archive) {
    archive.setPictureScale(scale);
    if (listed.valid()) archive.prefetch(listed.get(), true);
  });
  *holder = request;
  loads_.push_back(request);
  return request;
}

}  // namespace engine
