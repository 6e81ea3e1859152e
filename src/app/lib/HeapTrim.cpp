#include "app/lib/HeapTrim.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#endif

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"

namespace app {

void HeapTrim::returnLargeBuffersOnFree() {
#if defined(__GLIBC__)
  // A fixed threshold also stops glibc from raising it after the first large free, which would
  // put later pictures back into the arenas.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Each thread would otherwise get an arena of its own, and the decoders' arenas keep the pages
  // of their scratch memory between bursts. Before any thread exists.
  mallopt(M_ARENA_MAX, 1);
#endif
}

std::size_t HeapTrim::releaseCodePages() {
  std::size_t released = 0;
#if defined(__linux__)
  // smaps tells, per mapping, whether any of its pages was written (Anonymous): such a page (a
  // relocated table, a breakpoint) exists nowhere else and must stay. Read with a fixed buffer.
  std::FILE* maps = std::fopen("/proc/self/smaps", "r");
  if (!maps) return 0;
  char line[4096];
  unsigned long from = 0, to = 0;
  bool candidate = false;
  auto release = [&] {
    if (candidate && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) released += to - from;
    candidate = false;
  };
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long a = 0, b = 0;
    char perms[8] = {0};
    unsigned long long offset = 0;
    char device[16] = {0};
    unsigned long long inode = 0;
    if (std::sscanf(line, "%lx-%lx %7s %llx %15s %llu", &a, &b, perms, &offset, device, &inode) == 6) {
      // A new mapping: the one before is done.
      release();
      from = a;
      to = b;
      // Private, never writable, mapped from a file: code ("r-xp") and read-only data ("r--p").
      candidate = inode != 0 && (std::strcmp(perms, "r-xp") == 0 || std::strcmp(perms, "r--p") == 0);
      continue;
    }
    unsigned long kib = 0;
    if (candidate && (std::sscanf(line, "Anonymous: %lu", &kib) == 1 || std::sscanf(line, "Swap: %lu", &kib) == 1) &&
        kib != 0)
      candidate = false;
  }
  release();
  std::fclose(maps);
#endif
  return released;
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
    sceneChanged_ = true;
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
  if (std::exchange(sceneChanged_, false) && releaseCode_) releaseCode_();
}

}  // namespace app
