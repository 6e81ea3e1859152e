#include "app/lib/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"

namespace app {

void HeapTrim::returnLargeBuffersOnFree() {
#if defined(__GLIBC__)
  // A fixed threshold also stops glibc from raising it after the first large free, which would
  // put later pictures back into the arenas.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void HeapTrim::trimNow() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void HeapTrim::frame(engine::Engine& eng) {
  const void* scene = eng.scenes().activeScene();
  if (scene != scene_) {
    scene_ = scene;
    due_ = true;
  }
  if (engine_ != &eng) {
    engine_ = &eng;
    assets_ = &eng.service<engine::AssetStore>();
  }
  const auto& archive = assets_->archive();
  if (archive) {
    const std::size_t decodes = archive->decodedSpriteCount();
    if (decodes != decodes_) {
      decodes_ = decodes;
      due_ = true;
    }
  }
  // Most frames have nothing to trim: the decoders' lock is asked only when there is.
  if (!due_) return;
  const double now = eng.time().realTime();
  if (now - lastTrim_ < minInterval_ || (archive && archive->decoding())) return;
  due_ = false;
  lastTrim_ = now;
  ++trims_;
  trim_();
}

}  // namespace app
