#include "engine/assets/AssetLoadRequest.h"

#include <chrono>

#include "engine/core/BrowserPage.h"
#include "engine/core/StartupTimeline.h"

namespace engine {
namespace {
// In the browser the page downloads the archive while the game starts: the loader waits here, the
// download filling the first half of the progress and the reading the second.
constexpr float kDownloadShare = 0.5f;
void awaitDownload(const std::filesystem::path& path, const AssetArchive::Progress& report,
                   const std::atomic<bool>& cancel) {
  std::string why;
  for (;;) {
    const double done = browser::downloadProgress(path.filename().string(), &why);
    if (done < 0) throw AssetArchiveError(path.string(), "", "the download failed: " + why);
    report(kDownloadShare * static_cast<float>(done));
    if (done >= 1) return;
    if (cancel.load()) throw AssetArchiveError(path.string(), "", "the download was cancelled");
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
}
}  // namespace

std::shared_ptr<AssetLoadRequest> AssetLoadRequest::start(std::filesystem::path path, Finished finished,
                                                         AssetArchive::Progress onProgress, Opened opened) {
  std::shared_ptr<AssetLoadRequest> request(new AssetLoadRequest(std::move(path)));
  // The worker only touches the request through this pointer; the destructor joins it first.
  AssetLoadRequest* self = request.get();
  request->worker_ = std::thread([self, finished = std::move(finished), onProgress = std::move(onProgress),
                                  opened = std::move(opened)]() mutable {
    self->run(std::move(finished), std::move(onProgress), std::move(opened));
  });
  return request;
}

AssetLoadRequest::~AssetLoadRequest() { cancel(); }

void AssetLoadRequest::run(Finished finished, AssetArchive::Progress onProgress, Opened opened) {
  std::shared_ptr<AssetArchive> archive;
  std::optional<AssetArchiveError> error;
  try {
    auto report = [this, &onProgress](float p) {
      progress_.store(p);
      if (onProgress) onProgress(p);
    };
    if (!browser::inPage()) {
      archive = AssetArchive::open(path_, report, &cancel_);
    } else {
      awaitDownload(path_, report, cancel_);
      archive = AssetArchive::open(
          path_, [&](float p) { report(kDownloadShare + (1.0f - kDownloadShare) * p); }, &cancel_);
    }
  } catch (const AssetArchiveError& e) {
    error = e;
  } catch (const std::exception& e) {
    error = AssetArchiveError(path_.string(), "", e.what());
  }
  finishedAt_.store(StartupTimeline::sinceExec());
  if (archive && opened) opened(*archive);
  {
    std::lock_guard lock(mutex_);
    archive_ = std::move(archive);
    error_ = std::move(error);
  }
  // The callback runs before finished() turns true, so whoever sees the load finished also sees
  // what the callback did (the completion posted to the engine).
  if (finished) finished();
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
}

bool AssetLoadRequest::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

std::shared_ptr<AssetArchive> AssetLoadRequest::wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return finished_; });
  return archive_;
}

std::optional<AssetArchiveError> AssetLoadRequest::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void AssetLoadRequest::cancel() {
  cancel_.store(true);
  if (!worker_.joinable()) return;
  // The last owner may let go from the worker's own finished callback; it cannot join itself.
  if (worker_.get_id() == std::this_thread::get_id()) worker_.detach();
  else worker_.join();
}

}  // namespace engine
