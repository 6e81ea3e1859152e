#pragma once
#include <cstddef>
#include <functional>

namespace engine {
class AssetStore;
class Engine;
}

namespace app {

// Hands freed heap back to the system. The pictures, by far the largest allocations, are decoded
// on worker threads, and the C library keeps what a thread frees in that thread's own arena: a
// burst of decodes would leave its scratch memory resident for the rest of the run.
//
// Once a frame, frame() looks whether pictures were decoded since the last trim or the active
// scene changed; when so and no decode is still running, it trims, at most once per interval.
//
// The code is much the same: a scene is built, its files read and checked once, by code that does
// not run again while it plays. After the trim that follows a scene change, the pages of the
// program's and libraries' code and read-only data are handed back too (they stay in the system's
// file cache); those the frames use come back at their next use.
class HeapTrim {
 public:
  // Large buffers (a picture, a sound) get pages of their own, given back as soon as they are
  // freed; the threads share one arena, so that what a decoding thread frees is not kept aside
  // for it alone.
  static void returnLargeBuffersOnFree();
  // Gives the free memory of every arena back to the system now.
  static void trimNow();
  // Lets go of the resident pages of the code and read-only data mapped from files (only those
  // that hold nothing but the file's bytes); they are read again from the file cache when next
  // used. How many bytes of mappings were handed back (0 where this cannot be done).
  static std::size_t releaseCodePages();

  explicit HeapTrim(std::function<void()> trim = &HeapTrim::trimNow, double minIntervalSeconds = 2.0,
                    std::function<void()> releaseCode = [] { HeapTrim::releaseCodePages(); })
      : trim_(std::move(trim)), releaseCode_(std::move(releaseCode)), minInterval_(minIntervalSeconds) {}

  void frame(engine::Engine& eng);
  int trims() const { return trims_; }

 private:
  std::function<void()> trim_;
  std::function<void()> releaseCode_;
  double minInterval_;
  double lastTrim_ = -1e9;
  const void* scene_ = nullptr;
  // The engine's asset store, found once (a lookup by type each frame costs more than the rest).
  const engine::Engine* engine_ = nullptr;
  engine::AssetStore* assets_ = nullptr;
  std::size_t decodes_ = 0;
  bool due_ = false;
  bool sceneChanged_ = false;
  int trims_ = 0;
};

}  // namespace app
