#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetArchiveError.h"

namespace engine {

// One asynchronous load of an asset archive on a worker thread. Progress runs from 0 to 1 as the
// entries are read (in a page: as the archive's rest is downloaded, see AssetLoadRequest.cpp);
// when the work ends (read or failed) the finished callback runs on the worker, just before
// finished() turns true (so it must not wait() itself; error() already answers).
class AssetLoadRequest {
 public:
  using Finished = std::function<void()>;
  // Runs on the worker as soon as the archive is open, before finished: what starts decoding the
  // first screen's pictures there and then. It must not throw.
  using Opened = std::function<void(const AssetArchive&)>;

  // Starts reading path at once on a new thread. onProgress, when given, hears every new progress
  // value on the worker, after progress() already answers it.
  static std::shared_ptr<AssetLoadRequest> start(std::filesystem::path path, Finished finished = {},
                                                 AssetArchive::Progress onProgress = {}, Opened opened = {});
  // Asks the worker to stop and waits for it.
  ~AssetLoadRequest();
  AssetLoadRequest(const AssetLoadRequest&) = delete;
  AssetLoadRequest& operator=(const AssetLoadRequest&) = delete;

  // 0..1, safe from any thread. Stays below 1 when the load failed.
  float progress() const { return progress_.load(); }
  // The worker has finished, successfully or not.
  bool finished() const;
  // Blocks until finished; then the archive, or null when it failed (see error()). In a page, it
  // returns as soon as the archive is open on its first part, while the rest is still arriving
  // (finished() and progress() then follow the download; see AssetLoadRequest.cpp).
  std::shared_ptr<AssetArchive> wait();
  // What went wrong, once finished with a failure.
  std::optional<AssetArchiveError> error() const;
  const std::filesystem::path& path() const { return path_; }
  // When the worker finished, in milliseconds since the process was exec'd (0 before).
  double finishedAtMs() const { return finishedAt_.load(); }

  // Stops the worker at the next entry (the load then fails as cancelled) and waits for it.
  void cancel();

 private:
  explicit AssetLoadRequest(std::filesystem::path path) : path_(std::move(path)) {}
  void run(Finished finished, AssetArchive::Progress onProgress, Opened opened);

  std::filesystem::path path_;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> cancel_{false};
  std::atomic<double> finishedAt_{0.0};
  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // In a page: the archive is open on its first part and archive_ is set, before finished_.
  bool openEarly_ = false;
  std::shared_ptr<AssetArchive> archive_;
  std::optional<AssetArchiveError> error_;
  std::thread worker_;
};

}  // namespace engine
