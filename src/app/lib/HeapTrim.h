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
class HeapTrim {
 public:
  // Large buffers (a picture, a sound) get pages of their own, given back as soon as they are freed.
  static void returnLargeBuffersOnFree();
  // Gives the free memory of every arena back to the system now.
  static void trimNow();

  explicit HeapTrim(std::function<void()> trim = &HeapTrim::trimNow, double minIntervalSeconds = 2.0)
      : trim_(std::move(trim)), minInterval_(minIntervalSeconds) {}

  void frame(engine::Engine& eng);
  int trims() const { return trims_; }

 private:
  std::function<void()> trim_;
  double minInterval_;
  double lastTrim_ = -1e9;
  const void* scene_ = nullptr;
  // The engine's asset store, found once (a lookup by type each frame costs more than the rest).
  const engine::Engine* engine_ = nullptr;
  engine::AssetStore* assets_ = nullptr;
  std::size_t decodes_ = 0;
  bool due_ = false;
  int trims_ = 0;
};

}  // namespace app
