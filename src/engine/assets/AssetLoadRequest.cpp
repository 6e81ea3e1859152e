#include "engine/assets/AssetLoadRequest.h"

#include <algorithm>
#include <chrono>

#include "engine/core/BrowserPage.h"
#include "engine/core/StartupTimeline.h"

namespace engine {
namespace {
// In the browser the page holds main back until the archive's first part is in place (its
// directory, the manifest, the font and the first screen's pictures: web/velorine-page.js) and
// downloads the rest from the first frame on. The archive opens on that first part; the load then
// waits for the rest, which fills the progress up to the 90 % at which the intro moves on to the
// battle, so that nothing the battle draws is asked for before it is in place.
constexpr float kDownloadShare = 0.9f;
constexpr auto kPoll = std::chrono::milliseconds(15);

void awaitDownload(const std::filesystem::path& path, const AssetArchive::Progress& report,
                   const std::atomic<bool>& cancel) {
  std::string why;
  for (;;) {
    const double done = browser::downloadProgress(path.filename().string(), &why);
    if (done < 0) throw AssetArchiveError(path.string(), "", "the download failed: " + why);
    if (done >= 1) return;
    // Below the share while a byte is missing: the percentage truncates, 89 at most.
    report(std::min(kDownloadShare * static_cast<float>(done), kDownloadShare - 0.001f));
    if (cancel.load()) throw AssetArchiveError(path.string(), "", "the download was cancelled");
    std::this_thread::sleep_for(kPoll);
  }
}

// The archive's entry gate in the browser: an entry of the rest is waited for on a worker. The
// page's own thread runs the download, so it cannot wait there; nothing asks for such an entry
// before the intro moves on (the first part holds what the loading screen draws, both sizes of each
// picture), and one that did would stop the game with this message rather than freeze the page.
void awaitEntry(const std::filesystem::path& path, const std::string& entry) {
  for (;;) {
    std::string why;
    const int arrived = browser::entryArrived(path.filename().string(), entry, &why);
    if (arrived > 0) return;
    if (arrived < 0) throw AssetArchiveError(path.string(), entry, "the download failed: " + why);
    if (browser::onPageThread())
      throw AssetArchiveError(path.string(), entry, "needed on the page's own thread before it was downloaded");
    std::this_thread::sleep_for(kPoll);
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
      if (opened) opened(*archive);
    } else {
      archive = AssetArchive::open(path_, {}, &cancel_, {},
                                   [path = path_](const std::string& entry) { awaitEntry(path, entry); });
      if (opened) opened(*archive);
      // Open on its first part: the loading screen is built and drawn from it meanwhile.
      {
        std::lock_guard lock(mutex_);
        archive_ = archive;
        openEarly_ = true;
      }
      done_.notify_all();
      awaitDownload(path_, report, cancel_);
      report(1.0f);
    }
  } catch (const AssetArchiveError& e) {
    error = e;
  } catch (const std::exception& e) {
    error = AssetArchiveError(path_.string(), "", e.what());
  }
  finishedAt_.store(StartupTimeline::sinceExec());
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
  done_.wait(lock, [this] { return finished_ || openEarly_; });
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
